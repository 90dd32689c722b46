// Plausibility checks of one shot's trace headers.
#include "OryxSegy.h"

#include "OryxFileMapping.h"
#include "OryxSegy_p.h"

#include <QObject>

#include <cmath>
#include <cstdlib>

namespace {

QString fixed2(float value)
{
    return QString::number(double(value), 'f', 2);
}

qint64 magnitude(qint32 value)
{
    return std::llabs(qint64(value));
}

// Source-group distance in whole metres: single-precision differences, the rest in double.
qint64 distance(const fbRec &rec)
{
    const float dx = rec.source_x - rec.group_x;
    const float dy = rec.source_y - rec.group_y;
    return qint64(std::sqrt(double(dx) * double(dx) + double(dy) * double(dy)));
}

// Collects the lines of one shot; `passed` falls with the first error line.
class ShotCheck
{
public:
    explicit ShotCheck(QStringList &lines)
        : m_lines(lines)
    {
    }

    void firstPass(const fbRec &rec, int traceNo);
    void againstFirst(const fbRec &first, const fbRec &rec, int traceNo);
    bool passed() const { return m_passed; }

private:
    // "FFID %1, trace no. %2, ..." with the value named by the text as %3.
    void warning(const QString &message, const fbRec &rec, int traceNo, qint64 value)
    {
        m_lines << message.arg(rec.ffid).arg(traceNo).arg(value);
    }
    void error(const QString &message, const fbRec &rec, int traceNo, qint64 value)
    {
        error(message, rec, traceNo, QString::number(value));
    }
    void error(const QString &message, const fbRec &rec, int traceNo, const QString &value)
    {
        m_lines << message.arg(rec.ffid).arg(traceNo).arg(value);
        m_passed = false;
    }
    void coordinates(const fbRec &rec)
    {
        m_lines << QObject::tr(" Group_X = %1").arg(fixed2(rec.group_x))
                << QObject::tr(" Group_Y = %1").arg(fixed2(rec.group_y))
                << QObject::tr("Source_X = %1").arg(fixed2(rec.source_x))
                << QObject::tr("Source_Y = %1").arg(fixed2(rec.source_y));
    }

    QStringList &m_lines;
    bool m_passed = true;
};

void ShotCheck::firstPass(const fbRec &rec, int traceNo)
{
    if (rec.ffid < 1) {
        m_lines << QObject::tr("Error: trace no. %1, the FFID[ = %2 ] is  not correct.")
                       .arg(traceNo)
                       .arg(rec.ffid);
        m_passed = false;
    }
    if (rec.channel < 1 || rec.channel > 10000000)
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the channel number[ = %3 ] is  not correct."),
              rec, traceNo, rec.channel);
    if (magnitude(rec.offset) > 100000)
        error(QObject::tr("Error: FFID %1, trace no. %2, the offset[ = %3 ] is not correct."), rec,
              traceNo, rec.offset);
    if (magnitude(rec.g_elev) > 10000)
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the group elevation[ = %3 ] is not correct."),
              rec, traceNo, rec.g_elev);
    if (magnitude(rec.s_elev) > 10000)
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the source elevation[ = %3 ] is not correct."),
              rec, traceNo, rec.s_elev);
    if (rec.s_depth > 50)
        warning(QObject::tr("Warning: FFID %1, trace no. %2, the well depth[ = %3 ] maybe not "
                            "correct."),
                rec, traceNo, rec.s_depth);
    if (rec.s_depth < 0)
        error(QObject::tr("Error: FFID %1, trace no. %2, the well depth[ = %3 ] is not correct."),
              rec, traceNo, rec.s_depth);
    if (rec.group_x < 0 || rec.group_y < 0 || rec.source_x < 0 || rec.source_y < 0) {
        m_lines << QObject::tr("Warning: FFID %1, trace no. %2, there are negative coordinates!")
                       .arg(rec.ffid)
                       .arg(traceNo);
        coordinates(rec);
    }
    if (rec.group_x > 1000000 || rec.source_x > 1000000 || rec.group_y > 10000000
        || rec.source_y > 10000000) {
        m_lines << QObject::tr("Warning: FFID %1, trace no. %2, the coordinates may be wrong!")
                       .arg(rec.ffid)
                       .arg(traceNo);
        coordinates(rec);
    }
    if (rec.s_line < 1 || rec.s_stat < 1) {
        m_lines << QObject::tr(
                       "Error: FFID %1, trace no. %2, the source line number or station number "
                       "is not correct.")
                       .arg(rec.ffid)
                       .arg(traceNo)
                << QObject::tr("   source line = %1").arg(rec.s_line)
                << QObject::tr("source station = %1").arg(rec.s_stat);
        m_passed = false;
    }
    if (rec.g_line < 1 || rec.g_stat < 1) {
        m_lines << QObject::tr(
                       "Error: FFID %1, trace no. %2, the group line number or station number "
                       "is not correct.")
                       .arg(rec.ffid)
                       .arg(traceNo)
                << QObject::tr("    group line = %1").arg(rec.g_line)
                << QObject::tr(" group station = %1").arg(rec.g_stat);
        m_passed = false;
    }
    const qint64 d = distance(rec);
    if (std::llabs(d - magnitude(rec.offset)) > 5) {
        m_lines << QObject::tr("Error: FFID %1, trace no. %2, the offset is not correct.")
                       .arg(rec.ffid)
                       .arg(traceNo)
                << QObject::tr("In the header = %1 m, calculated from coordinates = %2 m")
                       .arg(rec.offset)
                       .arg(d);
        m_passed = false;
    }
}

void ShotCheck::againstFirst(const fbRec &first, const fbRec &rec, int traceNo)
{
    if (rec.s_elev != first.s_elev)
        error(
            QObject::tr("Error: FFID %1, trace no. %2, the source elevation[ = %3 ] may be wrong."),
            rec, traceNo, rec.s_elev);
    if (rec.s_depth != first.s_depth)
        error(QObject::tr("Error: FFID %1, trace no. %2, the well depth[ = %3 ] may be wrong."),
              rec, traceNo, rec.s_depth);
    if (std::trunc(rec.source_x) != std::trunc(first.source_x))
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the source x coordinate[ = %3 ] may be wrong."),
              rec, traceNo, fixed2(rec.source_x));
    if (std::trunc(rec.source_y) != std::trunc(first.source_y))
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the source y coordinate[ = %3 ] may be wrong."),
              rec, traceNo, fixed2(rec.source_y));
    if (rec.s_line != first.s_line)
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the source line number[ = %3 ] may be wrong."),
              rec, traceNo, rec.s_line);
    if (rec.s_stat != first.s_stat)
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the source station number[ = %3 ] may be wrong."),
              rec, traceNo, rec.s_stat);
}

} // namespace

bool OryxSegy::checkOneShotHeader(const QVector<ffidIndex> &runs, int run, QStringList *out)
{
    if (!out || run < 0 || run >= runs.size())
        return true;
    const ffidIndex &shot = runs.at(run);
    if (shot.first < 0 || shot.last < shot.first || !d->hasTrace(shot.last))
        return true;
    const qint64 count = qint64(shot.last) - shot.first + 1;
    const OryxFileMapping mapped(d->file, d->traceOffset(shot.first), count * d->trBytes);
    if (!mapped.data())
        return true;
    QVector<fbRec> records;
    records.reserve(int(count));
    for (qint64 i = 0; i < count; ++i)
        records.append(d->hdrDef.fbRecord(mapped.data() + i * d->trBytes));

    QStringList lines;
    ShotCheck check(lines);
    for (int i = 0; i < records.size(); ++i)
        check.firstPass(records.at(i), i + 1);
    for (int i = 1; i < records.size(); ++i)
        check.againstFirst(records.first(), records.at(i), i + 1);
    out->append(lines);
    return check.passed();
}

void OryxSegy::clean2ByteHeader(int trace, int position)
{
    if (d->hasTrace(trace))
        d->writeTraceWord(trace, position, 2, 0);
}

void OryxSegy::clean4ByteHeader(int trace, int position)
{
    if (d->hasTrace(trace))
        d->writeTraceWord(trace, position, 4, 0);
}
