/*
 * Builds the station map's input files in memory, for use by the map's tests. A geometry file here
 * is little-endian: two counts, then 36-byte source records and 28-byte group records. A KvYdfFile
 * version holds the same positions, and a small helper writes the bytes to disk.
 */
#include "StationPlotFixture.h"

#include "KvLittleEndian.h"

#include <QFile>

namespace StationPlotFixture {

QByteArray geometryBytes(const Points &sources, const Points &groups)
{
    // Zero-filled, so any field not set below reads as zero; one source and one group give 8 + 36
    // + 28 = 72 bytes.
    QByteArray bytes(8 + 36 * sources.size() + 28 * groups.size(), '\0');
    KvLittleEndian::put(bytes, 0, 4, sources.size());
    KvLittleEndian::put(bytes, 4, 4, groups.size());
    for (int i = 0; i < sources.size(); ++i) {
        const int at = 8 + 36 * i;
        // A source holds its FFID at offset 0 and x, y as floats at 12 and 16; a group holds x, y
        // at 8 and 12.
        KvLittleEndian::put(bytes, at, 4, 100 + i);
        KvLittleEndian::putFloat(bytes, at + 12, float(sources.at(i).x()));
        KvLittleEndian::putFloat(bytes, at + 16, float(sources.at(i).y()));
    }
    for (int i = 0; i < groups.size(); ++i) {
        const int at = 8 + 36 * sources.size() + 28 * i;
        KvLittleEndian::putFloat(bytes, at + 8, float(groups.at(i).x()));
        KvLittleEndian::putFloat(bytes, at + 12, float(groups.at(i).y()));
    }
    return bytes;
}

KvYdfFile ydfOf(const Points &sources, const Points &groups)
{
    KvYdfFile ydf;
    for (const QPointF &p : sources) {
        KvYdfFile::Source source;
        source.source_x = float(p.x());
        source.source_y = float(p.y());
        ydf.sourceTable.append(source);
    }
    for (const QPointF &p : groups) {
        KvYdfFile::Group group;
        group.group_x = float(p.x());
        group.group_y = float(p.y());
        ydf.groupTable.append(group);
    }
    return ydf;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opens, truncated, and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace StationPlotFixture
