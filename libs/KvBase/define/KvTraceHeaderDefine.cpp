/*
 * Converts the trace-header word layout to and from a QDataStream form, compares layouts and hands
 * out their custom event type. The stream interleaves position and width word by word, even though
 * the members are declared widths first. The scalar flag comes last, giving 15 × 8 + 1 = 121
 * bytes.
 */
#include "KvTraceHeaderDefine.h"

#include "KvDefineStream.h"

#include <QDataStream>
#include <QEvent>

#include <algorithm>
#include <iterator>

// The parameter is not called bytes because that name belongs to the width array, which the loop
// fills.
KvTraceHeaderDefine::KvTraceHeaderDefine(const QByteArray &form)
{
    QDataStream in(form);
    in.setVersion(KvDefineStream::Version);
    for (int i = 0; i < WordCount; ++i)
        in >> pos[i] >> bytes[i];
    in >> scalar_coord_enabled;
}

QByteArray KvTraceHeaderDefine::toByteArray() const
{
    QByteArray form;
    QDataStream out(&form, QIODevice::WriteOnly);
    out.setVersion(KvDefineStream::Version);
    for (int i = 0; i < WordCount; ++i)
        out << pos[i] << bytes[i];
    out << scalar_coord_enabled;
    return form;
}

int KvTraceHeaderDefine::eventType()
{
    static const int type = QEvent::registerEventType(2001);
    return type;
}

bool KvTraceHeaderDefine::operator==(const KvTraceHeaderDefine &other) const
{
    // The array order here does not matter, since every slot of both arrays and the flag must
    // agree.
    return std::equal(std::begin(bytes), std::end(bytes), std::begin(other.bytes))
           && std::equal(std::begin(pos), std::end(pos), std::begin(other.pos))
           && scalar_coord_enabled == other.scalar_coord_enabled;
}
