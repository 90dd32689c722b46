#ifndef KVBENCHSECTION_H
#define KVBENCHSECTION_H

#include "KvDisplayDefine.h"
#include "KvSegyParser.h"
#include "KvSeismicSliceController.h"
#include "KvSliceModel.h"
#include "KvSliceView.h"
#include "KvTraceController.h"
#include "KvTraceModel.h"

#include <QImage>
#include <QPainter>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

//! The parser of a SEG-Y file, a plot and a seismic slice on them, as a section view holds
//! them: screens of \a perScreen traces, 0 to \a endMs ms, the default gain control.
struct KvBenchSection
{
    KvBenchSection(const QString &path, int perScreen, int endMs)
        : parser(path)
        , perScreen(perScreen)
        , model(new KvSliceModel({}))
        , slice(model, QStringLiteral("SeismicSlice"))
    {
        plot.setAutoDelete(false);
        plot.setAxisScale(QwtPlot::xBottom, 0, perScreen + 1);
        plot.setAxisScale(QwtPlot::yLeft, endMs, 0);
        KvDisplayDefine display;
        display.end_time = endMs;
        display.amplitude_gain = 0.5f;
        slice.setDisplayDefine(display);
        slice.setParser(&parser);
        static_cast<KvSliceView *>(slice.itemView())->attach(&plot);
        plot.updateAxes();
    }

    //! Reads screen \a number: traces number * perScreen on.
    void load(int number)
    {
        QVector<int> indexes(perScreen);
        for (int c = 0; c < perScreen; ++c)
            indexes[c] = number * perScreen + c;
        model->setIndexes(indexes);
    }

    //! The screen's trace items that hold their trace: its identity (the 1-based trace
    //! number) and samples. A file the parser refuses leaves them empty.
    int loadedTraces() const
    {
        const QVector<int> &indexes = model->indexes();
        const QList<KvAbstractItemController *> children = slice.childList();
        int loaded = 0;
        for (int i = 0; i < children.size() && i < indexes.size(); ++i) {
            const auto *trace = dynamic_cast<const KvTraceController *>(children.at(i));
            loaded += trace && trace->traceModel()->header().trace_no == indexes.at(i) + 1
                              && !trace->traceModel()->data().isEmpty()
                          ? 1
                          : 0;
        }
        return loaded;
    }

    //! Draws the plot over the whole of \a image.
    void draw(QImage &image)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        QwtPlotRenderer().render(&plot, &painter, QRectF(QPointF(0, 0), image.size()));
    }

    KvSegyParser parser;
    int perScreen;
    QwtPlot plot;
    KvSliceModel *model;
    KvSeismicSliceController slice;
};

#endif
