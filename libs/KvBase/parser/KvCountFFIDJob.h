#ifndef KVCOUNTFFIDJOB_H
#define KVCOUNTFFIDJOB_H

#include "KvBaseGlobal.h"

#include <QMap>
#include <QThread>
#include <QVector2D>
#include <QVector>

//! A worker thread that groups the records of a per-trace file into runs of equal FFID.
//!
//! A run map takes each FFID to (first, last) position of its run; an FFID that occurs in
//! several separate runs keeps its last run there, and the order list names it once a run, in
//! the order the runs end. Positions are floats, exact up to 2^24. Every run ends with
//! progress(100), also after a stop or when the file cannot be read, and the results are
//! complete before it: callers close their progress dialog on it and then read them. Each run
//! starts from empty results.
class KVBASE_EXPORT KvCountFFIDJob : public QThread
{
    Q_OBJECT

public:
    using RunMap = QMap<int, QVector2D>;

    //! A thread without parent, on the file to scan.
    explicit KvCountFFIDJob(const QString &fileName);
    //! Stops a running scan and waits for it.
    ~KvCountFFIDJob() override;

    //! The order lists of the last run; none by default.
    virtual QVector<QVector<int>> orderFFIDs() const;
    //! The run maps of the last run; none by default.
    virtual QVector<RunMap> ffidMapper() const;

    //! Starts the job under a modal "Build ffid cache" dialog over the focus widget and waits
    //! in it; false when the user cancelled (the results are then incomplete). GUI thread.
    bool execModal();

signals:
    void progress(int value);
    void progress(int numGenerated, int numToGenerate);

public slots:
    //! Raises the stop flag and, called from another thread, waits for the scan to end.
    void stop();

protected:
    //! Clears the stop flag, doWork(), then raises the stop flag.
    void run() override;
    virtual void doWork() = 0;

    bool isStopped() const;
    const QString &targetFile() const;

    //! Groups \a ffids (in scan order) into \a map and \a order, testing the stop flag before
    //! each position from 1 on and calling \a visited(i) after it. A stop ends the scan at
    //! once and leaves the run in progress out; false then.
    template <typename Visited>
    bool groupRuns(const QVector<qint32> &ffids, RunMap &map, QVector<int> &order,
                   Visited visited) const;

private:
    class KvCountFFIDJobPrivate;
    KvCountFFIDJobPrivate *d;
};

template <typename Visited>
bool KvCountFFIDJob::groupRuns(const QVector<qint32> &ffids, RunMap &map, QVector<int> &order,
                               Visited visited) const
{
    if (ffids.isEmpty())
        return !isStopped();
    auto close = [&](qint32 ffid, int start, int end) {
        map.insert(ffid, QVector2D(float(start), float(end)));
        order.append(ffid);
    };
    qint32 current = ffids.first();
    int start = 0;
    for (int i = 1; i < ffids.size(); ++i) {
        if (isStopped())
            return false;
        if (ffids.at(i) != current) {
            close(current, start, i - 1);
            current = ffids.at(i);
            start = i;
        }
        visited(i);
    }
    if (isStopped())
        return false;
    close(current, start, ffids.size() - 1);
    return true;
}

#endif
