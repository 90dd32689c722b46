#ifndef KVEDITWIDGET_H
#define KVEDITWIDGET_H

#include "KvModuleWidget.h"

#include <QScopedPointer>

class QTimer;
class KvAbstractViewController;
class KvEditGadget;
class KvEditWidgetPrivate;

//! The edit module's page: a main window that is never shown, whose menu "&Edit" the main
//! window takes in. It opens first-break files in edit views, saves the active one in place
//! or under a new name, and hands the tool-bar gadget the actions it shows. While the
//! editing library is held it times editing out: ten minutes without an edit, a switch of
//! "Editable" or a selection drop the library and switch editing off. Its base appends the
//! tools of "modules/edit". "Merge FB by Offset" carries the order key 50 but is in no menu.
//! GUI thread only.
class KvEditWidget : public KvModuleWidget
{
    Q_OBJECT

public:
    KvEditWidget();
    //! Deletes neither the gadget (the tool bar's) nor any view (the main window's).
    ~KvEditWidget() override;

    QMenu *menu() const override;
    //! One new action per general plugin of "modules/edit", in the factory's order.
    QList<QAction *> pluginActions() const override;

    //! The tool-bar gadget; null once detached.
    KvEditGadget *gadget() const;
    //! Forgets the gadget without touching it: the tool bar that holds it deletes it.
    void detachGadget();
    //! The active edit view; null when the active workspace is none or not an edit view,
    //! and once that view is destroyed.
    KvAbstractViewController *currentView() const;
    //! The editing timer, for its state; it belongs to the page.
    const QTimer &editingTimer() const;

signals:
    //! Editing time ran out; every edit view of this page switches editing off.
    void editableTimeout();
    //! A new view for the main window, which takes it over; relayed by the project manager.
    void aboutToAddWorkspace(KvAbstractViewController *view);

protected:
    void changeEvent(QEvent *event) override;

protected slots:
    void slotProjectChanged(const KvProjectDefine &define) override;

private slots:
    void on_actionEditFB_triggered(bool checked);
    void on_actionSave_triggered(bool checked);
    void on_actionSaveAs_triggered(bool checked);
    //! Drops the editing library, switches editing off in the stored define and tells the
    //! views.
    void slotActiveTimeout();
    //! Editing went on or off, or a view was edited: restarts the timer while the editing
    //! library is held, stops it otherwise.
    void slotActiveChanged();
    void slotActiveWorkspace(KvAbstractViewController *view);

private:
    friend class KvEditWidgetPrivate;
    QScopedPointer<KvEditWidgetPrivate> d;
};

#endif
