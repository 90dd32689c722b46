// Plausibility checks of one shot's trace headers.
#include "OryxSegy.h"

#include "OryxFileMapping.h"
#include "OryxHeaderRules.h"
#include "OryxSegy_p.h"

#include <QObject>

namespace {

using OryxHeaderRules::differs;
using OryxHeaderRules::fires;

QString fixed2(float value)
{
    return QString::number(double(value), 'f', 2);
}

// Collects the lines of one shot; `passed` falls with the first error line.
class ShotCheck
{
public:
    // Holds a reference, so the list must outlive the check; ShotCheck never clears it.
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
        // Warnings append a line but leave m_passed as it is.
        m_lines << message.arg(rec.ffid).arg(traceNo).arg(value);
    }
    void error(const QString &message, const fbRec &rec, int traceNo, qint64 value)
    {
        // Numbers are turned into text so that both overloads share one path that clears m_passed.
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
    // Written out by hand because this message has the trace number as %1 and the FFID as %2,
    // unlike the shared helpers; it still counts as an error.
    if (fires(OryxHeaderRules::FfidNotPositive, rec)) {
        m_lines << QObject::tr("Error: trace no. %1, the FFID[ = %2 ] is  not correct.")
                       .arg(traceNo)
                       .arg(rec.ffid);
        m_passed = false;
    }
    if (fires(OryxHeaderRules::ChannelOutOfRange, rec))
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the channel number[ = %3 ] is  not correct."),
              rec, traceNo, rec.channel);
    if (fires(OryxHeaderRules::OffsetTooLarge, rec))
        error(QObject::tr("Error: FFID %1, trace no. %2, the offset[ = %3 ] is not correct."), rec,
              traceNo, rec.offset);
    if (fires(OryxHeaderRules::GroupElevationTooLarge, rec))
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the group elevation[ = %3 ] is not correct."),
              rec, traceNo, rec.g_elev);
    if (fires(OryxHeaderRules::SourceElevationTooLarge, rec))
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the source elevation[ = %3 ] is not correct."),
              rec, traceNo, rec.s_elev);
    if (fires(OryxHeaderRules::DeepWell, rec))
        warning(QObject::tr("Warning: FFID %1, trace no. %2, the well depth[ = %3 ] maybe not "
                            "correct."),
                rec, traceNo, rec.s_depth);
    if (fires(OryxHeaderRules::NegativeDepth, rec))
        error(QObject::tr("Error: FFID %1, trace no. %2, the well depth[ = %3 ] is not correct."),
              rec, traceNo, rec.s_depth);
    // Both coordinate warnings add the four coordinates on lines of their own beneath the warning.
    if (fires(OryxHeaderRules::NegativeCoordinates, rec)) {
        m_lines << QObject::tr("Warning: FFID %1, trace no. %2, there are negative coordinates!")
                       .arg(rec.ffid)
                       .arg(traceNo);
        coordinates(rec);
    }
    if (fires(OryxHeaderRules::LargeCoordinates, rec)) {
        m_lines << QObject::tr("Warning: FFID %1, trace no. %2, the coordinates may be wrong!")
                       .arg(rec.ffid)
                       .arg(traceNo);
        coordinates(rec);
    }
    if (fires(OryxHeaderRules::SourceLineStation, rec)) {
        m_lines << QObject::tr(
                       "Error: FFID %1, trace no. %2, the source line number or station number "
                       "is not correct.")
                       .arg(rec.ffid)
                       .arg(traceNo)
                << QObject::tr("   source line = %1").arg(rec.s_line)
                << QObject::tr("source station = %1").arg(rec.s_stat);
        m_passed = false;
    }
    if (fires(OryxHeaderRules::GroupLineStation, rec)) {
        m_lines << QObject::tr(
                       "Error: FFID %1, trace no. %2, the group line number or station number "
                       "is not correct.")
                       .arg(rec.ffid)
                       .arg(traceNo)
                << QObject::tr("    group line = %1").arg(rec.g_line)
                << QObject::tr(" group station = %1").arg(rec.g_stat);
        m_passed = false;
    }
    // The line pairs the header offset with the distance OryxHeaderRules::coordinateDistance works
    // out from the coordinates.
    if (fires(OryxHeaderRules::OffsetAgainstCoordinates, rec)) {
        m_lines << QObject::tr("Error: FFID %1, trace no. %2, the offset is not correct.")
                       .arg(rec.ffid)
                       .arg(traceNo)
                << QObject::tr("In the header = %1 m, calculated from coordinates = %2 m")
                       .arg(rec.offset)
                       .arg(OryxHeaderRules::coordinateDistance(rec));
        m_passed = false;
    }
}

void ShotCheck::againstFirst(const fbRec &first, const fbRec &rec, int traceNo)
{
    // Only source fields are compared against the first trace; receiver fields are expected to
    // vary along a shot.
    if (differs(OryxHeaderRules::SourceElevation, first, rec))
        error(
            QObject::tr("Error: FFID %1, trace no. %2, the source elevation[ = %3 ] may be wrong."),
            rec, traceNo, rec.s_elev);
    if (differs(OryxHeaderRules::SourceDepth, first, rec))
        error(QObject::tr("Error: FFID %1, trace no. %2, the well depth[ = %3 ] may be wrong."),
              rec, traceNo, rec.s_depth);
    if (differs(OryxHeaderRules::SourceX, first, rec))
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the source x coordinate[ = %3 ] may be wrong."),
              rec, traceNo, fixed2(rec.source_x));
    if (differs(OryxHeaderRules::SourceY, first, rec))
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the source y coordinate[ = %3 ] may be wrong."),
              rec, traceNo, fixed2(rec.source_y));
    if (differs(OryxHeaderRules::SourceLine, first, rec))
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the source line number[ = %3 ] may be wrong."),
              rec, traceNo, rec.s_line);
    if (differs(OryxHeaderRules::SourceStation, first, rec))
        error(QObject::tr(
                  "Error: FFID %1, trace no. %2, the source station number[ = %3 ] may be wrong."),
              rec, traceNo, rec.s_stat);
}

} // namespace

bool OryxSegy::checkOneShotHeader(const QVector<ffidIndex> &runs, int run, QStringList *out)
{
    // Bad arguments count as a pass with nothing appended.
    if (!out || run < 0 || run >= runs.size())
        return true;
    const ffidIndex &shot = runs.at(run);
    // hasTrace on the last trace makes sure the whole run is inside the file; a run reaching past
    // the end is skipped as passed, without raising readFailed.
    if (shot.first < 0 || shot.last < shot.first || !d->hasTrace(shot.last))
        return true;
    const qint64 count = qint64(shot.last) - shot.first + 1;
    // Only this run's traces are mapped, starting at the file offset of its first trace.
    const OryxFileMapping mapped(d->file, d->traceOffset(shot.first), count * d->trBytes);
    if (!mapped.data()) {
        d->readFailed = true;
        return true;
    }
    QVector<fbRec> records;
    records.reserve(int(count));
    // Headers are copied out before intact() is checked, so bytes that changed under the mapping
    // are thrown away before any line is produced.
    for (qint64 i = 0; i < count; ++i)
        records.append(d->hdrDef.fbRecord(mapped.data() + i * d->trBytes));
    if (!mapped.intact()) {
        d->readFailed = true;
        return true;
    }

    // Lines are gathered locally and appended to out in one step once both passes are done.
    QStringList lines;
    ShotCheck check(lines);
    // Trace numbers in messages are 1-based within the run, not file trace numbers.
    for (int i = 0; i < records.size(); ++i)
        check.firstPass(records.at(i), i + 1);
    // Starts at 1 because comparing the first trace with itself can find no difference.
    for (int i = 1; i < records.size(); ++i)
        check.againstFirst(records.first(), records.at(i), i + 1);
    out->append(lines);
    return check.passed();
}

void OryxSegy::clean2ByteHeader(int trace, int position)
{
    // A trace outside the file is ignored; otherwise the word at position is written as 2 bytes of
    // zero.
    if (d->hasTrace(trace))
        d->writeTraceWord(trace, position, 2, 0);
}

void OryxSegy::clean4ByteHeader(int trace, int position)
{
    if (d->hasTrace(trace))
        d->writeTraceWord(trace, position, 4, 0);
}
