/*
 * Exercises the ScatterViewData pipeline end to end: readFBData turns a first-break file into
 * Picks, buildDensityGrid bins the selected picks into counted cells, colourMaximum picks the top
 * of the colour scale, and rasterSize and buildRaster resample a grid at a chosen point size. Each
 * case writes a KvFbFile fixture into the temporary directory, reads it back and checks selection,
 * grid shape, cell contents, size limits and progress reports. Grid cells are stored column by
 * column (column * rows + row), raster values row by row (row * columns + column).
 */
#include "ScatterViewData.h"

#include "ScatterViewFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

#include "KvTestRegistry.h"

using namespace ScatterViewData;
using ScatterViewFixture::file;
using ScatterViewFixture::pick;

Q_DECLARE_METATYPE(ScatterViewParams)
Q_DECLARE_METATYPE(KvFbFile)

namespace {

// Sets only the three plot-kind flags; every other parameter keeps its default.
ScatterViewParams kind(bool correct, bool error, bool all)
{
    ScatterViewParams params;
    params.plotCorrectFB = correct;
    params.plotErrorFB = error;
    params.plotAllFB = all;
    return params;
}

ScatterViewParams range(int minOffset, int maxOffset)
{
    ScatterViewParams params;
    params.minOffset = minOffset;
    params.maxOffset = maxOffset;
    return params;
}

// Sums every cell's count, which is the number of selected picks that landed inside the grid.
qint32 counted(const DensityGrid &grid)
{
    qint32 sum = 0;
    for (const DensityCell &cell : grid.cells)
        sum += cell.count;
    return sum;
}

QVector<DensityCell> cells(const QVector<qint32> &counts)
{
    QVector<DensityCell> out;
    for (qint32 count : counts)
        out.append({0, 0, count});
    return out;
}

} // namespace

class TestScatterViewData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readAndGrid_data();
    void readAndGrid();
    void pickFallsIntoItsCell();
    void colourMaximum_data();
    void colourMaximum();
    void raster_data();
    void raster();
    void rasterMeansAndEmptyCells();
    void rasterTooLargeIsRefused();
    void progress_data();
    void progress();
    void percentage();

private:
    //! Writes \a f and reads it with \a params.
    Picks read(const KvFbFile &f, ScatterViewParams params);

    QTemporaryDir m_dir;
};

void TestScatterViewData::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Every call writes to the same picks.fb and overwrites the previous fixture; a failed write
// aborts the run with qFatal, since no check could follow it.
Picks TestScatterViewData::read(const KvFbFile &f, ScatterViewParams params)
{
    params.fbName = m_dir.filePath(QStringLiteral("picks.fb"));
    if (!f.write(params.fbName))
        qFatal("cannot write the fixture");
    return readFBData(params);
}

void TestScatterViewData::readAndGrid_data()
{
    QTest::addColumn<KvFbFile>("file");
    QTest::addColumn<ScatterViewParams>("params");
    QTest::addColumn<QVector<qint32>>("offsets");
    QTest::addColumn<QVector<qint32>>("times");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("counted");
    QTest::addColumn<int>("colourMaximum");

    using V = QVector<qint32>;
    const ScatterViewParams plain;

    // The expected shapes follow columns = offset range / 4 and rows = (largest selected time +
    // 100) / 4, both truncated: here 2000 / 4 = 500 and (80 + 100) / 4 = 45. The pick at -2100 m
    // lies outside 0 to 2000 by its size and is dropped.
    QTest::newRow("negative offset filtered by its size, kept with its sign")
        << file(0, 2000, {pick(-1200, 80), pick(-2100, 80)}) << plain << V{-1200} << V{80}
        << 1 << true << 500 << 45 << 1 << 20;
    // The range is half open: 1000 lies on its upper end and is dropped, 999 is kept, and (10 +
    // 100) / 4 truncates to 27 rows.
    QTest::newRow("range takes its lower end, not its upper")
        << file(0, 1000, {pick(0, 10), pick(1000, 10), pick(999, 10)}) << plain
        << V{0, 999} << V{10, 10} << 2 << true << 250 << 27 << 2 << 20;
    // 10 / 4 gives two whole columns covering 0 to 8 m; the picks at 8 and 9 m are selected but
    // fall in the partial column, so only the one at 4 m is counted.
    QTest::newRow("picks of the partial last column are selected, not counted")
        << file(0, 10, {pick(4, 10), pick(8, 10), pick(9, 10)}) << plain << V{4, 8, 9}
        << V{10, 10, 10} << 3 << true << 2 << 27 << 1 << 20;
    QTest::newRow("times truncate toward zero")
        << file(0, 100, {pick(10, 2.9f), pick(10, 3.99f)}) << plain << V{10, 10} << V{2, 3}
        << 2 << true << 25 << 25 << 2 << 20;
    QTest::newRow("no pick: 100 ms, 25 rows, colour maximum 0")
        << file(0, 100, {}) << plain << V{} << V{} << 0 << true << 25 << 25 << 0 << 0;
    // Only 500 to 2000 m is kept, a width of 1500 m, so 1500 / 4 = 375 columns.
    QTest::newRow("dialog range narrows the header's")
        << file(0, 3000, {pick(100, 10), pick(600, 10), pick(2500, 10)}) << range(500, 2000)
        << V{600} << V{10} << 1 << true << 375 << 27 << 1 << 20;
    // No offset lies in both ranges, so there are no columns, while the rows still come from the
    // 100 ms base.
    QTest::newRow("dialog range outside the file's: empty grid")
        << file(0, 1000, {pick(100, 10)}) << range(2000, 3000) << V{} << V{} << 0 << true
        << 0 << 25 << 0 << 0;
    QTest::newRow("correct first breaks: status below 2")
        << file(0, 100, {pick(1, 1, 0), pick(2, 2, 1), pick(3, 3, 2), pick(4, 4, 5)})
        << kind(true, false, false) << V{1, 2} << V{1, 2} << 2 << true << 25 << 25 << 2 << 20;
    // Statuses 2 and 5 are selected; the largest time 4 gives (4 + 100) / 4 = 26 rows.
    QTest::newRow("error first breaks: status 2 and above")
        << file(0, 100, {pick(1, 1, 0), pick(2, 2, 1), pick(3, 3, 2), pick(4, 4, 5)})
        << kind(false, true, false) << V{3, 4} << V{3, 4} << 2 << true << 25 << 26 << 2 << 20;
    QTest::newRow("both")
        << file(0, 100, {pick(1, 1, 0), pick(3, 3, 2)}) << kind(false, false, true) << V{1, 3}
        << V{1, 3} << 2 << true << 25 << 25 << 2 << 20;
    // The -3 ms pick stays in the picks but lies below row 0, so only the 5 ms pick is counted.
    QTest::newRow("negative time selected, below the grid")
        << file(0, 100, {pick(10, -3), pick(10, 5)}) << plain << V{10, 10} << V{-3, 5} << 2
        << true << 25 << 26 << 1 << 20;

    KvFbFile counts = file(0, 100, {pick(10, 20), pick(20, 20), pick(30, 20)});
    // The header claims 7 records while 3 are written; recordCount reports the header's 7, yet
    // only the three present are read.
    counts.fbNum = 7;
    QTest::newRow("header counts more than the file holds: those present only")
        << counts << plain << V{10, 20, 30} << V{20, 20, 20} << 3 << true << 25 << 30 << 3
        << 20;
    KvFbFile none = file(0, 100, {pick(10, 20)});
    none.fbNum = 0;
    QTest::newRow("header counts no record") << none << plain << V{} << V{} << 0 << true
                                             << 25 << 25 << 0 << 0;
    KvFbFile partial = file(0, 100, {pick(10, 20)});
    // 40 zero bytes follow the first record as an incomplete second one, which the header counts.
    partial.trailing = QByteArray(40, '\0');
    partial.fbNum = 2;
    QTest::newRow("partial last record is not read")
        << partial << plain << V{10} << V{20} << 1 << true << 25 << 30 << 1 << 20;
    // The NaN pick counts as selected but is not stored, and that one unusable time leaves the
    // whole grid unfitted and empty.
    QTest::newRow("NaN time: no grid")
        << file(0, 100, {pick(10, 20), pick(20, std::numeric_limits<float>::quiet_NaN())})
        << plain << V{10} << V{20} << 2 << false << 0 << 0 << 0 << 0;
    QTest::newRow("infinite time: no grid")
        << file(0, 100, {pick(10, std::numeric_limits<float>::infinity())}) << plain << V{}
        << V{} << 1 << false << 0 << 0 << 0 << 0;
    // 3e9 ms is beyond qint32, so the time is not stored at all.
    QTest::newRow("time beyond int32: no grid")
        << file(0, 100, {pick(10, 3e9f)}) << plain << V{} << V{} << 1 << false << 0 << 0 << 0
        << 0;
    // The time is stored, but (1e9 + 100) / 4 rows times 250 columns is more than the grid
    // accepts.
    QTest::newRow("time of 1e9 ms: grid too large")
        << file(0, 1000, {pick(10, 1e9f)}) << plain << V{10} << V{1000000000} << 1 << false
        << 0 << 0 << 0 << 0;
    // 4e9 m / 4 gives a billion columns, refused the same way.
    QTest::newRow("offset range of 4e9 m: grid too large")
        << file(-2000000000, 2000000000, {pick(10, 10)}) << plain << V{10} << V{10} << 1
        << false << 0 << 0 << 0 << 0;
}

void TestScatterViewData::readAndGrid()
{
    QFETCH(KvFbFile, file);
    QFETCH(ScatterViewParams, params);
    QFETCH(QVector<qint32>, offsets);
    QFETCH(QVector<qint32>, times);

    const Picks picks = read(file, params);
    QCOMPARE(picks.offsets, offsets);
    QCOMPARE(picks.times, times);
    QTEST(int(picks.selected), "selected");
    // recordCount follows the header's fbNum when the fixture sets one, and otherwise the number
    // of records written.
    QCOMPARE(picks.recordCount, file.fbNum.value_or(file.records.size()));

    const DensityGrid grid = buildDensityGrid(picks);
    QTEST(grid.fits, "fits");
    QTEST(int(grid.columns), "columns");
    QTEST(int(grid.rows), "rows");
    QCOMPARE(grid.cells.size(), grid.columns * grid.rows);
    QTEST(int(counted(grid)), "counted");
    QTEST(int(grid.colourMaximum), "colourMaximum");
}

void TestScatterViewData::pickFallsIntoItsCell()
{
    // Offsets are binned by size from the header minimum of 8 m, so -111 and 111 share column (111
    // - 8) / 4 = 25, and 50.5 ms truncates to 50, the same row as 51 ms.
    const Picks picks = read(file(8, 1000, {pick(-111, 50.5f), pick(111, 51), pick(20, 0)}),
                             ScatterViewParams());
    const DensityGrid grid = buildDensityGrid(picks);
    // 51 ms plus 100 gives 151, and 151 / 4 truncates to 37 rows.
    QCOMPARE(grid.maxTime, qint64(151));
    QCOMPARE(grid.rows, 37);
    // Column (111 - 8) / 4 = 25, row 50 / 4 = 12.
    const DensityCell &cell = grid.cells.at(25 * grid.rows + 12);
    // A cell reports its lower edges: 8 + 25 * 4 = 108 m and 12 * 4 = 48 ms.
    QCOMPARE(cell.offset, 108);
    QCOMPARE(cell.time, 48);
    QCOMPARE(cell.count, 2);
    // The pick at 20 m and 0 ms sits in column (20 - 8) / 4 = 3, row 0, whose lower edge is 8 + 3
    // * 4 = 20 m.
    QCOMPARE(grid.cells.at(3 * grid.rows).count, 1);
    QCOMPARE(grid.cells.at(3 * grid.rows).offset, 20);
}

void TestScatterViewData::colourMaximum_data()
{
    QTest::addColumn<QVector<qint32>>("counts");
    QTest::addColumn<int>("expected");

    // Every expected value equals the largest count rounded up to a multiple of 20, or 0 when no
    // cell counts anything: 50 gives 60, 30 gives 40, 21 gives 40 and 20 stays 20.
    QVector<qint32> nineAndFifty(9, 1);
    nineAndFifty << 50 << 0 << 0;
    QVector<qint32> ninetyEightAndThirty(98, 1);
    ninetyEightAndThirty << 30 << 30;
    QTest::newRow("nine of 1, one of 50: 50 rounds up to 60") << nineAndFifty << 60;
    QTest::newRow("98 of 1, two of 30: 30 rounds up to 40") << ninetyEightAndThirty << 40;
    QTest::newRow("20 stays 20") << QVector<qint32>{20} << 20;
    QTest::newRow("21 becomes 40") << QVector<qint32>{21} << 40;
    QTest::newRow("no non-empty cell") << QVector<qint32>{0, 0} << 0;
    QTest::newRow("no cell") << QVector<qint32>{} << 0;
}

void TestScatterViewData::colourMaximum()
{
    QFETCH(QVector<qint32>, counts);
    QTEST(int(ScatterViewData::colourMaximum(cells(counts))), "expected");
}

void TestScatterViewData::raster_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");

    // Range 0 to 1000 m, maximum time 148 ms; the cell at 100 m and 48 ms.
    QTest::newRow("4") << 4 << 250 << 37 << 25 << 12;
    // At point size 5: 1000 / 5 = 200 columns, 148 / 5 truncates to 29 rows, and the cell at 100 m
    // and 48 ms lands in column 20, row 9.
    QTest::newRow("5") << 5 << 200 << 29 << 20 << 9;
    QTest::newRow("8") << 8 << 125 << 18 << 12 << 6;
    QTest::newRow("20") << 20 << 50 << 7 << 5 << 2;
}

void TestScatterViewData::raster()
{
    QFETCH(int, pointSize);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, column);
    QFETCH(int, row);

    const DensityGrid grid = buildDensityGrid(read(file(0, 1000, {pick(100, 48)}), {}));
    Raster raster;
    QVERIFY(buildRaster(grid, pointSize, raster));
    QCOMPARE(raster.pointSize, pointSize);
    QCOMPARE(raster.columns, columns);
    QCOMPARE(raster.rows, rows);
    QCOMPARE(raster.values.size(), columns * rows);
    for (int i = 0; i < raster.values.size(); ++i) {
        // Every raster cell without picks holds NaN rather than zero.
        if (i == row * columns + column)
            QCOMPARE(raster.values.at(i), 1.0);
        else
            QVERIFY2(std::isnan(raster.values.at(i)), qPrintable(QString::number(i)));
    }
}

void TestScatterViewData::rasterMeansAndEmptyCells()
{
    // Counts 2 and 4 in the cells at 0-4 and 4-8 m of row 0: one raster cell of 8 m holds
    // their mean; the last, partial raster column and row take what lies beyond them.
    const DensityGrid grid = buildDensityGrid(read(
        file(0, 19, {pick(1, 1), pick(2, 1), pick(5, 1), pick(5, 2), pick(6, 3), pick(7, 1),
                     pick(13, 140)}),
        {}));
    // 19 / 4 truncates to 4 grid columns; the largest time 140 ms gives (140 + 100) / 4 = 60 rows.
    QCOMPARE(grid.columns, 4);
    Raster raster;
    QVERIFY(buildRaster(grid, 8, raster));
    // At 8 m, 19 / 8 truncates to 2 columns, and 60 grid rows of 4 ms become 240 / 8 = 30 rows.
    QCOMPARE(raster.columns, 2);
    QCOMPARE(raster.rows, 30);
    QCOMPARE(raster.values.at(0), 3.0);
    // No pick lies in 8 to 16 m at 0 to 8 ms, so that cell stays NaN.
    QVERIFY(std::isnan(raster.values.at(1)));
    // 13 m and 140 ms: column 12 / 8 = 1, row 140 / 8 = 17.
    QCOMPARE(raster.values.at(17 * 2 + 1), 1.0);

    QVERIFY(buildRaster(grid, 10, raster));
    QCOMPARE(raster.columns, 1);
    // The cell at 12-16 m lies beyond the one column of 10 m and is held to it.
    QCOMPARE(raster.values.at(14 * 1), 1.0);
}

void TestScatterViewData::rasterTooLargeIsRefused()
{
    // 6,500 x 1,000 grid cells fit; at a cell edge of 1 m the raster would hold 104 million.
    const DensityGrid grid = buildDensityGrid(read(file(0, 26000, {pick(10, 3900)}), {}));
    // 26000 / 4 = 6500 columns and (3900 + 100) / 4 = 1000 rows.
    QVERIFY(grid.fits);
    QCOMPARE(grid.cells.size(), 6500 * 1000);
    qint64 columns = 0;
    qint64 rows = 0;
    QVERIFY(rasterSize(grid, 2, columns, rows));
    // At 2 m per cell the raster holds 13000 x 2000 = 26 million values, which is accepted.
    QCOMPARE(columns * rows, qint64(13000) * 2000);
    Raster raster;
    QVERIFY(buildRaster(grid, 4, raster));
    QVERIFY(!rasterSize(grid, 1, columns, rows));
    // A refused buildRaster leaves the earlier raster of point size 4 untouched.
    QVERIFY(!buildRaster(grid, 1, raster));
    QCOMPARE(raster.pointSize, 4);
    QCOMPARE(raster.columns, 6500);

    const DensityGrid refused = buildDensityGrid(read(file(0, 1000, {pick(10, 1e9f)}), {}));
    // A grid that did not fit yields an empty raster together with success, not a refusal.
    QVERIFY(buildRaster(refused, 4, raster));
    QCOMPARE(raster.columns, 0);
    QCOMPARE(raster.rows, 0);
    QVERIFY(raster.values.isEmpty());
}

void TestScatterViewData::progress_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("calls");

    QTest::newRow("below 100 records: one percent each") << 50 << 50;
    QTest::newRow("100 records") << 100 << 100;
    QTest::newRow("250 records: one percent per 2, up to 100") << 250 << 100;
    QTest::newRow("none") << 0 << 0;
}

void TestScatterViewData::progress()
{
    QFETCH(int, records);
    KvFbFile f = KvFbFile::regular(records, 10);
    f.minOff = 0;
    f.maxOff = 100;
    ScatterViewParams params;
    params.fbName = m_dir.filePath(QStringLiteral("progress.fb"));
    QVERIFY(f.write(params.fbName));
    QList<int> seen;
    // The callback must report 1, 2, 3 and so on without gaps or repeats; 250 records still give
    // exactly 100 reports, and no records give none.
    readFBData(params, [&seen](int percent) { seen << percent; });
    QTEST(seen.size(), "calls");
    for (int i = 0; i < seen.size(); ++i)
        QCOMPARE(seen.at(i), i + 1);
}

void TestScatterViewData::percentage()
{
    KvFbFile f = file(0, 100, {pick(10, 10), pick(10, 10, 2), pick(10, 10, 3)});
    // Under the default parameters the picks of status 2 and 3 are left out, so one selected
    // record of three gives 100 / 3 percent.
    QCOMPARE(read(f, {}).selectedPercent(), 100.0f / 3.0f);
    f.fbNum = 0;
    // A header count of zero gives 0 percent rather than an undefined quotient.
    QCOMPARE(read(f, {}).selectedPercent(), 0.0f);

    ScatterViewParams missing;
    missing.fbName = m_dir.filePath(QStringLiteral("missing.fb"));
    const Picks picks = readFBData(missing);
    QCOMPARE(picks.recordCount, 0);
    QCOMPARE(picks.selected, 0);
    QVERIFY(picks.range.isEmpty());
}

KV_TEST_MAIN(TestScatterViewData)
#include "TestScatterViewData.moc"
