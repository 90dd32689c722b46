/*
 * Builds a synthetic survey's traces on demand from its layout fields and recorded edits, with
 * nothing cached, so every query recomputes the layout. receiversOf() lays out a shot's channels,
 * then applies receiver edits and then limits. segy() walks shots and channels in order, keeping a
 * running file-trace number that makeTrace() uses for mutes and noise, and then appends the word
 * edits. index() reads the final header words back out of segy(). Edits are kept in call order:
 * for a repeat the last call wins, and for mutes the longest time or a full silence wins.
 */
#include "KvSurvey.h"

#include "KvLittleEndian.h"
#include "KvShotGather.h"

#include <QFile>

#include <cmath>

namespace {

constexpr double RickerHz = 25.0;

// The value the file holds for a word: the last one set at its position wins.
qint64 wordValue(const KvSegyTrace &trace, int position, int bytes)
{
    // A word never set at that position and size reads as 0.
    qint64 value = 0;
    for (const KvSegyTrace::Word &word : trace.words) {
        if (word.position == position && word.bytes == bytes)
            value = word.value;
    }
    // The value is cut to the word's width and sign-extended: for 2 bytes, 40000 stays 40000 after
    // masking, is at least 32768, and so reads as 40000 - 65536 = -25536.
    const int bits = 8 * bytes;
    const qint64 mask = (qint64(1) << bits) - 1;
    value &= mask;
    return value >= (qint64(1) << (bits - 1)) ? value - (mask + 1) : value;
}

} // namespace

KvSurvey &KvSurvey::repeatShot(int shot, int ofShot)
{
    m_repeats.append({shot, ofShot});
    return *this;
}

KvSurvey &KvSurvey::repeatReceiver(int shot, int channel, int ofChannel)
{
    m_receiverEdits.append(ReceiverEdit{shot, channel, ofChannel});
    return *this;
}

KvSurvey &KvSurvey::limitTraces(int shot, int count)
{
    m_limits.append({shot, count});
    return *this;
}

KvSurvey &KvSurvey::mute(int trace, double ms)
{
    m_mutes.append({trace, ms});
    return *this;
}

KvSurvey &KvSurvey::setWord(int trace, int position, int bytes, qint64 value)
{
    m_words.append(WordEdit{trace, KvSegyTrace::Word{position, bytes, value}});
    return *this;
}

int KvSurvey::shotStation(int shot) const
{
    // A repeated shot takes ofShot's station, and later calls win; the lookup is not chained, so a
    // repeat recorded for ofShot itself is ignored.
    int origin = shot;
    for (const auto &repeat : m_repeats) {
        if (repeat.first == shot)
            origin = repeat.second;
    }
    return firstShotStation + origin * shotStep;
}

int KvSurvey::ffid(int shot) const
{
    int origin = shot;
    for (const auto &repeat : m_repeats) {
        if (repeat.first == shot)
            origin = repeat.second;
    }
    return firstFfid + origin;
}

QVector<KvSurvey::Receiver> KvSurvey::receiversOf(int shot) const
{
    QVector<Receiver> receivers;
    const int centre = shotStation(shot);
    for (int line = 1; line <= receiverLines; ++line) {
        // Stations are clamped to 1 ... stations: with spread 20, a shot at station 25 records
        // stations 5 ... 45 (41 channels a line), while one at station 10 records only 1 ... 30.
        for (int station = qMax(1, centre - spread); station <= qMin(stations, centre + spread);
             ++station)
            receivers.append({line, station});
    }
    for (const ReceiverEdit &edit : m_receiverEdits) {
        // Channels are checked against the unlimited layout and applied in call order, so an
        // out-of-range edit is dropped and a later edit can copy an already edited channel.
        if (edit.shot == shot && edit.channel >= 1 && edit.channel <= receivers.size()
            && edit.ofChannel >= 1 && edit.ofChannel <= receivers.size())
            receivers[edit.channel - 1] = receivers.at(edit.ofChannel - 1);
    }
    for (const auto &limit : m_limits) {
        // A limit only shrinks: a count at or above the channel count does nothing, and a negative
        // count leaves no channels.
        if (limit.first == shot && limit.second < receivers.size())
            receivers.resize(qMax(0, limit.second));
    }
    return receivers;
}

int KvSurvey::tracesOf(int shot) const
{
    return receiversOf(shot).size();
}

int KvSurvey::firstTrace(int shot) const
{
    int first = 0;
    // Sums the channel counts of every earlier shot, laying out each of them again; shot 0 starts
    // at trace 0.
    for (int s = 0; s < shot; ++s)
        first += tracesOf(s);
    return first;
}

int KvSurvey::traceCount() const
{
    // The first trace after the last shot is the total number of traces.
    return firstTrace(shots);
}

double KvSurvey::arrival(double offset) const
{
    return law ? law(offset) : 20.0 + offset / 2.0;
}

double KvSurvey::earlyArrival(double offset) const
{
    return earlyLaw ? earlyLaw(offset) : -1.0;
}

double KvSurvey::scale() const
{
    if (amplitude != 0)
        return amplitude;
    switch (format) {
    case 8:
        return 100.0;
    case 3:
        return 10000.0;
    default:
        return 1.0;
    }
}

KvSegyTrace KvSurvey::makeTrace(int shot, const Receiver &receiver, int fileTrace) const
{
    const int sourceStation = shotStation(shot);
    const double sx = x0 + (sourceStation - 1) * double(groupInterval);
    const double sy = y0 + double(sourceOffsetY);
    const double gx = x0 + (receiver.station - 1) * double(groupInterval);
    const double gy = y0 + (receiver.line - 1) * double(lineSpacing);
    const double distance = std::hypot(gx - sx, gy - sy);
    // The sign follows x alone, so a receiver straight across from the source on another line gets
    // a positive offset; 25 m along and 200 m across gives hypot 201.56, rounded to 202.
    const qint32 offset = qint32(std::lround(distance)) * (gx < sx ? -1 : 1);
    const auto relieved = [&](int station) {
        // With relief 6 the term (station * 7) % 13 lies in 0 ... 12, so elevations run from 6
        // below to 6 above the base; relief 0 keeps them all equal.
        return relief == 0 ? elevation : elevation + (station * 7) % (2 * relief + 1) - relief;
    };

    KvSegyTrace trace;
    trace.ffid(ffid(shot)).offset(offset);
    trace.elevations(relieved(receiver.station + 3 * receiver.line), relieved(sourceStation),
                     sourceDepth);
    if (coordinates) {
        trace.source(qint32(sx), qint32(sy));
        trace.group(qint32(gx), qint32(gy));
    } else {
        trace.source(0, 0);
        trace.group(0, 0);
    }
    trace.sourceLineStation(sourceLine, sourceStation);
    trace.groupLineStation(receiver.line, receiver.station);

    // Mutes are keyed by 0-based file trace: any negative entry silences the whole trace, and
    // otherwise the longest mute time applies.
    double muteMs = 0;
    bool silent = false;
    for (const auto &m : m_mutes) {
        if (m.first != fileTrace)
            continue;
        if (m.second < 0)
            silent = true;
        else
            muteMs = qMax(muteMs, m.second);
    }
    // The laws take the absolute offset, so both sides of the split spread get the same arrival
    // times.
    const double first = arrival(std::fabs(double(offset)));
    const double early = earlyArrival(std::fabs(double(offset)));
    const double hz = frequency ? frequency(shot) : RickerHz;
    const double factor = scale();
    trace.samples.resize(samples);
    for (int j = 0; j < samples; ++j) {
        const double t = j * intervalUs / 1000.0;
        // With 1000 us and a 50 ms mute, samples 0 ... 49 are skipped, because t equals j in ms
        // here.
        if (silent || j < leadingZeros || t < muteMs)
            continue;
        double value = KvShotGather::ricker(hz, t - first)
                       + noise * KvShotGather::noise(fileTrace, j);
        if (earlyLaw)
            value += earlyAmplitude * KvShotGather::ricker(hz, t - early);
        // The scale multiplies the noise and the early arrival as well, so their ratios to the
        // peak are the same in every format.
        trace.samples[j] = factor * value;
    }
    return trace;
}

KvSegyFile KvSurvey::segy() const
{
    KvSegyFile file;
    file.format = format;
    file.interval = intervalUs;
    file.samplesPerTrace = samples;
    // The running count spans all shots, so mutes and noise use the same numbering as trace().
    int fileTrace = 0;
    for (int shot = 0; shot < shots; ++shot) {
        const QVector<Receiver> receivers = receiversOf(shot);
        for (int c = 0; c < receivers.size(); ++c) {
            KvSegyTrace trace = makeTrace(shot, receivers.at(c), fileTrace);
            trace.channel(c + 1);
            file.traces.append(trace);
            ++fileTrace;
        }
    }
    // Word edits are appended after the layout's words, so wordValue() reads them over a layout
    // word of the same position and size; a trace outside the file is ignored.
    for (const WordEdit &edit : m_words) {
        if (edit.trace >= 0 && edit.trace < file.traces.size())
            file.traces[edit.trace].words.append(edit.word);
    }
    return file;
}

bool KvSurvey::write(const QString &path) const
{
    return segy().write(path);
}

QByteArray KvSurvey::index() const
{
    const KvSegyFile file = segy();
    QByteArray bytes;
    for (int i = 0; i < file.traces.size(); ++i) {
        const KvSegyTrace &trace = file.traces.at(i);
        KvLittleEndian::append(bytes, 4, wordValue(trace, KvSegyTrace::Ffid, 4));
        KvLittleEndian::append(bytes, 4, wordValue(trace, KvSegyTrace::Channel, 4));
        KvLittleEndian::append(bytes, 4, wordValue(trace, KvSegyTrace::Offset, 4));
        // The trace number is always i + 1, while FFID, channel and offset come from the words, so
        // word edits show up in the index.
        KvLittleEndian::append(bytes, 4, i + 1);
    }
    return bytes;
}
