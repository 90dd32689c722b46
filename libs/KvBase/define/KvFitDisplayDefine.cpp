/*
 * Converts the first-break display settings to and from a QDataStream form, compares them field by
 * field and hands out their custom event type. The constructor and toByteArray must name the
 * fields in the same order, because the stream carries no field names: two ints, then six bools,
 * 14 bytes in all.
 */
#include "KvFitDisplayDefine.h"

#include "KvDefineStream.h"

#include <QDataStream>
#include <QEvent>

KvFitDisplayDefine::KvFitDisplayDefine(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(KvDefineStream::Version);
    in >> pick_style >> pick_sensitivity >> pick_editable >> edit_errorfb_only
        >> lvl_delay_time >> flatten_out >> display_fittingfb_time >> errorfb_selection;
}

QByteArray KvFitDisplayDefine::toByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(KvDefineStream::Version);
    out << pick_style << pick_sensitivity << pick_editable << edit_errorfb_only
        << lvl_delay_time << flatten_out << display_fittingfb_time << errorfb_selection;
    return bytes;
}

int KvFitDisplayDefine::eventType()
{
    // The argument is only a hint: Qt returns it if it is still free and otherwise another unused
    // type. The static keeps the first answer for the whole process.
    static const int type = QEvent::registerEventType(2003);
    return type;
}

bool KvFitDisplayDefine::operator==(const KvFitDisplayDefine &other) const
{
    return pick_style == other.pick_style && pick_sensitivity == other.pick_sensitivity
           && pick_editable == other.pick_editable
           && edit_errorfb_only == other.edit_errorfb_only
           && lvl_delay_time == other.lvl_delay_time && flatten_out == other.flatten_out
           && display_fittingfb_time == other.display_fittingfb_time
           && errorfb_selection == other.errorfb_selection;
}
