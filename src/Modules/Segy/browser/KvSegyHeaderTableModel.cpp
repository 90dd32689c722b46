/*
 * Serves one block of extracted trace headers to a table view. setHeaders swaps the rows in one
 * reset, and data reads each cell's word through a table of member pointers in column order.
 * headerData names the columns and leaves row numbering to the base class.
 */
#include "KvSegyHeaderTableModel.h"

namespace {

using Row = KvSegyHeaderParser::SegyHeader;

const int Columns = 17;
const int FirstCoordinate = 7;
const int LastCoordinate = 10;

// Entry i is the word of column i. This order must match the names in the constructor, and
// FirstCoordinate to LastCoordinate must cover source_x to group_y.
const qint32 Row::*const Words[Columns] = {
    &Row::trace_no,    &Row::ffid,        &Row::channel_no,  &Row::offset,
    &Row::group_elev,  &Row::source_elev, &Row::source_depth, &Row::source_x,
    &Row::source_y,    &Row::group_x,     &Row::group_y,     &Row::source_line,
    &Row::source_stat, &Row::group_line,  &Row::group_stat,  &Row::custom_one,
    &Row::custom_two};

} // namespace

KvSegyHeaderTableModel::KvSegyHeaderTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    headers << QObject::tr("trace_no") << QObject::tr("ffid") << QObject::tr("channel")
            << QObject::tr("offset") << QObject::tr("g_elev") << QObject::tr("s_elev")
            << QObject::tr("s_depth") << QObject::tr("source_x") << QObject::tr("source_y")
            << QObject::tr("group_x") << QObject::tr("group_y") << QObject::tr("s_line")
            << QObject::tr("s_stat") << QObject::tr("g_line") << QObject::tr("g_stat")
            << QObject::tr("cust.header1") << QObject::tr("cust.header2");
}

KvSegyHeaderTableModel::~KvSegyHeaderTableModel() = default;

void KvSegyHeaderTableModel::setHeaders(const QVector<KvSegyHeaderParser::SegyHeader> &block)
{
    // An equal block skips the reset, so the view keeps its selection and scroll position.
    if (block == rows)
        return;
    beginResetModel();
    rows = block;
    endResetModel();
}

const QStringList &KvSegyHeaderTableModel::headerNames() const
{
    return headers;
}

// A table: cells have no children.
int KvSegyHeaderTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int KvSegyHeaderTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : headers.size();
}

QVariant KvSegyHeaderTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() < 0
        || index.row() >= rows.size() || index.column() < 0 || index.column() >= Columns)
        return QVariant();
    const qint32 value = rows.at(index.row()).*Words[index.column()];
    // Coordinates become fixed two-decimal text, so 123456 shows as "123456.00".
    if (index.column() >= FirstCoordinate && index.column() <= LastCoordinate)
        return QString::number(double(value), 'f', 2);
    return value;
}

QVariant KvSegyHeaderTableModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    const int sections = orientation == Qt::Horizontal ? headers.size() : rows.size();
    if (section < 0 || section >= sections)
        return QVariant();
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headers.at(section);
    // Vertical sections and other roles go to the base class, which numbers rows from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}
