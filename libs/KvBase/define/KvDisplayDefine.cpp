/*
 * Converts a display record to and from its binary form, a Qt data stream holding the fields in
 * one fixed order, and compares records field by field. The constructor and toByteArray must list
 * the fields in the same order. A new field goes at the end of both, so older, shorter bytes still
 * read, with the new field as 0.
 */
#include "KvDisplayDefine.h"

#include "KvDefineStream.h"

#include <QDataStream>
#include <QEvent>

KvDisplayDefine::KvDisplayDefine(const QByteArray &bytes)
{
    QDataStream in(bytes);
    // The fixed version keeps the byte layout independent of the running Qt's default; short or
    // empty bytes leave the trailing fields at 0, false or empty.
    in.setVersion(KvDefineStream::Version);
    in >> start_time >> end_time >> timeline_interval >> negative_polarity >> enable_agc
        >> agc_window_length >> amplitude_gain >> truncated >> trace_number_per_screen
        >> tuning_step >> bulk_step >> aligning_time >> reserved_flag >> overlap_number;
}

QByteArray KvDisplayDefine::toByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(KvDefineStream::Version);
    out << start_time << end_time << timeline_interval << negative_polarity << enable_agc
        << agc_window_length << amplitude_gain << truncated << trace_number_per_screen
        << tuning_step << bulk_step << aligning_time << reserved_flag << overlap_number;
    return bytes;
}

int KvDisplayDefine::eventType()
{
    // registerEventType uses 2002 when that id is free and otherwise another free one; the static
    // makes every call return the same id.
    static const int type = QEvent::registerEventType(2002);
    return type;
}

bool KvDisplayDefine::operator==(const KvDisplayDefine &other) const
{
    // Every streamed field takes part, so two records are equal exactly when their fields match.
    return start_time == other.start_time && end_time == other.end_time
           && timeline_interval == other.timeline_interval
           && negative_polarity == other.negative_polarity && enable_agc == other.enable_agc
           && agc_window_length == other.agc_window_length
           && amplitude_gain == other.amplitude_gain && truncated == other.truncated
           && trace_number_per_screen == other.trace_number_per_screen
           && tuning_step == other.tuning_step && bulk_step == other.bulk_step
           && aligning_time == other.aligning_time && reserved_flag == other.reserved_flag
           && overlap_number == other.overlap_number;
}
