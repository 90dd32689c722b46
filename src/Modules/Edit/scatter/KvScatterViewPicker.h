#ifndef KVSCATTERVIEWPICKER_H
#define KVSCATTERVIEWPICKER_H

#include <QObject>
#include <QPolygonF>
#include <QScopedPointer>

class QwtPlot;
class KvScatterViewPickerPrivate;

//! The selection polygon of a scatter plot, edited with the mouse on the plot's canvas.
//!
//! A press within 10 pixels of a vertex selects it (the middle button removes it), and
//! moves with a button held drag the selected vertex. A left press with exactly Ctrl away
//! from every vertex adds one: the first three are appended, each later one goes into the
//! nearest edge that holds the foot of its perpendicular, else after the last vertex.
//! Every edit and every move replots and emits selected() with the closed polygon.
//!
//! The vertices are kept in plot coordinates. The picker must be deleted before its plot
//! deletes its items, since it owns the vertex curve attached to the plot.
class KvScatterViewPicker : public QObject
{
    Q_OBJECT

public:
    //! Works on the canvas of \a plot, which is also the parent.
    explicit KvScatterViewPicker(QwtPlot *plot);
    ~KvScatterViewPicker() override;

    //! Forgets the vertices and the selected vertex, without a replot or a signal; the
    //! outline stays as it is until the next edit.
    void reset();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    //! The vertices with the first one repeated at the end; empty when there is none.
    void selected(const QPolygonF &polygon);

private:
    friend class KvScatterViewPickerPrivate;
    QScopedPointer<KvScatterViewPickerPrivate> d;
};

#endif
