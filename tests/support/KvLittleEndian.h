#ifndef KVLITTLEENDIAN_H
#define KVLITTLEENDIAN_H

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

//! Hand-written little-endian packing for fixtures of the system's own files, independent of
//! the code under test.
namespace KvLittleEndian {

//! Stores the low `bytes` bytes (1 to 8) of value at `at`, least significant byte first.
inline void put(QByteArray &buffer, int at, int bytes, qint64 value)
{
    for (int i = 0; i < bytes; ++i) {
        buffer[at + i] = char(value & 0xff);
        value >>= 8;
    }
}

//! IEEE single-precision bits of a value.
inline quint32 floatBits(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline void putFloat(QByteArray &buffer, int at, float value)
{
    put(buffer, at, 4, floatBits(value));
}

//! Appends the low `bytes` bytes of value.
inline void append(QByteArray &buffer, int bytes, qint64 value)
{
    const int at = buffer.size();
    buffer.resize(at + bytes);
    put(buffer, at, bytes, value);
}

inline void appendFloat(QByteArray &buffer, float value)
{
    append(buffer, 4, floatBits(value));
}

//! Reads `bytes` bytes (1 to 8) at `at` as a signed little-endian number.
inline qint64 get(const QByteArray &buffer, int at, int bytes)
{
    quint64 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(buffer.at(at + i));
    const int unused = 64 - 8 * bytes;
    return unused > 0 ? qint64(value << unused) >> unused : qint64(value);
}

} // namespace KvLittleEndian

#endif
