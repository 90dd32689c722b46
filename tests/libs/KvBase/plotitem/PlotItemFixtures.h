#ifndef PLOTITEMFIXTURES_H
#define PLOTITEMFIXTURES_H

#include "KvAbstractItemController.h"
#include "KvAbstractItemView.h"

#include <QStringList>

#include <memory>

#include <qwt_plot.h>

//! A plot that counts its replots.
class CountingPlot : public QwtPlot
{
public:
    void replot() override;

    int replots = 0;
};

//! A view that writes its name to \a log when its processAttached() runs.
class LoggingView : public KvAbstractItemView
{
public:
    LoggingView(const QString &name, QStringList *log);

protected:
    void processAttached() override;

private:
    QStringList *m_log;
};

//! A controller with its own view (none with \a withView false) that writes
//! "<name> display", "<name> fit" and "<name> translation" to \a log when its hooks run.
class LoggingController : public KvAbstractItemController
{
    Q_OBJECT

public:
    LoggingController(const QString &name, QStringList *log, bool withView = true);

    KvAbstractItemView *itemView() override;
    void refreshTranslation() override;

protected:
    void displayDefineChanged() override;
    void fitDisplayDefineChanged() override;

private:
    QStringList *m_log;
    std::unique_ptr<LoggingView> m_view;
};

#endif
