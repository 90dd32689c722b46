#include "PickWriterLine.h"

#include <QtEndian>

#include <charconv>
#include <cstring>

namespace {

// A station word can be joined to its line only where the line lies beyond the 240-byte
// trace header: the header readers then split one word into line and station.
const qint32 HeaderBytes = 240;
const qint64 RecordBytes = 84;

qint32 int32At(const uchar *record, int offset)
{
    return qFromLittleEndian<qint32>(record + offset);
}

float floatAt(const uchar *record, int offset)
{
    const quint32 bits = qFromLittleEndian<quint32>(record + offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// line * factor + station in the wrapping arithmetic of 32-bit integers, without the
// undefined behaviour of a signed overflow.
qint32 joined(qint32 line, qint32 factor, qint32 station)
{
    return qint32(quint32(line) * quint32(factor) + quint32(station));
}

// The record's byte offset of each row's value; rows 0 and 3 are computed.
const int Offsets[PickWriterColumn::RowCount] = {-1, 0,  4,  60, 8,  12, 16, 20,
                                                 24, 28, 32, 36, 40, 44, 48, 52};

} // namespace

PickWriterLine::PickWriterLine(const QVector<PickWriterColumn> &columns,
                               const PickWriterSettings &settings, qint32 sourceFactor,
                               qint32 groupFactor)
    : m_columns(columns)
    , m_zeroFB(settings.zeroFB)
    , m_nullFB(float(settings.nullFB))
    , m_sourceFactor(sourceFactor)
    , m_groupFactor(groupFactor)
    , m_joinSource(settings.initStation && sourceFactor > HeaderBytes)
    , m_joinGroup(settings.initStation && groupFactor > HeaderBytes)
    , m_lineEnd(settings.unixText ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n"))
    , m_maxLineBytes(m_lineEnd.size())
{
    for (int row = 0; row < columns.size() && row < PickWriterColumn::RowCount; ++row) {
        if (columns.at(row).selected) {
            m_fields.append({row, columns.at(row).width});
            m_maxLineBytes += qMax(columns.at(row).width, widest(row));
        }
    }
}

QByteArray PickWriterLine::title() const
{
    QByteArray line;
    for (const Field &field : m_fields) {
        const QByteArray text = m_columns.at(field.row).shortName.toLatin1();
        if (text.size() < field.width)
            line.append(QByteArray(field.width - text.size(), ' '));
        line.append(text);
    }
    return line + m_lineEnd;
}

float PickWriterLine::fbTime(float time, qint32 status) const
{
    if (status > 1 && m_zeroFB)
        time = 0.0f;
    // Also catches 0 and negative times: they mark a trace without a first break.
    if (double(time) < 0.001)
        time = m_nullFB;
    return time;
}

char *PickWriterLine::write(char *out, const uchar *record, qint64 number) const
{
    qint32 sourceLine = int32At(record, 40);
    qint32 sourceStat = int32At(record, 44);
    qint32 groupLine = int32At(record, 48);
    qint32 groupStat = int32At(record, 52);
    if (m_joinSource) {
        sourceStat = joined(sourceLine, m_sourceFactor, sourceStat);
        sourceLine = 0;
    }
    if (m_joinGroup) {
        groupStat = joined(groupLine, m_groupFactor, groupStat);
        groupLine = 0;
    }

    char text[64];
    for (const Field &field : m_fields) {
        char *end;
        switch (field.row) {
        case PickWriterColumn::FbNo:
            end = integer(text, number);
            break;
        case PickWriterColumn::FbTime:
            end = general6(text, fbTime(floatAt(record, 60), int32At(record, 64)));
            break;
        case PickWriterColumn::SourceX:
        case PickWriterColumn::SourceY:
        case PickWriterColumn::GroupX:
        case PickWriterColumn::GroupY:
            end = fixed2(text, floatAt(record, Offsets[field.row]));
            break;
        case PickWriterColumn::SourceLine:
            end = integer(text, sourceLine);
            break;
        case PickWriterColumn::SourceStat:
            end = integer(text, sourceStat);
            break;
        case PickWriterColumn::GroupLine:
            end = integer(text, groupLine);
            break;
        case PickWriterColumn::GroupStat:
            end = integer(text, groupStat);
            break;
        default:
            end = integer(text, int32At(record, Offsets[field.row]));
            break;
        }
        out = pad(out, text, int(end - text), field.width);
    }
    std::memcpy(out, m_lineEnd.constData(), size_t(m_lineEnd.size()));
    return out + m_lineEnd.size();
}

char *PickWriterLine::writeRecords(char *out, const uchar *records, qint64 begin,
                                   qint64 end) const
{
    for (qint64 k = begin; k < end; ++k)
        out = write(out, records + RecordBytes * k, k + 1);
    return out;
}

char *PickWriterLine::pad(char *out, const char *text, int length, int width)
{
    if (length < width) {
        std::memset(out, ' ', size_t(width - length));
        out += width - length;
    }
    std::memcpy(out, text, size_t(length));
    return out + length;
}

int PickWriterLine::widest(int row)
{
    switch (row) {
    case PickWriterColumn::FbNo:
        return 20; // a qint64 with its sign
    case PickWriterColumn::FbTime:
        return 12; // such as -1.23457e+38
    case PickWriterColumn::SourceX:
    case PickWriterColumn::SourceY:
    case PickWriterColumn::GroupX:
    case PickWriterColumn::GroupY:
        return 43; // the widest float: a sign, 39 digits, the point and two decimals
    default:
        return 11; // an int32 with its sign
    }
}

char *PickWriterLine::integer(char *out, qint64 value)
{
    return std::to_chars(out, out + 24, value).ptr;
}

char *PickWriterLine::fixed2(char *out, float value)
{
    // The widest float in fixed notation takes 39 digits, a sign, a point and two decimals.
    return std::to_chars(out, out + 60, double(value), std::chars_format::fixed, 2).ptr;
}

char *PickWriterLine::general6(char *out, float value)
{
    return std::to_chars(out, out + 60, double(value), std::chars_format::general, 6).ptr;
}
