/*
 * Converts the automatic picking parameters to and from a QDataStream form, lists them as
 * translated labels and values, compares them and hands out their custom event type. Eight ints
 * come first, then the two float thresholds. The constructor, toByteArray, makeKeyValues and
 * operator== all name the ten fields in the same order, and each new field needs to go into all
 * four.
 */
#include "KvPickFBDefine.h"

#include "KvDefineStream.h"

#include <QDataStream>
#include <QEvent>
#include <QObject>

KvPickFBDefine::KvPickFBDefine(const QByteArray &bytes)
{
    QDataStream in(bytes);
    // Both sides set the same stream version, which fixes how the ints and floats are encoded.
    in.setVersion(KvDefineStream::Version);
    in >> polarity >> prol >> qwin >> bwin >> shots >> shot_step >> minoff >> maxoff >> amp_th
        >> snr_th;
}

QByteArray KvPickFBDefine::toByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(KvDefineStream::Version);
    out << polarity << prol << qwin << bwin << shots << shot_step << minoff << maxoff << amp_th
        << snr_th;
    return bytes;
}

QList<QPair<QString, QVariant>> KvPickFBDefine::makeKeyValues() const
{
    // Labels are translated on each call, and each value is wrapped in a QVariant of the field's
    // own type, int or float.
    return {
        {QObject::tr("Picking Polarity"), QVariant(polarity)},
        {QObject::tr("Process Trace Length"), QVariant(prol)},
        {QObject::tr("Quick Search Window"), QVariant(qwin)},
        {QObject::tr("Tuning Search Window"), QVariant(bwin)},
        {QObject::tr("Total Shots"), QVariant(shots)},
        {QObject::tr("Picking Shot Step"), QVariant(shot_step)},
        {QObject::tr("Minimum Offset"), QVariant(minoff)},
        {QObject::tr("Maximum Offset"), QVariant(maxoff)},
        {QObject::tr("Amplitude Threshold"), QVariant(amp_th)},
        {QObject::tr("SNR Threshold"), QVariant(snr_th)},
    };
}

int KvPickFBDefine::eventType()
{
    // Qt returns this hint if it is free and otherwise another unused type, fixed for the process
    // by the static.
    static const int type = QEvent::registerEventType(2004);
    return type;
}

bool KvPickFBDefine::operator==(const KvPickFBDefine &other) const
{
    return polarity == other.polarity && prol == other.prol && qwin == other.qwin
           && bwin == other.bwin && shots == other.shots && shot_step == other.shot_step
           && minoff == other.minoff && maxoff == other.maxoff && amp_th == other.amp_th
           && snr_th == other.snr_th;
}
