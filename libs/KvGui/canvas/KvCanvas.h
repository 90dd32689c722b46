#ifndef KVCANVAS_H
#define KVCANVAS_H

#include "KvGuiGlobal.h"

#include <QScopedPointer>

#include <qwt_plot.h>

class KvCanvasPrivate;

//! The plot a section is drawn on: time on the left and right axes, trace numbers on the
//! top axis, horizontal time lines and a white background. Its helper owns the mouse tools
//! of the plot canvas: a tracker that is always on, and the pickers and context-menu
//! request of first-break editing, which stay off until enablePicking(true) succeeds.
//!
//! The canvas never deletes the items attached to it (autoDelete is off): their owners do,
//! before or after the canvas goes. Items still attached when it goes are detached.
class KVGUI_EXPORT KvCanvas : public QwtPlot
{
    Q_OBJECT

public:
    explicit KvCanvas(QWidget *parent = nullptr);
    ~KvCanvas() override;

    //! Aborts the selections in progress of the pickers and the context-menu picker.
    void clearAction();

    //! Switches first-break editing on or off; see KvCanvasHelper::enableEdit.
    bool enablePicking(bool on);

    //! The selection of both pickers: 0 drag line, 1 click rectangle, 2 polygon.
    void setPickStyle(int style);

signals:
    //! The cursor moved to \a pos, in plot coordinates of the bottom x and left y axes.
    void moved(const QPointF &pos);

    //! A picker finished a selection of canvas pixels: \a button 0 for the left-button
    //! picker (pick), 1 for the middle-button picker (delete).
    void selected(const QPolygon &polygon, int button);

    //! A text about picking for the view to show; the canvas itself never emits it.
    void infoPicking(const QString &text);

protected:
    //! Draws the items as QwtPlot does, but fast within the canvas's rounded border.
    void drawCanvas(QPainter *painter) override;
    //! Sets the axis titles again, so that they follow a change of the language.
    void changeEvent(QEvent *event) override;

private:
    void setAxisTitles();

    QScopedPointer<KvCanvasPrivate> d;
};

#endif
