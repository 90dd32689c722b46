/*
 * Test doubles for the plot-item tests: CountingPlot tallies replot() calls, and LoggingView and
 * LoggingController append to a QStringList that the test owns and must keep alive while they run.
 * Each override records first and then hands on to its base, so the base behaviour under test
 * still runs.
 */
#include "PlotItemFixtures.h"

#include "KvAbstractItemModel.h"

void CountingPlot::replot()
{
    ++replots;
    // Forwarding keeps the real plot redraw; only the count is added.
    QwtPlot::replot();
}

LoggingView::LoggingView(const QString &name, QStringList *log)
    : KvAbstractItemView(name)
    , m_log(log)
{
}

void LoggingView::processAttached()
{
    m_log->append(name());
}

LoggingController::LoggingController(const QString &name, QStringList *log, bool withView)
    : KvAbstractItemController(new KvAbstractItemModel, name)
    , m_log(log)
    , m_view(withView ? new LoggingView(name, log) : nullptr)
{
}

KvAbstractItemView *LoggingController::itemView()
{
    // Null when the controller was built with withView false; otherwise the view stays owned by
    // m_view.
    return m_view.get();
}

void LoggingController::refreshTranslation()
{
    // Logging before the base call, which reaches the children, is what puts a parent's
    // translation entry ahead of its children's.
    m_log->append(text() + QStringLiteral(" translation"));
    KvAbstractItemController::refreshTranslation();
}

void LoggingController::displayDefineChanged()
{
    m_log->append(text() + QStringLiteral(" display"));
    KvAbstractItemController::displayDefineChanged();
}

void LoggingController::fitDisplayDefineChanged()
{
    m_log->append(text() + QStringLiteral(" fit"));
    KvAbstractItemController::fitDisplayDefineChanged();
}
