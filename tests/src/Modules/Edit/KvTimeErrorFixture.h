#ifndef KVTIMEERRORFIXTURE_H
#define KVTIMEERRORFIXTURE_H

#include "KvFbFile.h"

#include <QByteArray>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cmath>

//! First-break files for the time-error tests, and the tests' own reading of them: every
//! value is taken from the 84-byte records by hand, not through the code under test.
namespace KvTimeErrorFixture {

//! A record of status \a status, first-break time \a t and model time \a m (the float at 68).
inline KvFbRecord record(qint32 status, float t, float m)
{
    KvFbRecord r;
    r.status = status;
    r.fb_time = t;
    r.setFloat(68, m);
    return r;
}

inline int wholeRecords(const QByteArray &bytes)
{
    return bytes.size() < 16 ? 0 : (bytes.size() - 16) / 84;
}

inline const char *recordAt(const QByteArray &bytes, int i)
{
    return bytes.constData() + 16 + 84 * i;
}

inline qint32 statusAt(const QByteArray &bytes, int i)
{
    return qFromLittleEndian<qint32>(recordAt(bytes, i) + 64);
}

inline float errorAt(const QByteArray &bytes, int i)
{
    const float t = qFromLittleEndian<float>(recordAt(bytes, i) + 60);
    const float m = qFromLittleEndian<float>(recordAt(bytes, i) + 68);
    return std::fabs(t - m);
}

//! The finite time errors of the first \a count whole records whose status is below 4,
//! sorted.
inline QVector<float> sortedErrors(const QByteArray &bytes, int count = -1)
{
    const int n = count < 0 ? wholeRecords(bytes) : qMin(count, wholeRecords(bytes));
    QVector<float> errors;
    for (int i = 0; i < n; ++i) {
        if (statusAt(bytes, i) < 4 && std::isfinite(errorAt(bytes, i)))
            errors.append(errorAt(bytes, i));
    }
    std::sort(errors.begin(), errors.end());
    return errors;
}

//! \a bytes with the status of record \a i replaced.
inline void putStatus(QByteArray &bytes, int i, qint32 status)
{
    qToLittleEndian<qint32>(status, bytes.data() + 16 + 84 * i + 64);
}

//! The statuses of the whole records.
inline QVector<qint32> statuses(const QByteArray &bytes)
{
    QVector<qint32> out;
    for (int i = 0; i < wholeRecords(bytes); ++i)
        out.append(statusAt(bytes, i));
    return out;
}

} // namespace KvTimeErrorFixture

#endif
