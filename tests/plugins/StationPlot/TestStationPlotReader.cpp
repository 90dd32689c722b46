/*
 * Checks StationPlotReader::read on files written into a temporary folder. Each data row gives the
 * file name, its bytes, the expected Result, and the source and group points expected back.
 * Geometry bytes come from the fixture's geometryBytes and YDF bytes from ydfBytes; withWord
 * overwrites one 32-bit word to fake a damaged count. Two more tests cover a count too large for
 * any table, and output vectors that must be emptied even when nothing opens.
 */
#include "KvLittleEndian.h"
#include "StationPlotFixture.h"
#include "StationPlotReader.h"

#include <QFile>
#include <QPointF>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

// The stations of geometry and YDF files written byte by byte, whole, cut short and damaged.

namespace {

using namespace StationPlotFixture;

// The bytes of a YDF file, its group count set to \a countedGroups when one is given.
QByteArray ydfBytes(const Points &sources, const Points &groups, int countedGroups = -1)
{
    // Any negative countedGroups keeps the fixture's own count; otherwise the group count no
    // longer matches the tables written.
    KvYdfFile ydf = ydfOf(sources, groups);
    if (countedGroups >= 0)
        ydf.groups = countedGroups;
    return ydf.bytes();
}

// Returns a copy with the 4-byte little-endian word at byte offset at replaced; the rows use
// offset 0 for the source count and 4 for the group count.
QByteArray withWord(QByteArray bytes, int at, qint64 value)
{
    KvLittleEndian::put(bytes, at, 4, value);
    return bytes;
}

} // namespace

// Registers Result as a meta-type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(StationPlotReader::Result)

class TestStationPlotReader : public QObject
{
    Q_OBJECT

private slots:
    void cases_data();
    void cases();
    void aCountNoTableCanHold();
    void emptiesWhatItIsGiven();
};

void TestStationPlotReader::cases_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // null: no file
    QTest::addColumn<StationPlotReader::Result>("result");
    QTest::addColumn<Points>("sources");
    QTest::addColumn<Points>("groups");

    using R = StationPlotReader::Result;
    const Points sources{{1000, 2000}, {1100, 2100}};
    const Points groups{{1050, 2050}, {1060, 2060}, {1070, 2070}};
    const QByteArray whole = geometryBytes(sources, groups);
    QTest::newRow("geometry file") << "a.geo" << whole << R::Read << sources << groups;
    QTest::newRow("no stations") << "a.geo" << geometryBytes({}, {}) << R::Read << Points()
                                 << Points();
    // The first group keeps its easting (its bytes 8 to 11 are there), not its northing.
    QTest::newRow("cut inside the first group")
        << "a.geo" << whole.left(8 + 2 * 36 + 12) << R::Read << sources
        << Points{{1050, 0}, {0, 0}, {0, 0}};
    // Only the 4-byte source count is left: one all-zero source comes back, and the missing group
    // count is read as zero rather than as an error.
    QTest::newRow("cut after the source count: the group count reads zero")
        << "a.geo" << geometryBytes({{1, 2}}, {}).left(4) << R::Read << Points{{0, 0}}
        << Points();
    // A non-null empty array, so a zero-byte file is written; it reads cleanly with no stations.
    QTest::newRow("empty file") << "a.geo" << QByteArray("") << R::Read << Points() << Points();
    QTest::newRow("a negative count")
        << "a.geo" << withWord(whole, 4, -1) << R::Incomplete << Points() << Points();
    // Two billion records cannot fit in the file, so the reader gives Incomplete and returns no
    // points, not part of them.
    QTest::newRow("a count far beyond the file")
        << "a.geo" << withWord(whole, 0, 2000000000) << R::Incomplete << Points() << Points();
    QTest::newRow("no such geometry file")
        << "none.geo" << QByteArray() << R::NotOpened << Points() << Points();
    QTest::newRow("YDF file") << "a.ydf" << ydfBytes(sources, groups) << R::Read << sources
                              << groups;
    // Upper-case .GEO is not taken as a geometry name, so the YDF bytes are read as YDF.
    QTest::newRow("x.GEO is read as YDF")
        << "x.GEO" << ydfBytes(sources, groups) << R::Read << sources << groups;
    // Geometry bytes under a .ydf name fail as YDF; the reader does not fall back to the geometry
    // format.
    QTest::newRow("a geometry file named otherwise is no YDF")
        << "a.ydf" << whole << R::Incomplete << Points() << Points();
    QTest::newRow("a YDF whose tables are cut")
        << "a.ydf" << ydfBytes(sources, groups, 1000) << R::Incomplete << Points() << Points();
    QTest::newRow("no such YDF file")
        << "none.ydf" << QByteArray() << R::NotOpened << Points() << Points();
}

void TestStationPlotReader::cases()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(StationPlotReader::Result, result);
    QFETCH(Points, sources);
    QFETCH(Points, groups);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // A null array writes no file, which gives the NotOpened rows.
    if (!bytes.isNull())
        QVERIFY(writeBytes(path, bytes));
    QVector<sgeo> readSources;
    QVector<rgeo> readGroups;
    QCOMPARE(StationPlotReader::read(path, readSources, readGroups), result);
    // Both vectors are turned into points so they can be compared with the row's Points.
    Points sourcePoints;
    for (const sgeo &s : qAsConst(readSources))
        sourcePoints.append(QPointF(s.source_x, s.source_y));
    Points groupPoints;
    for (const rgeo &g : qAsConst(readGroups))
        groupPoints.append(QPointF(g.group_x, g.group_y));
    QCOMPARE(sourcePoints, sources);
    QCOMPARE(groupPoints, groups);
}

void TestStationPlotReader::aCountNoTableCanHold()
{
    // 60,000,000 sources (2.16 GB of records) in a sparse file of 140 MB: within sixteen
    // times the file's size, but more than one table can take.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("damaged.geo")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = withWord(geometryBytes({{1, 2}}, {{3, 4}}), 0, 60000000);
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    // Pads the file to 140 MB after the real bytes, so the only damage is the source count.
    QVERIFY(file.resize(140000000));
    file.close();
    QVector<sgeo> sources;
    QVector<rgeo> groups;
    QCOMPARE(StationPlotReader::read(file.fileName(), sources, groups),
             StationPlotReader::Result::Incomplete);
    QVERIFY(sources.isEmpty());
    QVERIFY(groups.isEmpty());
}

void TestStationPlotReader::emptiesWhatItIsGiven()
{
    // The vectors start non-empty to show that read clears them even when the file cannot be
    // opened.
    QVector<sgeo> sources(3);
    QVector<rgeo> groups(2);
    QCOMPARE(StationPlotReader::read(QStringLiteral("/nonexistent/none.geo"), sources, groups),
             StationPlotReader::Result::NotOpened);
    QVERIFY(sources.isEmpty());
    QVERIFY(groups.isEmpty());
}

KV_TEST_MAIN(TestStationPlotReader)
#include "TestStationPlotReader.moc"
