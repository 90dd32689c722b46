#ifndef KVSECTIONPLOT_H
#define KVSECTIONPLOT_H

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <qwt_plot.h>

//! A plot laid out as a section whose canvas fills the whole rendered image (no axes,
//! margins, frame or background): x runs over the screen columns, time grows downwards.
//! Items are drawn offscreen through QwtPlotRenderer.
class KvSectionPlot : public QwtPlot
{
public:
    //! x from \a left to \a right, time from \a top (first row) to \a bottom (last row).
    KvSectionPlot(double left, double right, double top, double bottom);

    //! The plot drawn into a white image of \a size.
    QImage render(const QSize &size);

    //! The pixel of plot coordinate (x, time) in an image that render() made.
    QPoint pixel(double x, double time) const;

    //! Saves \a image as \a name in the artifacts folder beside the program folder.
    static void save(const QImage &image, const QString &name);

private:
    double m_left;
    double m_right;
    double m_top;
    double m_bottom;
    QSize m_size;
};

//! Whether the pixel is black, as the wiggle's pen and fill are.
bool isBlack(const QImage &image, const QPoint &pixel);

//! The number of black pixels in \a area of \a image.
int blackPixels(const QImage &image, const QRect &area);

#endif
