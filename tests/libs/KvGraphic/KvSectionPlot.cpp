/*
 * Helpers for checking drawings offscreen. KvSectionPlot turns off every axis and removes margins
 * and spacing, so the canvas scale maps straight onto the rendered image. It renders through
 * QwtPlotRenderer into a white image and can save images to an artifacts folder. isBlack and
 * blackPixels count exactly black pixels.
 */
#include "KvSectionPlot.h"

#include <QDir>
#include <QPainter>

#include <qwt_plot_layout.h>
#include <qwt_plot_renderer.h>

KvSectionPlot::KvSectionPlot(double left, double right, double top, double bottom)
{
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        enableAxis(axis, false);
    setAxisScale(QwtPlot::xBottom, left, right);
    // The vertical scale is given from bottom to top, which inverts it. With top 0 and bottom 500,
    // time 0 lands on the first row and 500 on the last.
    setAxisScale(QwtPlot::yLeft, bottom, top);
    setContentsMargins(0, 0, 0, 0);
    plotLayout()->setCanvasMargin(0);
    plotLayout()->setSpacing(0);
    // The controllers own the views they attach; the plot must not delete them too.
    setAutoDelete(false);
}

QImage KvSectionPlot::render(const QSize &size, int ratio)
{
    // updateAxes makes the scale maps follow the scales set above before the renderer reads them.
    updateAxes();
    QImage image(size * ratio, QImage::Format_ARGB32);
    // The buffer holds size times ratio device pixels, while painting stays in logical pixels. For
    // example, a 100 by 50 size at ratio 2 gives a 200 by 100 image.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    QwtPlotRenderer renderer;
    renderer.setDiscardFlags(QwtPlotRenderer::DiscardBackground | QwtPlotRenderer::DiscardTitle
                             | QwtPlotRenderer::DiscardLegend
                             | QwtPlotRenderer::DiscardCanvasBackground
                             | QwtPlotRenderer::DiscardFooter
                             | QwtPlotRenderer::DiscardCanvasFrame);
    renderer.render(this, &painter, QRectF(QPointF(0, 0), size));
    return image;
}

void KvSectionPlot::save(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    if (QDir().mkpath(folder))
        image.save(QDir(folder).filePath(name));
}

bool isBlack(const QImage &image, const QPoint &pixel)
{
    // valid() keeps out-of-range points from being read. Only exact opaque black counts, so
    // antialiased grey edges are left out.
    return image.valid(pixel) && image.pixel(pixel) == qRgb(0, 0, 0);
}

int blackPixels(const QImage &image, const QRect &area)
{
    // The area is scaled to device pixels, and the count is divided by ratio squared. At ratio 2 a
    // fully black 10 by 10 area covers 400 device pixels and gives 100. Integer division drops any
    // remainder.
    const int ratio = qRound(image.devicePixelRatio());
    const QRect device(area.topLeft() * ratio, area.size() * ratio);
    int count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x)
            count += isBlack(image, QPoint(x, y)) ? 1 : 0;
    }
    return count / (ratio * ratio);
}
