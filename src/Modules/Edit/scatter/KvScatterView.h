#ifndef KVSCATTERVIEW_H
#define KVSCATTERVIEW_H

#include <qwt_plot.h>

#include <QPolygonF>
#include <QScopedPointer>

class KvScatterViewPrivate;

//! A cloud of first breaks, offset (x, metres) against first-break time (y, milliseconds,
//! growing upwards), drawn as purple dots. The polygon drawn with its picker
//! (KvScatterViewPicker) recolours the points inside it blue; nothing else changes.
class KvScatterView : public QwtPlot
{
    Q_OBJECT

public:
    //! An empty plot scaled to 0 to 100 on both axes.
    explicit KvScatterView(QWidget *parent = nullptr);
    ~KvScatterView() override;

    //! Shows \a points, all unselected, with the axes scaled to their bounding rectangle,
    //! and forgets the selection polygon. Points with a non-finite coordinate are kept but
    //! take no part in the scales.
    void setSamples(const QPolygonF &points);

public slots:
    //! Recolours the points by the closed \a polygon (winding rule); a polygon of fewer than
    //! three points changes nothing. Leaves the replot to the picker's request.
    void slotSelected(const QPolygonF &polygon);

private:
    friend class KvScatterViewPrivate;
    QScopedPointer<KvScatterViewPrivate> d;
};

#endif
