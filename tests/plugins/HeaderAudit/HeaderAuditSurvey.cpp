/*
 * Builds surveys of traces for the header audit tests, along with the report lines each survey
 * should produce. clean lays out shots times channels traces with regular geometry, and the other
 * builders overwrite chosen header words of a clean survey. checks, redundant and bad then
 * assemble the expected report text.
 */
#include "HeaderAuditSurvey.h"

#include <cmath>

KvSegyFile HeaderAuditSurvey::clean(int shots, int channels, bool inMetres)
{
    // Coordinates are stored either in whole metres or in tenths, matching the scalar of 1 or -10
    // set below; 1050 m is stored as 1050 or as 10500.
    const auto word = [inMetres](double metres) {
        return inMetres ? qint32(std::llround(metres)) : tenths(metres);
    };
    KvSegyFile survey;
    survey.format = 5;
    for (int s = 0; s < shots; ++s) {
        // Shot s sits at x = 1000 + 100 s and channel c lies 25 (c + 1) m further along, so shot
        // 0, channel 2 is at 1050 m with offset 50.
        const double sourceX = 1000 + 100 * s;
        for (int c = 0; c < channels; ++c) {
            KvSegyTrace trace;
            trace.ffid(101 + s).channel(c + 1).offset(25 * (c + 1)).elevations(300, 310, 5);
            trace.scalar(inMetres ? 1 : -10).source(word(sourceX), word(2000));
            trace.group(word(sourceX + 25 * (c + 1)), word(2000));
            trace.sourceLineStation(1, 10 + s).groupLineStation(2, 100 + c);
            trace.withSamples({0.5, -0.5, 0.25, 0});
            survey.traces.append(trace);
        }
    }
    return survey;
}

qint32 HeaderAuditSurvey::tenths(double metres)
{
    return qint32(std::llround(metres * 10));
}

void HeaderAuditSurvey::set(KvSegyFile &survey, int trace, int position, qint64 value)
{
    survey.traces[trace].set(position, 4, value);
}

void HeaderAuditSurvey::setAll(KvSegyFile &survey, int position, qint64 value)
{
    for (KvSegyTrace &trace : survey.traces)
        trace.set(position, 4, value);
}

KvSegyFile HeaderAuditSurvey::sameReceiver(int channels)
{
    KvSegyFile survey = clean(1, channels);
    // Giving every trace group station 100 puts all channels on one receiver, which the audit
    // reports as redundant traces.
    setAll(survey, KvSegyTrace::GroupStation, 100);
    return survey;
}

KvSegyFile HeaderAuditSurvey::badTraces(int channels)
{
    KvSegyFile survey = clean(1, channels);
    setAll(survey, KvSegyTrace::Channel, 0);
    // The -10 m values are written through tenths, so they read as -10 m only with the -10 scalar
    // of the tenths layout.
    setAll(survey, KvSegyTrace::SourceY, tenths(-10));
    setAll(survey, KvSegyTrace::GroupY, tenths(-10));
    setAll(survey, KvSegyTrace::SourceLine, 0);
    return survey;
}

QStringList HeaderAuditSurvey::checks(const QStringList &shots, const QStringList &traces,
                                      const QStringList &header)
{
    // The order of the sections and the blank lines between them must match the report exactly.
    return shots + QStringList{"", "Check for trace redundancy, please wait ..."} + traces
           + QStringList{"", "Check trace header, please wait ..."} + header;
}

QStringList HeaderAuditSurvey::redundant(int first, int last)
{
    QStringList lines;
    for (int t = first; t <= last; ++t)
        lines << QStringLiteral("FFID: 101, segy trace no.%1 is redundant!").arg(t);
    return lines;
}

QStringList HeaderAuditSurvey::bad(int first, int last)
{
    QStringList lines;
    for (int t = first; t <= last; ++t) {
        // Trace t of shot 0 is channel t, so its group x is 1000 + 25 t; trace 2 reports " Group_X
        // = 1050.00".
        const QString at = QStringLiteral("FFID 101, trace no. %1, ").arg(t);
        // The text must match the report character for character, including the double blank in
        // "is  not correct".
        lines << "Error: " + at + "the channel number[ = 0 ] is  not correct."
              << "Warning: " + at + "there are negative coordinates!"
              << QStringLiteral(" Group_X = %1.00").arg(1000 + 25 * t) << " Group_Y = -10.00"
              << "Source_X = 1000.00"
              << "Source_Y = -10.00"
              << "Error: " + at + "the source line number or station number is not correct."
              << "   source line = 0"
              << "source station = 10";
    }
    return lines;
}
