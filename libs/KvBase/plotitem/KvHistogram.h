#ifndef KVHISTOGRAM_H
#define KVHISTOGRAM_H

#include "KvBaseGlobal.h"

#include <QVector>

#include <qwt_plot_histogram.h>

class QColor;

//! A histogram of 256 columns of equal width over a sorted list of values. The horizontal
//! axis is the distance from the smallest value; columns of at most one value stay at the
//! baseline (1.0) and draw no bar.
class KVBASE_EXPORT KvHistogram : public QwtPlotHistogram
{
public:
    //! A column histogram titled \a title, filled with \a color; baseline 1.0.
    KvHistogram(const QString &title, const QColor &color);
    ~KvHistogram() override;

    //! Fills the columns with a solid brush of \a color at alpha 180; the pen stays.
    void setColor(const QColor &color);

    //! Replaces the samples with the 256 columns over \a values, which must be sorted
    //! ascending. No values give no samples.
    void setValues(const QVector<float> &values);

    //! The number of columns.
    static constexpr int columnCount = 256;
};

#endif
