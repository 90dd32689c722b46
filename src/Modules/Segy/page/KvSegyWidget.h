#ifndef KVSEGYWIDGET_H
#define KVSEGYWIDGET_H

#include "KvModuleWidget.h"

#include <QScopedPointer>

class KvAbstractViewController;
class KvSegyWidgetPrivate;

//! The SEG-Y module's page: a main window that is never shown, whose menu "SE&GY" the main
//! window takes in. It opens the two define dialogs and SEG-Y files in section views, and
//! its base appends the SEG-Y tools of "modules/segy". "View SEGY" carries the order key
//! 10 and "Display Setting" 20. GUI thread only.
class KvSegyWidget : public KvModuleWidget
{
    Q_OBJECT

public:
    KvSegyWidget();
    ~KvSegyWidget() override;

    QMenu *menu() const override;
    //! One new action per general plugin of "modules/segy", in the factory's order.
    QList<QAction *> pluginActions() const override;

signals:
    //! A new view for the main window, which takes it over; relayed by the project manager.
    void aboutToAddWorkspace(KvAbstractViewController *view);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_actionDefine_Trace_Header_triggered(bool checked);
    void on_actionDisplay_Parameters_triggered(bool checked);
    void on_actionView_SEGY_triggered(bool checked);

private:
    QScopedPointer<KvSegyWidgetPrivate> d;
};

#endif
