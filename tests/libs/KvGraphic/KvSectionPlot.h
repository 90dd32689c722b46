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

    //! The plot drawn into a white image of \a size, at \a ratio device pixels a pixel
    //! (the image is \a ratio times as large).
    QImage render(const QSize &size, int ratio = 1);

    //! Saves \a image as \a name in the artifacts folder beside the program folder.
    static void save(const QImage &image, const QString &name);

private:
};

//! Whether the pixel is black, as the wiggle's pen and fill are.
bool isBlack(const QImage &image, const QPoint &pixel);

//! The number of black pixels in \a area of \a image, an area given in pixels of an image
//! of device pixel ratio 1.
int blackPixels(const QImage &image, const QRect &area);

#endif
