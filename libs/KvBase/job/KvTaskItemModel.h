#ifndef KVTASKITEMMODEL_H
#define KVTASKITEMMODEL_H

#include "KvBaseGlobal.h"

#include <QAbstractListModel>
#include <QList>

class KvAbstractJob;

//! The task monitor's table of jobs: name, status, start time and end time. It keeps the
//! shown values, so that a refresh announces only the rows that changed. GUI thread only.
class KVBASE_EXPORT KvTaskItemModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit KvTaskItemModel(QObject *parent = nullptr);
    ~KvTaskItemModel() override;

    //! Shows \a jobs and follows their status and name. A job destroyed later shows as an
    //! empty row until the list is handed over again.
    void setTaskList(const QList<KvAbstractJob *> &jobs);
    //! The job of \a row; null outside the list or when the job is gone.
    KvAbstractJob *taskAt(int row) const;

    //! The text shown for a status: empty for Terminating and unknown values.
    static QString statusText(int status);

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    using QObject::parent;

public slots:
    //! Reads the jobs again and announces inserted, removed and changed rows.
    void refresh();

private:
    class KvTaskItemModelPrivate;
    KvTaskItemModelPrivate *d;
};

#endif
