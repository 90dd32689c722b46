#ifndef KVFBTABLEMODEL_H
#define KVFBTABLEMODEL_H

#include "KvFBDefine.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

//! One block of first-break records as a read-only table of 17 columns: the first-break
//! number, the identity and geometry words, the first-break time and the trace number as the
//! file stores it (1-based). Coordinates are shown as text with two decimals, the time as a
//! float. Rows are numbered 1 to n within the block.
class KvFBTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit KvFBTableModel(QObject *parent = nullptr);
    ~KvFBTableModel() override;

    //! Shows \a block, as one model reset; a block equal record for record to the shown one
    //! changes nothing.
    void setBlock(const QVector<KvFBDefine> &block);
    //! The 17 column names, in column order.
    const QStringList &headerNames() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    //! Display role only, and only for cells inside the block.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVector<KvFBDefine> records;
    QStringList headers;
};

#endif
