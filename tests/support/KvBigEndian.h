#ifndef KVBIGENDIAN_H
#define KVBIGENDIAN_H

#include <QByteArray>
#include <QtGlobal>

//! Hand-written big-endian packing for test fixtures, independent of the code under test.
namespace KvBigEndian {

//! Stores the low `bytes` bytes (1 to 8) of value at `at`, most significant byte first.
inline void put(QByteArray &buffer, int at, int bytes, qint64 value)
{
    for (int i = bytes - 1; i >= 0; --i) {
        buffer[at + i] = char(value & 0xff);
        value >>= 8;
    }
}

//! The low `bytes` bytes of value, most significant first.
inline QByteArray bytes(int bytes, qint64 value)
{
    QByteArray out(bytes, '\0');
    put(out, 0, bytes, value);
    return out;
}

//! Reads `bytes` bytes (1 to 8) at `at` as an unsigned big-endian number.
inline quint64 get(const QByteArray &buffer, int at, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | quint8(buffer.at(at + i));
    return value;
}

//! IBM single-precision word of a value, fraction truncated: found with frexp/ldexp on doubles,
//! not by bit manipulation, so that it checks the library's encoder rather than mirroring it.
//! A magnitude below the format's range is 0 (with its sign), one beyond it the largest.
quint32 ibmWord(double value);

//! IEEE single-precision bits of a value.
quint32 ieeeWord(float value);

} // namespace KvBigEndian

#endif
