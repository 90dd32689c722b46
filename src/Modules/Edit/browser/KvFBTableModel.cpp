/*
 * Presents a vector of KvFBDefine records as a read-only table: each row is one record and each
 * column one field chosen through the Column enum, whose order matches the header list built in
 * the constructor. setBlock replaces the rows with a single model reset. data and headerData
 * answer only within range; data answers only the display role. headerData leaves vertical headers
 * and other roles to the base class.
 */
#include "KvFBTableModel.h"

namespace {

// The enumerators must stay in the order of the header names in the constructor; Columns equals
// the header count, 17.
enum Column {
    FbNo, Ffid, Channel, Offset, Fb, GroupElev, SourceElev, SourceDepth, SourceX, SourceY,
    GroupX, GroupY, SourceLine, SourceStat, GroupLine, GroupStat, TraceNo, Columns
};

QString coordinate(float value)
{
    // Two fixed decimals: 1234.5 shows as 1234.50.
    return QString::number(double(value), 'f', 2);
}

QVariant cell(const KvFBDefine &r, int column)
{
    // Identity and elevation words come from trace_id; the number, the time and the coordinates
    // sit on the record itself.
    const KvTraceIdHeader &id = r.trace_id;
    switch (column) {
    case FbNo: return r.fbid;
    case Ffid: return id.ffid;
    case Channel: return id.channel_no;
    case Offset: return id.offset;
    case Fb: return r.fb_time;
    case GroupElev: return id.group_elev;
    case SourceElev: return id.source_elev;
    case SourceDepth: return id.source_depth;
    case SourceX: return coordinate(r.source_x);
    case SourceY: return coordinate(r.source_y);
    case GroupX: return coordinate(r.group_x);
    case GroupY: return coordinate(r.group_y);
    case SourceLine: return id.source_line;
    case SourceStat: return id.source_stat;
    case GroupLine: return id.group_line;
    case GroupStat: return id.group_stat;
    // The record holds the file's 1-based number lowered by one.
    case TraceNo: return id.trace_no + 1;
    // A column outside the enum gives an empty value.
    default: return QVariant();
    }
}

} // namespace

KvFBTableModel::KvFBTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // Translated once, at construction; headerNames hands this list out by reference.
    headers << QObject::tr("FB_no") << QObject::tr("ffid") << QObject::tr("channel")
            << QObject::tr("offset") << QObject::tr("FB") << QObject::tr("g_elev")
            << QObject::tr("s_elev") << QObject::tr("s_depth") << QObject::tr("source_x")
            << QObject::tr("source_y") << QObject::tr("group_x") << QObject::tr("group_y")
            << QObject::tr("s_line") << QObject::tr("s_stat") << QObject::tr("g_line")
            << QObject::tr("g_stat") << QObject::tr("trace_no");
}

KvFBTableModel::~KvFBTableModel() = default;

void KvFBTableModel::setBlock(const QVector<KvFBDefine> &block)
{
    // When the rows match, no reset is done, so the view keeps its scroll position and selection.
    if (block == records)
        return;
    beginResetModel();
    records = block;
    endResetModel();
}

const QStringList &KvFBTableModel::headerNames() const
{
    return headers;
}

// A table: cells have no children.
int KvFBTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : records.size();
}

int KvFBTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : headers.size();
}

QVariant KvFBTableModel::data(const QModelIndex &index, int role) const
{
    // Rows past the block are refused even though a view asks only within rowCount.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() < 0
        || index.row() >= records.size())
        return QVariant();
    return cell(records.at(index.row()), index.column());
}

QVariant KvFBTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The bound depends on orientation: the header count for horizontal sections, the record count
    // for vertical ones.
    const int sections = orientation == Qt::Horizontal ? headers.size() : records.size();
    if (section < 0 || section >= sections)
        return QVariant();
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headers.at(section);
    // Vertical headers and any other role fall to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}
