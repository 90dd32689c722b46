#ifndef KVSEGYHEADERTABLEMODEL_H
#define KVSEGYHEADERTABLEMODEL_H

#include "KvSegyHeaderParser.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

//! One block of extracted trace headers as a read-only table of 17 columns, from the 1-based
//! trace number to the two custom words. The coordinates (columns 7 to 10) are shown as text
//! with two decimals, without the coordinate scalar; every other word as an integer. Rows are
//! numbered 1 to n within the block.
class KvSegyHeaderTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit KvSegyHeaderTableModel(QObject *parent = nullptr);
    ~KvSegyHeaderTableModel() override;

    //! Shows \a rows, as one model reset; a block equal word for word to the shown one
    //! changes nothing.
    void setHeaders(const QVector<KvSegyHeaderParser::SegyHeader> &rows);
    //! The 17 column names, in column order.
    const QStringList &headerNames() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    //! Display role only, and only for cells inside the block.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList headers;
    QVector<KvSegyHeaderParser::SegyHeader> rows;
};

#endif
