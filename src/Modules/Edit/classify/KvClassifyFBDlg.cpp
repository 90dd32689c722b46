/*
 * Audits one first-break file when constructed, draws its sorted time errors as a histogram on a
 * log-scale plot, and lets the user set a threshold by spin box or by dragging a zone on the plot.
 * Each threshold change counts the errors above it by binary search on the sorted list and updates
 * the count, the percentage and the shaded zone. On OK, a KvScreenFirstBreak thread is wired to
 * start when the dialog's accepted signal fires, with a progress dialog deleted when the thread
 * finishes. Every reader of the errors goes through errors(), which yields an empty list while the
 * auditor's thread runs.
 */
#include "KvClassifyFBDlg.h"
#include "ui_KvClassifyFBDlg.h"

#include "KvFBFileAuditor.h"
#include "KvFBFileParser.h"
#include "KvHistogram.h"
#include "KvScreenFirstBreak.h"
#include "KvZoneItem.h"
#include "KvZonePicker.h"

#include <QCoreApplication>
#include <QPen>
#include <QProgressDialog>
#include <QSignalBlocker>

#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Files with at least this many first breaks take the threaded path in audit(); shared by every
// dialog and changed through setThreadedAuditRecords.
int threadedFrom = 100000000;

// Stands in for the largest error when there is none.
constexpr float NoErrorMaximum = 100000.0f;

// \a value cut to an integer; NaN gives 0, and values beyond int's range its bounds.
int truncated(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamping before the cast keeps the conversion defined: 3.0e10 gives INT_MAX, -2.7 gives -2.
    return int(qBound(double(INT_MIN), std::trunc(value), double(INT_MAX)));
}

// The errors of the ascending list greater than \a x.
int countAbove(const QVector<float> &errors, float x)
{
    // upper_bound finds the first error greater than x, so errors equal to x are not counted: for
    // {1, 2, 2, 5} and x = 2 the result is 1.
    return int(errors.cend() - std::upper_bound(errors.cbegin(), errors.cend(), x));
}

} // namespace

class KvClassifyFBDlgPrivate
{
    Q_DECLARE_TR_FUNCTIONS(KvClassifyFBDlgPrivate)

public:
    KvClassifyFBDlgPrivate(KvClassifyFBDlg *owner, KvFBFileParser *parser);

    void setUpPlot();
    //! False when the threaded audit was cancelled.
    bool audit();
    void showAudit();
    void startScreening();
    //! The sorted time errors; empty while the auditor's thread runs.
    const QVector<float> &errors() const;

    static QString trackerText(void *context, const QPointF &position);

    KvClassifyFBDlg *q;
    Ui_KvClassifyFBDlg form;
    KvFBFileParser *parser;
    KvZoneItem *zone = nullptr;
    KvHistogram *histogram = nullptr;
    KvFBFileAuditor auditor;
};

// The auditor counts the records of the parser's file when constructed; a null parser gives it an
// empty name.
KvClassifyFBDlgPrivate::KvClassifyFBDlgPrivate(KvClassifyFBDlg *owner, KvFBFileParser *parser)
    : q(owner)
    , parser(parser)
    , auditor(parser ? parser->fileName() : QString())
{
    form.setupUi(owner);
}

const QVector<float> &KvClassifyFBDlgPrivate::errors() const
{
    static const QVector<float> none;
    // The auditor's vector may not be read while its thread fills it, hence the static empty list.
    return auditor.isRunning() ? none : auditor.timeErrors();
}

void KvClassifyFBDlgPrivate::setUpPlot()
{
    QwtPlot *plot = form.plot;
    plot->setAxisMaxMinor(QwtPlot::yLeft, 9);
    // Base-10 log scale on the count axis, with at most nine minor ticks per decade.
    plot->setAxisScaleEngine(QwtPlot::yLeft, new QwtLogScaleEngine(10));
    plot->setAxisTitle(QwtPlot::yLeft, QObject::tr("Number of Error FB"));
    plot->setAxisTitle(QwtPlot::xBottom, QObject::tr("Error Time [ms]"));
    plot->axisWidget(QwtPlot::yLeft)->setMargin(0);
    plot->axisWidget(QwtPlot::xBottom)->setMargin(0);
    plot->setMinimumSize(0, 0);
    plot->setCanvasBackground(QBrush(Qt::white));
    if (auto *canvas = qobject_cast<QwtPlotCanvas *>(plot->canvas())) {
        canvas->setBorderRadius(5);
        canvas->setFrameShape(QFrame::StyledPanel);
    }

    // Only horizontal major lines are drawn, for reading counts off the log axis.
    auto *grid = new QwtPlotGrid;
    grid->enableX(false);
    grid->enableY(true);
    grid->enableXMin(false);
    grid->enableYMin(false);
    grid->setMajorPen(Qt::black, 0, Qt::DotLine);
    grid->attach(plot);

    // The picker reports a dragged rectangle to slotPickerFinished; its tracker text comes from
    // trackerText with this object as context.
    auto *picker = new KvZonePicker(plot->canvas());
    picker->setTrackerCallback(&KvClassifyFBDlgPrivate::trackerText, this);
    QObject::connect(picker, SIGNAL(selected(QRectF)), q, SLOT(slotPickerFinished(QRectF)));

    histogram = new KvHistogram(QObject::tr("Error Time"), Qt::red);
    histogram->attach(plot);

    zone = new KvZoneItem(QObject::tr("ErrorRange"));
    QColor pen(Qt::darkMagenta);
    pen.setAlpha(100);
    zone->setPen(pen, 0, Qt::SolidLine);
    QColor fill(Qt::darkMagenta);
    fill.setAlpha(20);
    zone->setBrush(QBrush(fill, Qt::SolidPattern));
    // A 0 to 30 ms zone until slotSbErrorRangeChanged sets it from the spin box, which it does
    // only when errors exist.
    zone->setInterval(0, 30);
    zone->attach(plot);

    form.txtTotal->setText(QStringLiteral("0"));
    form.txtErrorCount->setText(QStringLiteral("0"));
    form.txtErrorPercentage->setText(QStringLiteral("0.0%"));
    // Applies the spin box's starting scale to the x axis before automatic replots are turned off.
    q->slotScaleMaximumChanged(form.sbMaxScale->value());
    plot->setAutoReplot(false);
}

bool KvClassifyFBDlgPrivate::audit()
{
    // Without a parser, or below the record threshold, the audit blocks the GUI thread and shows
    // no progress.
    if (!parser || parser->totalFirstBreak() < threadedFrom) {
        auditor.audit();
        return true;
    }
    QProgressDialog progress(QObject::tr("Auditing FirstBreak."), QObject::tr("Abort"), 0, 100, q);
    progress.setCancelButtonText(QObject::tr("Cancel"));
    progress.setMinimumSize(300, 80);
    // qOverload picks the percent signal out of the two progress overloads.
    QObject::connect(&auditor, qOverload<int>(&KvFBFileAuditor::progress), &progress,
                     &QProgressDialog::setValue);
    QObject::connect(&progress, &QProgressDialog::canceled, &auditor, &KvFBFileAuditor::stop);
    auditor.startAudit();
    // exec returns when the value reaches 100, which hides the dialog, or when Cancel is pressed,
    // which stops the auditor.
    progress.exec();
    // The first 100 can come before the run has sorted its errors.
    auditor.wait();
    // A cancelled run keeps a partial, sorted list, but the constructor then skips showAudit.
    return !progress.wasCanceled();
}

void KvClassifyFBDlgPrivate::showAudit()
{
    const QVector<float> &all = errors();
    form.txtTotal->setText(QString::number(all.size()));
    // An empty list leaves the histogram as it was.
    if (!all.isEmpty())
        histogram->setValues(all);
    form.plot->replot();
    q->slotSbErrorRangeChanged();
}

void KvClassifyFBDlgPrivate::startScreening()
{
    if (!parser)
        return;
    const QVector<float> &all = errors();
    // With no errors the large constant caps the threshold instead, so the spin value passes
    // through.
    const float maximum = all.isEmpty() ? NoErrorMaximum : all.last();
    // The threshold never exceeds the largest error: spin 50 with a largest error of 32.7 screens
    // at 32.7.
    const float threshold = qMin(float(form.sbErrorStart->value()), maximum);
    parser->touch();
    auto *thread = new KvScreenFirstBreak(parser, threshold);
    auto *progress = new QProgressDialog(tr("Screening FirstBreak, Please Wait......"),
                                         tr("Abort"), 0, 100);
    progress->setWindowTitle(tr("Screen FB by time error"));
    progress->setMinimumSize(300, 80);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(thread, SIGNAL(finished()), thread, SLOT(deleteLater()));
    // Reaching 100 only hides the progress dialog.
    QObject::connect(thread, SIGNAL(finished()), progress, SLOT(deleteLater()));
    QObject::connect(thread, SIGNAL(progress(int)), progress, SLOT(setValue(int)));
    QObject::connect(progress, SIGNAL(canceled()), thread, SLOT(stop()));
    // The thread starts only on accepted; accept() calls this before QDialog::accept, so the
    // connection exists when the signal fires.
    QObject::connect(q, SIGNAL(accepted()), thread, SLOT(start()));
    // started is emitted on the new thread, so exec runs queued in the GUI thread and the progress
    // dialog stays modal while the thread works.
    QObject::connect(thread, SIGNAL(started()), progress, SLOT(exec()));
}

QString KvClassifyFBDlgPrivate::trackerText(void *context, const QPointF &position)
{
    if (!context)
        return QString();
    const QVector<float> &all = static_cast<KvClassifyFBDlgPrivate *>(context)->errors();
    // Truncated toward zero: a cursor at 12.9 ms reports the errors above 12.
    const int x = truncated(position.x());
    if (all.isEmpty())
        return QString();
    const int count = countAbove(all, float(x));
    // In percent: 25 of 1000 errors gives 2.5.
    const float share = float(count) * 100.0f / float(all.size());
    return QObject::tr("Greater than %1[ms] Has: %2 Accounted for: %3%.")
        .arg(x)
        .arg(count)
        .arg(double(share), 0, 'g', 6);
}

KvClassifyFBDlg::KvClassifyFBDlg(KvFBFileParser *parser, QWidget *parent)
    : KvDialog(parent)
    , d(new KvClassifyFBDlgPrivate(this, parser))
{
    d->setUpPlot();
    if (d->audit())
        d->showAudit();
}

KvClassifyFBDlg::~KvClassifyFBDlg() = default;

void KvClassifyFBDlg::setThreadedAuditRecords(int records)
{
    threadedFrom = records;
}

int KvClassifyFBDlg::threadedAuditRecords()
{
    return threadedFrom;
}

QString KvClassifyFBDlg::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvClassifyFBDlg::accept()
{
    d->startScreening();
    QDialog::accept();
}

void KvClassifyFBDlg::showItem(const QVariant &itemInfo, bool on)
{
    // infoToItem maps the legend's item info back to its plot item; unknown info changes nothing.
    if (QwtPlotItem *item = d->form.plot->infoToItem(itemInfo)) {
        item->setVisible(on);
        d->form.plot->replot();
    }
}

void KvClassifyFBDlg::slotPickerFinished(const QRectF &rect)
{
    {
        // Blocking the spin box's signals leaves the update to the single call below.
        const QSignalBlocker blocker(d->form.sbErrorStart);
        d->form.sbErrorStart->setValue(truncated(rect.left()));
    }
    slotSbErrorRangeChanged();
}

void KvClassifyFBDlg::slotSbErrorRangeChanged()
{
    const QVector<float> &all = d->errors();
    if (all.isEmpty())
        return;
    const float maximum = all.last();
    // A start beyond the largest error is pulled down to it, truncated: a largest error of 32.7
    // sets 32.
    if (float(d->form.sbErrorStart->value()) > maximum) {
        const QSignalBlocker blocker(d->form.sbErrorStart);
        d->form.sbErrorStart->setValue(truncated(maximum));
    }
    const float from = float(d->form.sbErrorStart->value());
    // maximum is the last element, so the second term is 0 and this counts the errors in (from,
    // maximum]: for {1, 2, 2, 5} and from 2 it is 1.
    const int count = countAbove(all, from) - countAbove(all, maximum);
    const float share = float(count) * 100.0f / float(all.size());
    // Two decimals: 25 of 1000 shows 2.50%.
    d->form.txtErrorPercentage->setText(QStringLiteral("%1%").arg(double(share), 0, 'f', 2));
    d->form.txtErrorCount->setText(QString::number(count));
    d->zone->setInterval(from, maximum);
    d->form.plot->replot();
}

void KvClassifyFBDlg::slotScaleMaximumChanged(int maximum)
{
    // The x axis always starts at 0.
    d->form.plot->setAxisScale(QwtPlot::xBottom, 0, maximum);
    d->form.plot->replot();
}

void KvClassifyFBDlg::on_btnMax_clicked(bool)
{
    const QVector<float> &all = d->errors();
    // Truncated: a largest error of 32.7 sets 32.
    if (!all.isEmpty())
        d->form.sbMaxScale->setValue(truncated(all.last()));
}
