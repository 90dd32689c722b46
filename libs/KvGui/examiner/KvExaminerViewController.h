#ifndef KVEXAMINERVIEWCONTROLLER_H
#define KVEXAMINERVIEWCONTROLLER_H

#include "KvAbstractViewController.h"

//! The base of a view drawn with OpenGL instead of a plot canvas: its whole area is one GL
//! widget, which clears to black and calls renderGL() whenever it paints.
//!
//! The delegate job is named after description() while this class is constructed, so a
//! subclass that overrides description() names the job again in its own constructor.
//! Without an OpenGL context (no display) nothing is painted and renderGL() is not called.
class KVGUI_EXPORT KvExaminerViewController : public KvAbstractViewController
{
    Q_OBJECT

public:
    KvExaminerViewController();
    //! Frees the form and the GL widget, then the base deletes the delegate job.
    ~KvExaminerViewController() override;

    //! Draws the view's content in the GL widget's current context.
    virtual void renderGL() = 0;

private:
    class KvExaminerViewControllerPrivate;
    KvExaminerViewControllerPrivate *d;
};

#endif
