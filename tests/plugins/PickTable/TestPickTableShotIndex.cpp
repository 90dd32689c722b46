/*
 * Checks PickTableShotIndex on FB files written byte by byte. open reads the header and counts
 * whole records, scan groups consecutive records of equal FFID into shots as ffidIndex runs of
 * first and last record and reports progress through its callback, and shotRecords reads a range
 * of raw records straight from a file by index. The tests cover header counts that disagree with
 * the records, short headers, files with no records, progress points, unreadable names and reads
 * past a file's end.
 */
#include "KvFbFile.h"
#include "PickTableShotIndex.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "KvTestRegistry.h"

namespace {

// Each record carries its FFID and a 1-based channel equal to its place in the file, which
// shotRecords checks as a record's identity.
KvFbFile fileOf(const QVector<qint32> &ffids)
{
    KvFbFile file;
    for (qint32 ffid : ffids) {
        KvFbRecord record;
        record.ffid = ffid;
        record.channel = file.records.size() + 1;
        file.records.append(record);
    }
    return file;
}

// Writes each shot as "ffid:first-last", e.g. FFIDs 5, 5, 7 give "5:0-1 7:2-2".
QString runsOf(const QVector<ffidIndex> &shots)
{
    QStringList runs;
    for (const ffidIndex &shot : shots)
        runs << QStringLiteral("%1:%2-%3").arg(shot.ffid).arg(shot.first).arg(shot.last);
    return runs.join(QLatin1Char(' '));
}

} // namespace

class TestPickTableShotIndex : public QObject
{
    Q_OBJECT

private slots:
    void files_data();
    void files();
    void progress_data();
    void progress();
    void unreadable();
    void shotRecords_data();
    void shotRecords();
};

void TestPickTableShotIndex::files_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("incomplete");
    // The header column joins headerCount, polarity, minOff and maxOff with commas.
    QTest::addColumn<QString>("header"); // count, polarity, minimum and maximum offset

    KvFbFile fives = fileOf({5, 5, 7, 5});
    fives.polarity = -1;
    fives.minOff = 12;
    fives.maxOff = 3456;
    // Shots are runs of consecutive equal FFIDs, so the second 5, after a 7, starts a shot of its
    // own.
    QTest::newRow("FFIDs 5, 5, 7, 5") << fives.bytes() << "5:0-1 7:2-2 5:3-3" << 4 << false
                                      << "4,-1,12,3456";
    QTest::newRow("one record") << fileOf({42}).bytes() << "42:0-0" << 1 << false << "1,0,0,0";
    KvFbFile headerOnly;
    headerOnly.polarity = 1;
    // A header without records still gives one shot, with last = first - 1.
    QTest::newRow("16 bytes: one empty shot") << headerOnly.bytes() << "0:0--1" << 0 << false
                                              << "0,1,0,0";
    QTest::newRow("fewer than 16 bytes: the rest of the header reads 0")
        << headerOnly.bytes().left(6) << "0:0--1" << 0 << false << "0,1,0,0";
    KvFbFile short999 = KvFbFile::regular(999, 25);
    short999.fbNum = 1000;
    short999.trailing = QByteArray(50, '\x7f');
    QTest::newRow("header of 1000, 999 whole records and a fragment")
        << short999.bytes() << "100:0-24 101:25-49" << 999 << true << "1000,0,0,0";
    KvFbFile larger = fileOf({1, 2});
    larger.fbNum = 1;
    // A header count below the records read also marks the file incomplete, while all records are
    // still indexed.
    QTest::newRow("header count below the records") << larger.bytes() << "1:0-0 2:1-1" << 2
                                                    << true << "1,0,0,0";
}

void TestPickTableShotIndex::files()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, runs);
    QFETCH(int, records);
    QFETCH(bool, incomplete);
    QFETCH(QString, header);

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("picks.fb"));
    QFile file(name);
    // The file's bytes are written exactly as the row gives them, header and any fragment
    // included.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    PickTableShotIndex index;
    QVERIFY(index.open(name));
    QCOMPARE(index.records(), records);
    QCOMPARE(index.incomplete(), incomplete);
    QCOMPARE(QStringLiteral("%1,%2,%3,%4").arg(index.headerCount()).arg(index.polarity())
                 .arg(index.minOff()).arg(index.maxOff()),
             header);
    // An empty callback: scan runs without progress reports here.
    const QString found = runsOf(index.scan({}));
    // The 999-record row checks only the first two runs and the last one rather than all 40.
    if (records == 999)
        QVERIFY2(found.startsWith(runs) && found.endsWith(QLatin1String("139:975-998")),
                 qPrintable(found));
    else
        QCOMPARE(found, runs);
}

void TestPickTableShotIndex::progress_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("perShot");
    QTest::addColumn<int>("last");

    // The callback's values must be exactly 1, 2, ..., last. 40 records of 4 give 10 shots and 9
    // points, one per new shot.
    QTest::newRow("fewer than 100 records: a point a new shot") << 40 << 4 << 9;
    // 150 single-record shots give 149 new shots, yet the values stop at 100.
    QTest::newRow("150 records of one a shot: 149 points, 100 shown") << 150 << 1 << 100;
    // 100 shots of 10 give 99 points, values 1 to 99.
    QTest::newRow("1000 records of 10 a shot: one point a shot") << 1000 << 10 << 99;
    // A single shot has no new shot, so the callback is never called.
    QTest::newRow("one shot: no point") << 30 << 30 << 0;
}

void TestPickTableShotIndex::progress()
{
    QFETCH(int, records);
    QFETCH(int, perShot);
    QFETCH(int, last);

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("picks.fb"));
    QVERIFY(KvFbFile::regular(records, perShot).write(name));
    PickTableShotIndex index;
    QVERIFY(index.open(name));
    QVector<int> shown;
    index.scan([&shown](int percent) { shown << percent; });
    QVector<int> expected;
    for (int p = 1; p <= last; ++p)
        expected << p;
    QCOMPARE(shown, expected);
}

void TestPickTableShotIndex::unreadable()
{
    QTemporaryDir dir;
    PickTableShotIndex index;
    QVERIFY(!index.open(dir.filePath(QStringLiteral("none.fb"))));
    // A folder of that name cannot be opened as a file either.
    QVERIFY(!index.open(dir.path()));
}

void TestPickTableShotIndex::shotRecords_data()
{
    // cutBytes is removed from the end of a six-record file of FFIDs 10 to 15; -1 writes no file
    // at all.
    QTest::addColumn<int>("cutBytes"); // from the end of the file; -1: no file
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<qint32>>("ffids"); // of the records read; 0: zeros

    // first is a 0-based record index, so records 1 to 3 hold FFIDs 11, 12 and 13 with channels 2,
    // 3 and 4.
    QTest::newRow("records 1 to 3") << 0 << 1 << 3 << QVector<qint32>{11, 12, 13};
    QTest::newRow("the last record cut after its channel: those bytes read")
        << 76 << 4 << 2 << QVector<qint32>{14, 15};
    // Cutting a full 84 bytes removes record 5, whose place comes back as zeros.
    QTest::newRow("the last record gone: zeros") << 84 << 4 << 2 << QVector<qint32>{14, 0};
    // Records 7 and 8 lie past the six in the file and read as zeros.
    QTest::newRow("beyond the file: zeros") << 0 << 7 << 2 << QVector<qint32>{0, 0};
    QTest::newRow("no record") << 0 << 2 << 0 << QVector<qint32>();
    QTest::newRow("no file: zeros") << -1 << 0 << 2 << QVector<qint32>{0, 0};
}

void TestPickTableShotIndex::shotRecords()
{
    QFETCH(int, cutBytes);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QVector<qint32>, ffids);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("line.fb"));
    if (cutBytes >= 0) {
        const QByteArray bytes = fileOf({10, 11, 12, 13, 14, 15}).bytes();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes.left(bytes.size() - cutBytes)),
                 qint64(bytes.size() - cutBytes));
    }
    const QByteArray records = PickTableShotIndex::shotRecords(path, first, count);
    // The result is always count records long, whatever part of it the file could supply.
    QCOMPARE(records.size(), count * PickTableShotIndex::RecordBytes);
    for (int r = 0; r < count; ++r) {
        const char *record = records.constData() + r * PickTableShotIndex::RecordBytes;
        QCOMPARE(qFromLittleEndian<qint32>(record), ffids.at(r));
        // The channel (byte 4) of a record read is its place in the file, 1-based.
        QCOMPARE(qFromLittleEndian<qint32>(record + 4), ffids.at(r) ? first + r + 1 : 0);
    }
}

KV_TEST_MAIN(TestPickTableShotIndex)
#include "TestPickTableShotIndex.moc"
