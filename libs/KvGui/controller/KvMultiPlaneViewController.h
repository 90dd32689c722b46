#ifndef KVMULTIPLANEVIEWCONTROLLER_H
#define KVMULTIPLANEVIEWCONTROLLER_H

#include "KvDisplayDefine.h"
#include "KvFitDisplayDefine.h"
#include "KvPlaneViewController.h"
#include "KvTraceHeaderDefine.h"

#include <QScopedPointer>

class KvMultiPlaneViewControllerPrivate;

//! The parallel view: the canvases of several plane views one above the other, driven by
//! the trace slider of the first, so that all of them scroll together. It borrows each
//! view's canvas (and the first view's slider row), hides the view's own sub-window and
//! switches its delegate job off while it holds them, and gives everything back when the
//! view leaves or the parallel view is closed.
//!
//! The display, fit-display and trace-header defines are shared: one set, written into
//! every view that has the property; each view keeps its own polarity. A view destroyed
//! while it is shown here simply leaves it, and what it lent goes with it.
class KVGUI_EXPORT KvMultiPlaneViewController : public KvPlaneViewController
{
    Q_OBJECT
    Q_PROPERTY(int CompareType READ compareType)
    Q_PROPERTY(KvDisplayDefine DisplayDefine READ displayDefine WRITE setDisplayDefine)
    Q_PROPERTY(KvFitDisplayDefine FitDisplayDefine READ fitDisplayDefine
                   WRITE setFitDisplayDefine)
    Q_PROPERTY(KvTraceHeaderDefine TraceHeaderDefine READ traceHeaderDefine
                   WRITE setTraceHeaderDefine)

public:
    //! An empty parallel view; its delegate job is marked as one of several windows, so that
    //! the task monitor does not offer to remove it alone.
    KvMultiPlaneViewController();
    //! Switches editing off in the views, then gives every view back.
    ~KvMultiPlaneViewController() override;

    //! "Parallel View".
    QString description() const override;

    //! Shows \a views from top to bottom: new ones are borrowed, those left out given back.
    //! Null entries, repeats and the parallel view itself are ignored. The shared slider
    //! starts again at 0.
    void setUsedViewControllers(const QList<KvPlaneViewController *> &views);
    //! The views shown, top first; a view that was destroyed is no longer among them.
    QList<KvPlaneViewController *> usedViewControllers() const;

    //! 0 without views, 2 when one of them edits, 1 otherwise.
    int compareType() const;

    const KvDisplayDefine &displayDefine() const;
    const KvFitDisplayDefine &fitDisplayDefine() const;
    const KvTraceHeaderDefine &traceHeaderDefine() const;
    //! An unequal define is stored and written into every view, with the view's polarity.
    void setDisplayDefine(const KvDisplayDefine &define);
    //! An unequal define is stored with the error-only flags cleared and written into
    //! every view.
    void setFitDisplayDefine(const KvFitDisplayDefine &define);
    void setTraceHeaderDefine(const KvTraceHeaderDefine &define);

    //! Saves the view without its slider row as an image.
    void captureScreenshot() override;
    //! "," and "." to either end, F2 and F3 a whole screen right and left, F5 and F6 the
    //! gain up and down, Ctrl+4 the first breaks on and off in every view that shows them.
    //! Ignored while no view lends its slider.
    void handleKeyEvent(QKeyEvent *event) override;

private:
    QScopedPointer<KvMultiPlaneViewControllerPrivate> d;
};

#endif
