/*
 * Builds a Y3D volume in memory: a header of sixteen int32, then one coordinate record per trace,
 * then the samples in the chosen order. Unset header counts take the volume's shape, so a test can
 * write counts that disagree with the data.
 */
#include "KvY3DFile.h"

#include "KvLittleEndian.h"

#include <QFile>

#include <cmath>

using KvLittleEndian::append;
using KvLittleEndian::appendFloat;

KvY3DFile KvY3DFile::regular(int inl, int xl, int n)
{
    KvY3DFile file;
    file.volume.resize(inl);
    for (int i = 0; i < inl; ++i) {
        file.volume[i].resize(xl);
        for (int j = 0; j < xl; ++j) {
            for (int s = 0; s < n; ++s)
                file.volume[i][j].append(float((100 * i + 10 * j + s) * (s % 2 ? -1 : 1)));
        }
    }
    return file;
}

int KvY3DFile::sampleBytes() const
{
    // Code 5 gives 4-byte floats, code 3 gives 2 bytes, and any other code 1 byte.
    return sampleCode == 5 ? 4 : sampleCode == 3 ? 2 : 1;
}

int KvY3DFile::traceCount() const
{
    // Takes the first inline's crossline count for every inline: 3 inlines of 4 crosslines give 12
    // traces.
    return volume.isEmpty() ? 0 : volume.size() * volume.first().size();
}

QVector<KvY3DFile::Coor> KvY3DFile::coordinateTable() const
{
    if (!coordinates.isEmpty())
        return coordinates;
    QVector<Coor> table;
    // Default record t is (t, 100 t + 0.5, -t); trace 2 gives (2, 200.5, -2).
    for (int t = 0; t < traceCount(); ++t)
        table.append({t, 100.0f * t + 0.5f, -float(t)});
    return table;
}

QByteArray KvY3DFile::bytes() const
{
    const int inl = volume.size();
    const int xl = inl ? volume.first().size() : 0;
    const int n = xl ? volume.first().first().size() : 0;
    QByteArray out;
    for (qint32 v : {tag, xlineSpacing, inlineSpacing, sampleInterval, inlines.value_or(inl),
                     xlines.value_or(xl), samples.value_or(n), sampleOrder, extra1, sampleCode,
                     extra2, firstFfid, ffidStep, firstChannel, channelStep, reserved})
        append(out, 4, v);
    for (const Coor &c : coordinateTable()) {
        append(out, 4, c.index);
        appendFloat(out, c.x);
        appendFloat(out, c.y);
    }
    auto sample = [&](int i, int j, int s) {
        const float v = volume[i][j][s];
        if (sampleCode == 5)
            appendFloat(out, v);
        else
            append(out, sampleBytes(), qint64(std::lround(v)));
    };
    // Orders 0 and 1 keep each trace's samples together; any other value writes sample s of every
    // trace before sample s + 1.
    if (sampleOrder == 0) {
        for (int i = 0; i < inl; ++i)
            for (int j = 0; j < xl; ++j)
                for (int s = 0; s < n; ++s)
                    sample(i, j, s);
    } else if (sampleOrder == 1) {
        for (int j = 0; j < xl; ++j)
            for (int i = 0; i < inl; ++i)
                for (int s = 0; s < n; ++s)
                    sample(i, j, s);
    } else {
        for (int s = 0; s < n; ++s)
            for (int i = 0; i < inl; ++i)
                for (int j = 0; j < xl; ++j)
                    sample(i, j, s);
    }
    return out;
}

bool KvY3DFile::write(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = bytes();
    // A short write counts as failure.
    return file.write(data) == data.size();
}
