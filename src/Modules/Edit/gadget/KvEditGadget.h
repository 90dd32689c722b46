#ifndef KVEDITGADGET_H
#define KVEDITGADGET_H

#include <QList>
#include <QScopedPointer>
#include <QWidget>

class QAction;
class QMenu;
class KvAbstractViewController;
class KvEditGadgetPrivate;

//! The edit module's tool-bar gadget: buttons for the page's actions, the pick-style menu of
//! "Editable", the pick sensitivity and four first-break display options. Every control shows
//! and sets the project's stored fit-display define; the main window pushes a stored change
//! into the active view, the gadget never writes into a view. Switching "Editable" on loads
//! the editing library "OryxEdit", or takes one more reference on it, and switching it off
//! gives one back. Ctrl+3 toggles the model-time display application-wide. GUI thread only.
class KvEditGadget : public QWidget
{
    Q_OBJECT

public:
    explicit KvEditGadget(QWidget *parent = nullptr);
    ~KvEditGadget() override;

    //! One button per action, two rows filled column by column; a checkable action's button
    //! opens the action's menu beside it.
    void setActions(const QList<QAction *> &actions);
    //! The checkable action that switches editing; its triggering switches the library.
    void setEditableAction(QAction *action);
    //! The pick styles "Drag Line", "Two-point" and "Multi-point", one checked at a time.
    QMenu *menu() const;
    //! Shows the define of \a view when it edits (or compares edit views), else the stored
    //! one, and enables the controls that apply to it; null shows the stored define.
    void setViewController(KvAbstractViewController *view);
    //! The view last handed in; null once it is destroyed.
    KvAbstractViewController *viewController() const;

    //! Shows the current edit view's define again; nothing for other views.
    Q_INVOKABLE void reset();

signals:
    //! Editing was switched on and the editing library is held.
    void editableActive();
    //! Editing was switched off while the editing library was held.
    void editableInactive();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slotValueChanged();
    void slotEditableChanged(bool on);
    void slotActionGroupChanged(QAction *action);
    void on_sbSensitivity_editingFinished();

private:
    friend class KvEditGadgetPrivate;
    QScopedPointer<KvEditGadgetPrivate> d;
};

#endif
