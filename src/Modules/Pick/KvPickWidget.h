#ifndef KVPICKWIDGET_H
#define KVPICKWIDGET_H

#include "KvModuleWidget.h"

#include <QScopedPointer>

class KvPickWidgetPrivate;

//! The pick module's page: a main window that is never shown, whose menu "&Pick" the main
//! window takes in. The menu holds only the tools of "modules/pick", which its base appends
//! and enables while a project is open. GUI thread only.
class KvPickWidget : public KvModuleWidget
{
    Q_OBJECT

public:
    KvPickWidget();
    ~KvPickWidget() override;

    QMenu *menu() const override;
    //! One new action per general plugin of "modules/pick", in the factory's order.
    QList<QAction *> pluginActions() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    QScopedPointer<KvPickWidgetPrivate> d;
};

#endif
