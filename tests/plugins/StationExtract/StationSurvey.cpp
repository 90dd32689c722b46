/*
 * Builds the fixed survey that the StationExtract tests write as SEG-Y and check against. twoLines
 * fills the receivers and shots, and segy turns each shot's list of recorded receivers, in order,
 * into one trace per entry. traceCount and offset give the trace total and offset values that the
 * tests work out for themselves.
 */
#include "StationSurvey.h"

#include <cmath>

StationSurvey StationSurvey::twoLines()
{
    StationSurvey survey;
    for (const qint32 line : {8, 9}) {
        for (qint32 station = 201; station <= 210; ++station) {
            // Station 201 sits at x 4000.5, and each station adds 25 m, so 8/205 is at 4100.5. The
            // half metre makes scaled values (41005 dm) differ from rounded whole metres (lround
            // gives 4101).
            const double x = 4000.0 + 25.0 * (station - 201) + 0.5;
            const double y = line == 8 ? 6000.0 : 6200.0;
            // For 8/205 the elevation is 310 + 205 % 7 + 8 = 310 + 2 + 8 = 320.
            survey.receivers.append({line, station, x, y, 310 + station % 7 + line});
        }
    }
    QVector<int> order;
    for (int i = survey.receivers.size() - 1; i >= 0; --i)
        order.append(i);
    const qint32 ffids[] = {11, 12, 13, 12};
    for (int k = 0; k < 4; ++k) {
        // Shot k has station 101 + k, x 4012.5 + 50k, elevation 300 + k and depth 4 + k, and all
        // shots share the reversed order.
        Shot shot{ffids[k], 101 + k, 4012.5 + 50.0 * k, 6100.0, 300 + k, 4 + k, order};
        survey.shots.append(shot);
    }
    // Receiver 8/205 (index 4) recorded twice by shot 13.
    survey.shots[2].recorded.append(4);
    return survey;
}

qint32 StationSurvey::offset(const Shot &shot, const Receiver &receiver)
{
    // For shot 11 and 9/210 the distance is hypot(213, 100) ≈ 235.3, which rounds to 235.
    return qint32(std::lround(std::hypot(shot.x - receiver.x, shot.y - receiver.y)));
}

int StationSurvey::traceCount() const
{
    int count = 0;
    for (const Shot &shot : shots)
        count += shot.recorded.size();
    return count;
}

KvSegyFile StationSurvey::segy(bool scaled) const
{
    const double factor = scaled ? 10.0 : 1.0;
    KvSegyFile file;
    file.format = 1;
    for (const Shot &shot : shots) {
        // Channels restart at 1 for each shot and count list entries, so shot 13's repeated
        // receiver gets its own channel, 21.
        int channel = 0;
        for (const int r : shot.recorded) {
            const Receiver &receiver = receivers.at(r);
            KvSegyTrace trace;
            trace.ffid(shot.ffid).channel(++channel).offset(offset(shot, receiver));
            trace.elevations(receiver.elevation, shot.elevation, shot.depth);
            if (scaled)
                trace.scalar(Scalar);
            trace.source(qint32(std::lround(shot.x * factor)),
                         qint32(std::lround(shot.y * factor)));
            trace.group(qint32(std::lround(receiver.x * factor)),
                        qint32(std::lround(receiver.y * factor)));
            trace.sourceLineStation(SourceLine, shot.station);
            trace.groupLineStation(receiver.line, receiver.station);
            trace.withSamples(QVector<double>(50, 0.0));
            file.traces.append(trace);
        }
    }
    return file;
}
