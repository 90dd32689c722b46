#ifndef KVABSTRACTVIEWCONTROLLER_H
#define KVABSTRACTVIEWCONTROLLER_H

#include "KvGuiGlobal.h"

#include <QScopedPointer>
#include <QWidget>

class QKeyEvent;
class QVector3D;
class KvAbstractJob;
class KvAbstractViewControllerPrivate;

//! The base of every view that the main window shows as a workspace. It owns the view's
//! delegate job, which stands for the view in the task monitor: deleting the job (through
//! the task manager) closes the view, and destroying the view deletes the job. The job's
//! requestClose closes the view's sub-window (the view itself without one), so the task
//! monitor removes a view only once its closeEvent accepted.
//!
//! The module plugins' views override the virtual operations below by position, so their
//! order is part of the interface: add new ones after the last.
class KVGUI_EXPORT KvAbstractViewController : public QWidget
{
    Q_OBJECT

public:
    //! A view with no parent; the main window later puts it into a sub-window.
    KvAbstractViewController();
    ~KvAbstractViewController() override;

    //! The delegate job; null once it has been deleted.
    KvAbstractJob *delegateJob() const;

    bool cursorDisplay() const;
    void setCursorDisplay(bool display);

    //! The title of the view's sub-window and of its task; "Untitled" here.
    virtual QString description() const;
    //! Saves a picture of the view; nothing here.
    virtual void captureScreenshot();
    //! A key pressed while the view is active; nothing here.
    virtual void handleKeyEvent(QKeyEvent *event);
    //! Whether autosave asks the view to "save"; false here.
    virtual bool saveable() const;
    //! Whether the view edits what it shows; false here.
    virtual bool editable() const;

    QSize minimumSizeHint() const override;

signals:
    void populate();
    void outputInfo(const QString &text);
    void changedCursorPosition(const QVector3D &position);

protected slots:
    //! The pointer entered or left the view; cursorEnabled() already tells which.
    virtual void cursorStatusChanged();
    virtual void cursorPositionChanged(const QVector3D &position);

protected:
    //! True while the mouse pointer is inside the view.
    bool cursorEnabled() const;

    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QScopedPointer<KvAbstractViewControllerPrivate> d;
};

#endif
