#ifndef KVSECTIONVIEWCONTROLLER_H
#define KVSECTIONVIEWCONTROLLER_H

#include "KvDisplayDefine.h"
#include "KvFitDisplayDefine.h"
#include "KvPlaneViewController.h"
#include "KvTraceHeaderDefine.h"

#include <QScopedPointer>
#include <QVector2D>
#include <QVector>

class QPoint;
class QPointF;
class KvAuxiliaryFileParser;
class KvSectionViewControllerPrivate;

//! The base of the views of a seismic section: a canvas with time running downwards and
//! traces across, a trace slider under it that pages through the traces, and buttons to
//! either end. It keeps the project's display, fit-display and trace-header defines for
//! the view and offers them as the properties "DisplayDefine", "FitDisplayDefine" and
//! "TraceHeaderDefine", turns keys into paging and gain, jumps to a chosen FFID and saves
//! the canvas as an image.
//!
//! A subclass holds the scene: it answers auxiliaryFileParser(), startIdx() and
//! indexCount(), moves its scene in on_traceSlider_valueChanged(), connects its scene's
//! trace-count and start-index signals to slotTraceCountChanged() and slotIndexChanged(),
//! and calls prepare() at the end of its constructor. The virtual operations follow those
//! of KvPlaneViewController, in this order; the module plugins' views rely on it.
class KVGUI_EXPORT KvSectionViewController : public KvPlaneViewController
{
    Q_OBJECT
    Q_PROPERTY(KvDisplayDefine DisplayDefine READ displayDefine WRITE setDisplayDefine)
    Q_PROPERTY(KvFitDisplayDefine FitDisplayDefine READ fitDisplayDefine
                   WRITE setFitDisplayDefine)
    Q_PROPERTY(KvTraceHeaderDefine TraceHeaderDefine READ traceHeaderDefine
                   WRITE setTraceHeaderDefine)

public:
    //! Builds the form and reads the three defines of the open project (their defaults
    //! while no project is open or the user database is not open). A define that could not
    //! be read is marked unread (KvViewProperties::isUnread) and is not stored from here.
    KvSectionViewController();
    //! Gives back the editing library's reference if this view took one.
    ~KvSectionViewController() override;

    const KvDisplayDefine &displayDefine() const;
    const KvFitDisplayDefine &fitDisplayDefine() const;
    const KvTraceHeaderDefine &traceHeaderDefine() const;
    //! An unequal define is stored; then prepare() and displayDefineChanged() run.
    void setDisplayDefine(const KvDisplayDefine &define);
    //! An unequal define is stored; then the slider is refreshed and
    //! fitDisplayDefineChanged() runs.
    void setFitDisplayDefine(const KvFitDisplayDefine &define);
    //! An unequal define is stored; then traceHeaderDefineChanged() runs.
    void setTraceHeaderDefine(const KvTraceHeaderDefine &define);

    //! Asks for an image file and saves the canvas in it; a failure is reported.
    void captureScreenshot() override;
    //! "," and "." to either end, F2 and F3 a screen (less the overlap) right and left,
    //! F5 and F6 the amplitude gain up and down by 0.1 (never below 0).
    void handleKeyEvent(QKeyEvent *event) override;
    KvCanvas *canvas() const override;
    void restoreCanvas() override;
    KvTraceSlider *slider() const override;
    //! The to-start button, the slider and the to-end button.
    QList<QWidget *> sliderItems() const override;
    void restoreSliderItems() override;

    //! The same as prepare().
    virtual void clear();

protected:
    //! The index or first-break file parser of the scene, or null.
    virtual KvAuxiliaryFileParser *auxiliaryFileParser() const = 0;
    //! The position of the first trace of shot \a ffid; -1 without it or without parser.
    virtual int ffidAt(int ffid) const;
    //! The distinct FFIDs, ascending; none without parser.
    virtual QVector<int> ffids() const;
    //! The smallest and the largest FFID; (0, 0) without parser.
    virtual QVector2D ffidRange() const;
    //! The position of the first trace shown.
    virtual int startIdx() const = 0;
    //! The number of traces to page through; 0 without scene.
    virtual int indexCount() const = 0;
    //! Stores the display define for the project, unless it is marked unread, and gives it
    //! to the slider.
    virtual void displayDefineChanged();
    virtual void fitDisplayDefineChanged();
    virtual void traceHeaderDefineChanged();

protected slots:
    //! Emits changedCursorPosition with the canvas position.
    virtual void slotMoved(const QPointF &pos);
    //! Subclasses move their scene's first trace to \a value here.
    virtual void on_traceSlider_valueChanged(int value);
    //! Subclasses show their context menu here; the canvas asks only while editing is on.
    virtual void slotCanvasContextMenuEvent(const QPoint &pos);

public slots:
    void slotIndexChanged(int index);
    //! Refreshes the slider's range and value.
    void slotTraceCountChanged();

protected slots:
    //! Lets the user choose an FFID and moves the slider to its first trace.
    void slotScrollToFFID();
    void on_toStartBtn_clicked();
    void on_toEndBtn_clicked();

signals:
    void activeChanged(bool active);

protected:
    //! Sets the canvas axes from the display define (time from start_time at the top to
    //! end_time at the bottom), replots, and refreshes the slider.
    void prepare();

    //! Takes one reference of the editing library "OryxEdit" for this view, given back by
    //! releaseEditingLibrary() or when the view is destroyed; false when it cannot be
    //! loaded. A view takes at most one.
    bool takeEditingLibrary();
    void releaseEditingLibrary();
    bool holdsEditingLibrary() const;

    void changeEvent(QEvent *event) override;

private:
    void refreshSlider();
    void changeGain(float step);

    QScopedPointer<KvSectionViewControllerPrivate> d;
};

#endif
