/*
 * Keeps one cached row per job, in the order given to setTaskList, and turns each refresh into the
 * fewest row removals, insertions and changes that views need. setTaskList replaces the guarded
 * job list and connects each job's status and name signals to refresh. refresh reads the jobs into
 * fresh rows, matches them against the cache and announces the difference. data and taskAt read
 * the cache and the job list under one lock that all models share.
 */
#include "KvTaskItemModel.h"

#include "KvAbstractJob.h"

#include <QDateTime>
#include <QPointer>
#include <QReadWriteLock>
#include <QVector>

namespace {

const int ColumnCount = 4;

// One cached row. Equality compares only the shown values, so a row that reads the same after a
// refresh is not announced.
struct Row
{
    // Which job the row shows; null once it is gone. Not part of what is shown.
    QPointer<KvAbstractJob> job;
    int status = KvAbstractJob::Idle;
    QString name;
    QDateTime created;
    QDateTime finished;

    bool operator==(const Row &other) const
    {
        return status == other.status && name == other.name && created == other.created
               && finished == other.finished;
    }
    bool operator!=(const Row &other) const { return !(*this == other); }
};

// A null job, such as one destroyed while listed, reads as a default row: Idle, an empty name and
// invalid times.
Row readRow(KvAbstractJob *job)
{
    Row row;
    row.job = job;
    if (job) {
        row.status = job->status();
        row.name = job->taskName();
        row.created = job->creationTime();
        row.finished = job->finishedTime();
    }
    return row;
}

// Guards the job lists and row caches of all models.
QReadWriteLock &modelLock()
{
    static QReadWriteLock lock;
    return lock;
}

} // namespace

class KvTaskItemModel::KvTaskItemModelPrivate
{
public:
    explicit KvTaskItemModelPrivate(KvTaskItemModel *owner)
        : q(owner)
    {
    }

    KvTaskItemModel *q;
    // Guarded, so that a job destroyed behind the model's back reads as null.
    QList<QPointer<KvAbstractJob>> jobs;
    // The rows as views know them, in the order of the job list after each refresh.
    QVector<Row> rows;
};

KvTaskItemModel::KvTaskItemModel(QObject *parent)
    : QAbstractListModel(parent)
    , d(new KvTaskItemModelPrivate(this))
{
}

KvTaskItemModel::~KvTaskItemModel()
{
    delete d;
}

// The old list is replaced whole. UniqueConnection stops a job that is handed over again from
// being connected twice, so one signal causes one refresh. Null entries stay in the list and show
// as default rows.
void KvTaskItemModel::setTaskList(const QList<KvAbstractJob *> &jobs)
{
    {
        QWriteLocker locker(&modelLock());
        d->jobs.clear();
        for (KvAbstractJob *job : jobs)
            d->jobs.append(job);
    }
    for (KvAbstractJob *job : jobs) {
        if (!job)
            continue;
        connect(job, &KvAbstractJob::statusChanged, this, &KvTaskItemModel::refresh,
                Qt::UniqueConnection);
        connect(job, &KvAbstractJob::changeTaskName, this, &KvTaskItemModel::refresh,
                Qt::UniqueConnection);
    }
    refresh();
}

KvAbstractJob *KvTaskItemModel::taskAt(int row) const
{
    QReadLocker locker(&modelLock());
    return row >= 0 && row < d->jobs.size() ? d->jobs.at(row).data() : nullptr;
}

QString KvTaskItemModel::statusText(int status)
{
    switch (status) {
    case KvAbstractJob::Idle:
        return tr("Idle");
    case KvAbstractJob::Starting:
        return tr("Starting");
    case KvAbstractJob::Processing:
        return tr("Processing");
    case KvAbstractJob::Stopping:
        return tr("Stopping");
    case KvAbstractJob::Pause:
        return tr("Pause");
    case KvAbstractJob::Aborted:
        return tr("Aborted");
    case KvAbstractJob::Finished:
        return tr("Finished");
    default:
        return QString();
    }
}

void KvTaskItemModel::refresh()
{
    QVector<Row> fresh;
    {
        QReadLocker locker(&modelLock());
        fresh.reserve(d->jobs.size());
        for (const QPointer<KvAbstractJob> &job : qAsConst(d->jobs))
            fresh.append(readRow(job.data()));
    }

    // Rows whose jobs left the list are removed where they stand, and new jobs are added
    // at the end, so that a selected row stays with its job.
    QVector<bool> kept(d->rows.size(), false);
    // A greedy walk keeps an old row when its job is the next unmatched fresh job, and QPointer
    // equality makes two destroyed jobs match. Example: cached A, B, C and fresh A, C, D keep rows
    // 0 and 2 (matched = 2) and drop B; D is then inserted at row 2.
    int matched = 0;
    for (int row = 0; row < d->rows.size(); ++row) {
        if (matched < fresh.size() && d->rows.at(row).job == fresh.at(matched).job) {
            kept[row] = true;
            ++matched;
        }
    }
    // Each run of unkept rows is removed as one block, working from the end so that earlier
    // indices stay valid. Setting last to first resumes the loop just above the removed run.
    // Afterwards the cache holds exactly the matched rows, in fresh order.
    for (int last = d->rows.size() - 1; last >= 0; --last) {
        if (kept.at(last))
            continue;
        int first = last;
        while (first > 0 && !kept.at(first - 1))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        d->rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }
    // New jobs go after the matched rows, so the cache's order equals the job list's and row i
    // shows job i.
    if (fresh.size() > matched) {
        beginInsertRows(QModelIndex(), matched, fresh.size() - 1);
        d->rows += fresh.mid(matched);
        endInsertRows();
    }

    // Only matched rows can differ from the fresh read. Each run of adjacent changed rows is
    // copied and announced with one dataChanged covering all columns.
    for (int first = 0; first < matched; ++first) {
        if (d->rows.at(first) == fresh.at(first))
            continue;
        int last = first;
        while (last + 1 < matched && d->rows.at(last + 1) != fresh.at(last + 1))
            ++last;
        for (int row = first; row <= last; ++row)
            d->rows[row] = fresh.at(row);
        emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
        first = last;
    }
}

QModelIndex KvTaskItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex KvTaskItemModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int KvTaskItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : d->rows.size();
}

int KvTaskItemModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

bool KvTaskItemModel::hasChildren(const QModelIndex &parent) const
{
    // Only the root has children, which keeps the model a flat list even while it is empty.
    return !parent.isValid();
}

QVariant KvTaskItemModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    QReadLocker locker(&modelLock());
    if (index.row() >= d->rows.size())
        return QVariant();
    const Row &row = d->rows.at(index.row());
    switch (index.column()) {
    case 0:
        return row.name;
    case 1:
        return statusText(row.status);
    case 2:
        return row.created;
    case 3:
        // When the end time equals the start time, a placeholder is shown instead of a time.
        if (row.finished == row.created)
            return QStringLiteral("-:-:-");
        return row.finished;
    default:
        return QVariant();
    }
}

QVariant KvTaskItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return tr("Name");
    case 1:
        return tr("Status");
    case 2:
        return tr("Start Time");
    case 3:
        return tr("End Time");
    default:
        return QVariant();
    }
}

Qt::ItemFlags KvTaskItemModel::flags(const QModelIndex &index) const
{
    // Rows are read-only: the editable flag is always cleared.
    return QAbstractListModel::flags(index) & ~Qt::ItemIsEditable;
}
