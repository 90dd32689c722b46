#ifndef KVTRACESLIDER_H
#define KVTRACESLIDER_H

#include "KvGuiGlobal.h"

#include <QScopedPointer>
#include <QScrollBar>

struct KvDisplayDefine;
class KvTraceSliderPrivate;

//! The scroll bar under a section. Its value is the index of the first trace shown; its
//! single step is the display define's tuning step and its page step a bulk step of
//! screens. Its context menu offers the same moves in words, a jump to the point clicked,
//! to either end, and a jump to a chosen FFID, which it leaves to its view (scrollToFFID).
class KVGUI_EXPORT KvTraceSlider : public QScrollBar
{
    Q_OBJECT

public:
    //! A horizontal bar whose steps come from the current project's display define (the
    //! define's defaults while no project is open).
    explicit KvTraceSlider(QWidget *parent = nullptr);
    ~KvTraceSlider() override;

    //! Takes the steps from \a define; an equal define changes nothing.
    void setDisplayDefine(const KvDisplayDefine &define);

    //! The value that the pixel position \a pos along the bar stands for.
    int pixelPosToRangeValue(int pos) const;

signals:
    //! The user asked to jump to a chosen FFID.
    void scrollToFFID();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum Entry { ToHere, ScreenLeft, ScreenRight, TraceLeft, TraceRight, ToFFID, ToStart, ToEnd };

    void applySteps();
    //! Runs the context menu at \a globalPos; the Entry chosen, -1 when it was dismissed.
    int chooseEntry(const QPoint &globalPos);
    QString hoverTip(const QPoint &pos) const;

    QScopedPointer<KvTraceSliderPrivate> d;
};

#endif
