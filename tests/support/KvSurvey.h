#ifndef KVSURVEY_H
#define KVSURVEY_H

#include "KvSegyFile.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

//! A synthetic land survey as one SEG-Y file: shots along receiver lines, each recorded by a
//! split spread on every line, with a 25 Hz Ricker first arrival on a chosen time-offset law
//! and weaker noise before it. The edits repeat a shot or a receiver, zero or mute a trace,
//! cut a shot short or set any word of one trace, as field data go wrong.
//!
//! Stations are numbered from 1, groupInterval metres apart along x; line k (from 1) lies at
//! y0 + (k - 1) x lineSpacing. Shot s sits on line 1's grid at station firstShotStation +
//! s x shotStep, sourceOffsetY metres off line 1, and records the stations within spread of
//! its own on every line (fewer at the ends of the lines), line by line, in station order;
//! channels count from 1 in that order; a shot whose spread lies past the lines records no
//! trace. Header offsets are the rounded distances, negative towards lower stations. Traces
//! are numbered 0-based in file order.
struct KvSurvey
{
    int shots = 20;
    int receiverLines = 2;
    int stations = 100;
    int groupInterval = 25;
    int lineSpacing = 200;
    int firstShotStation = 25;
    int shotStep = 2;
    int spread = 20;
    int sourceOffsetY = 0;
    int x0 = 500000;
    int y0 = 4000000;
    //! False: all four coordinate words 0 (offsets are still those of the layout).
    bool coordinates = true;
    int firstFfid = 1;
    int sourceLine = 11;

    //! Elevations vary by up to relief metres about elevation; 0: all equal.
    int elevation = 100;
    int relief = 6;
    int sourceDepth = 5;

    //! SEG-Y sample code (1, 3, 5 or 8), interval in microseconds and samples per trace.
    int format = 5;
    int intervalUs = 1000;
    int samples = 800;

    //! The first-arrival time in ms of an absolute offset in metres; empty: 20 ms + offset /
    //! 2 m/ms.
    std::function<double(double)> law;
    //! The frequency in Hz of the Ricker first arrival of a shot (0-based); empty: 25 Hz.
    std::function<double(int)> frequency;
    //! A weak arrival ahead of that one (a direct or head wave), a Ricker of the same
    //! frequency: its time in ms of an absolute offset; empty: none.
    std::function<double(double)> earlyLaw;
    //! The weak arrival's peak, relative to the first arrival's 1.
    double earlyAmplitude = 0.025;
    //! Noise over the whole trace, relative to the arrival's peak of 1.
    double noise = 0.05;
    //! The samples' scale: 0 takes 100 for code 8, 10,000 for code 3 and 1 for floats.
    double amplitude = 0;
    //! Samples before this index are 0 on every trace.
    int leadingZeros = 0;

    // Edits, applied in this order to the layout above.
    //! Shot \a shot is shot again at \a ofShot's place and FFID.
    KvSurvey &repeatShot(int shot, int ofShot);
    //! Trace \a channel (1-based) of \a shot takes the receiver (line, station, position) of
    //! channel \a ofChannel.
    KvSurvey &repeatReceiver(int shot, int channel, int ofChannel);
    //! Shot \a shot keeps only its first \a count traces.
    KvSurvey &limitTraces(int shot, int count);
    //! Samples of trace \a trace below \a ms are 0; the whole trace when \a ms is negative.
    KvSurvey &mute(int trace, double ms = -1);
    KvSurvey &zeroTrace(int trace) { return mute(trace); }
    //! Sets a header word of one trace after the layout's words (1-based position).
    KvSurvey &setWord(int trace, int position, int bytes, qint64 value);

    int traceCount() const;
    int firstTrace(int shot) const;
    int tracesOf(int shot) const;
    //! The 0-based file trace of channel \a channel (1-based) of \a shot.
    int trace(int shot, int channel) const { return firstTrace(shot) + channel - 1; }
    int ffid(int shot) const;
    //! The first arrival in ms of an absolute offset.
    double arrival(double offset) const;
    //! The weak arrival ahead of it in ms of an absolute offset; a negative time without one.
    double earlyArrival(double offset) const;

    KvSegyFile segy() const;
    bool write(const QString &path) const;
    //! The SEG-Y index of segy(): FFID, channel, offset, trace number, little-endian.
    QByteArray index() const;

    struct Receiver
    {
        int line = 0;
        int station = 0;
    };
    //! The receivers of \a shot in channel order, edits included.
    QVector<Receiver> receiversOf(int shot) const;
    //! The station of \a shot on line 1's grid.
    int shotStation(int shot) const;

private:
    struct WordEdit
    {
        int trace;
        KvSegyTrace::Word word;
    };
    struct ReceiverEdit
    {
        int shot;
        int channel;
        int ofChannel;
    };

    double scale() const;
    KvSegyTrace makeTrace(int shot, const Receiver &receiver, int fileTrace) const;

    QVector<QPair<int, int>> m_repeats;
    QVector<ReceiverEdit> m_receiverEdits;
    QVector<QPair<int, int>> m_limits;
    QVector<QPair<int, double>> m_mutes;
    QVector<WordEdit> m_words;
};

#endif
