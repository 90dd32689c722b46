/*
 * Converts the first-break fitting parameters to and from a QDataStream form, lists them as
 * labelled values for display, compares them and hands out their custom event type. err_upper is
 * left out of the stream and the label list but kept in the comparison. So a record with err_upper
 * 5 comes back from toByteArray and the byte constructor with err_upper 0, and it no longer
 * compares equal to the original.
 */
#include "KvFitFBDefine.h"

#include "KvDefineStream.h"

#include <QDataStream>
#include <QEvent>
#include <QObject>

KvFitFBDefine::KvFitFBDefine(const QByteArray &bytes)
    : err_upper(0)
{
    QDataStream in(bytes);
    // The read order must match the write order in toByteArray, and both use the same stream
    // version so the floats are decoded as they were encoded.
    in.setVersion(KvDefineStream::Version);
    in >> grid_x >> grid_y >> iter_num >> con_index >> err_index >> err_lower >> lvl_velocity
        >> grpline_th;
}

QByteArray KvFitFBDefine::toByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(KvDefineStream::Version);
    out << grid_x << grid_y << iter_num << con_index << err_index << err_lower << lvl_velocity
        << grpline_th;
    return bytes;
}

QList<QPair<QString, QVariant>> KvFitFBDefine::makeKeyValues() const
{
    // The labels go through QObject::tr on each call, so they follow the language installed at
    // that moment.
    return {
        {QObject::tr("Inline Grid Interval"), QVariant(grid_x)},
        {QObject::tr("Xline Grid Interval"), QVariant(grid_y)},
        {QObject::tr("Max. Iteration Number"), QVariant(iter_num)},
        {QObject::tr("Convergence Rate"), QVariant(con_index)},
        {QObject::tr("Mean Error Criterion"), QVariant(err_index)},
        {QObject::tr("Lower Error Limit"), QVariant(err_lower)},
        {QObject::tr("LVL Velocity"), QVariant(lvl_velocity)},
        {QObject::tr("Gline Selection"), QVariant(grpline_th)},
    };
}

int KvFitFBDefine::eventType()
{
    static const int type = QEvent::registerEventType(2005);
    return type;
}

bool KvFitFBDefine::operator==(const KvFitFBDefine &other) const
{
    // Unlike the stream, this also compares err_upper.
    return grid_x == other.grid_x && grid_y == other.grid_y && iter_num == other.iter_num
           && con_index == other.con_index && err_index == other.err_index
           && err_lower == other.err_lower && err_upper == other.err_upper
           && lvl_velocity == other.lvl_velocity && grpline_th == other.grpline_th;
}
