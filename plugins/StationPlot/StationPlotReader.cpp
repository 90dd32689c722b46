#include "StationPlotReader.h"

#include "OryxData.h"

#include <QFile>
#include <QtEndian>

#include <limits>

namespace {

constexpr int CountBytes = 8;
// Counts that would need this many times the file's own size are not a file cut short but a
// damaged one: no window allocates them.
constexpr qint64 MaxRecordsOverSize = 16;
// A Qt 5 vector holds less than 2^31 bytes; beyond this a table would throw, not load.
constexpr qint64 MaxTableBytes = std::numeric_limits<int>::max() / 2;

} // namespace

StationPlotReader::Result StationPlotReader::read(const QString &path, QVector<sgeo> &sources,
                                                  QVector<rgeo> &groups)
{
    sources.clear();
    groups.clear();
    if (path.endsWith(QLatin1String(".geo"), Qt::CaseSensitive))
        return readGeoFile(path, sources, groups);
    return readYdfFile(path, sources, groups);
}

StationPlotReader::Result StationPlotReader::readGeoFile(const QString &path,
                                                         QVector<sgeo> &sources,
                                                         QVector<rgeo> &groups)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::NotOpened;
    char counts[CountBytes] = {};
    file.read(counts, CountBytes);
    const qint32 sourceCount = qFromLittleEndian<qint32>(counts);
    const qint32 groupCount = qFromLittleEndian<qint32>(counts + 4);
    const qint64 sourceBytes = qint64(sourceCount) * qint64(sizeof(sgeo));
    const qint64 groupBytes = qint64(groupCount) * qint64(sizeof(rgeo));
    if (sourceCount < 0 || groupCount < 0
        || sourceBytes + groupBytes > MaxRecordsOverSize * file.size()
        || sourceBytes > MaxTableBytes || groupBytes > MaxTableBytes)
        return Result::Incomplete;
    sources.fill(sgeo(), sourceCount);
    groups.fill(rgeo(), groupCount);
    // A file cut short leaves its missing records zero.
    file.read(reinterpret_cast<char *>(sources.data()), sourceBytes);
    file.read(reinterpret_cast<char *>(groups.data()), groupBytes);
    return Result::Read;
}

StationPlotReader::Result StationPlotReader::readYdfFile(const QString &path,
                                                         QVector<sgeo> &sources,
                                                         QVector<rgeo> &groups)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::NotOpened;
    OryxData ydf(&file);
    if (!ydf.isValid())
        return Result::Incomplete;
    ydf.getAllSouGeo(sources);
    ydf.getAllGrpGeo(groups);
    return Result::Read;
}
