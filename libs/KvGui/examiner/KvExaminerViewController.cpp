#include "KvExaminerViewController.h"

#include "KvAbstractGLWidget.h"
#include "KvAbstractJob.h"

#include "ui_KvExaminerViewController.h"

//! The view's GL widget, which hands painting to the view.
class KvExaminerViewController::KvExaminerViewControllerPrivate : public KvAbstractGLWidget
{
public:
    explicit KvExaminerViewControllerPrivate(KvExaminerViewController *owner)
        : owner(owner)
    {
    }

    KvExaminerViewController *owner;
    Ui::KvExaminerViewController ui;

protected:
    void paintGL() override { owner->renderGL(); }
};

KvExaminerViewController::KvExaminerViewController()
    : d(new KvExaminerViewControllerPrivate(this))
{
    // The layout makes the view the GL widget's parent. A GL widget made with a parent gets
    // its surface at once, at the default size, and some platforms (offscreen) never resize
    // it; made this way, its surface comes with the first show, at the laid-out size.
    d->ui.setupUi(this);
    d->ui.gridLayout_3->addWidget(d);
    delegateJob()->setTaskName(description());
}

KvExaminerViewController::~KvExaminerViewController()
{
    delete d;
}
