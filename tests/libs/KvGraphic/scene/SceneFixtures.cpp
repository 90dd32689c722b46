/*
 * Builds index-file bytes by hand, writes and reads whole files, and picks single little-endian
 * words out of the bytes of a first-break file.
 */
#include "SceneFixtures.h"

#include "KvLittleEndian.h"

#include <QFile>

#include <cstring>

QByteArray indexBytes(const QVector<int> &traceNumbers)
{
    QByteArray bytes;
    for (int i = 0; i < traceNumbers.size(); ++i) {
        // Each entry is four 4-byte words; with traceNumbers {5, 3} the second entry is 100, 2,
        // 10, 3.
        KvLittleEndian::append(bytes, 4, 100 + i / 10);
        KvLittleEndian::append(bytes, 4, 1 + i % 10);
        KvLittleEndian::append(bytes, 4, 10 * i);
        KvLittleEndian::append(bytes, 4, traceNumbers.at(i));
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure, as does a failed open.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

float storedTime(const QByteArray &file, int index)
{
    // Record 2's time word lies at 16 + 168 + 60 = 244; memcpy reinterprets its 32 bits as a
    // float.
    const quint32 bits = quint32(KvLittleEndian::get(file, 16 + 84 * index + 60, 4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

qint32 storedStatus(const QByteArray &file, int index)
{
    return qint32(KvLittleEndian::get(file, 16 + 84 * index + 64, 4));
}
