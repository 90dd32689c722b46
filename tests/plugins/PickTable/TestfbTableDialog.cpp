/*
 * Writes FB files from short record texts, indexes them the way the browser's OK does, and opens
 * fbTableDialog on the resulting shots. cases runs a script per row through KvShotTableScript, and
 * observe adds this table's own keys: fb_time backgrounds and the header labels. The remaining
 * tests cover a shot too large for the model, a ".cal" produced by PickAdjustJob from a SEG-Y
 * gather and compact picks, and a picture of a filled table. The database and project are shared
 * by all tests, and every file is written into the project's folder.
 */
#include "KvCfbFile.h"
#include "KvFbFile.h"
#include "KvJobRun.h"
#include "KvMessageBoxRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvShotGather.h"
#include "KvShotTableScript.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "PickAdjustJob.h"
#include "PickAdjustSettings.h"
#include "PickTableSettings.h"
#include "PickTableShotIndex.h"
#include "fbTableDialog.h"

#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

#include "KvTestRegistry.h"

// The table's cases as one table, on first-break files written byte by byte and indexed by
// the tool's own extraction. Records: "ffid[,field=value...]" with the fields sx, sy, time,
// status, selev; every other field is distinct per record (channel = record + 1, fb_no =
// 500 + record). Tweaks: polarity:<n>, cut:<bytes> (cut after indexing). Script as in the
// trace-header table's test: steps start, bulkdown, down, up, bulkup, end, select:<i>; checks
// "?<key>=<value>" with keys rows, index, count, item<i>, buttons, red, cell<r>,<c>,
// back<r> (the fb_time background as r,g,b,a), title<c>, width<c>, name, sources, fbs,
// range, polarity, tipup, tipdown.

namespace {

KvFbFile fileOf(const QStringList &records)
{
    KvFbFile file;
    // Header minimum offset 5, maximum 2500 and polarity 1, as the "one shot" row's labels expect.
    file.minOff = 5;
    file.maxOff = 2500;
    file.polarity = 1;
    for (const QString &text : records) {
        const QStringList parts = text.split(QLatin1Char(','));
        const int i = file.records.size();
        KvFbRecord r;
        r.ffid = parts.at(0).toInt();
        // For record 2 this gives channel 3, offset 50, g_stat 202, fb_time 12.5 and fbid 502,
        // which the cell checks rely on.
        r.channel = i + 1;
        r.offset = 25 * i;
        r.g_elev = 300 + i;
        r.s_elev = 310;
        r.s_depth = 4;
        r.source_x = 100.0f;
        r.source_y = 200.25f;
        r.group_x = 1000.5f + i;
        r.group_y = 2000.0f;
        r.s_line = 7;
        r.s_stat = 101;
        r.g_line = 8;
        r.g_stat = 200 + i;
        r.trace_no = i + 1;
        r.fb_time = 10.5f + i;
        r.fbid = 500 + i;
        // For "9,sx=100.5", the FFID is 9 and source_x becomes 100.5; an unknown field name is
        // ignored.
        for (const QString &field : parts.mid(1)) {
            const QString name = field.section(QLatin1Char('='), 0, 0);
            const QString value = field.section(QLatin1Char('='), 1);
            // "nan" is mapped to a quiet NaN explicitly, and any other text goes through toFloat.
            const float number = value == QLatin1String("nan")
                                     ? std::numeric_limits<float>::quiet_NaN()
                                     : value.toFloat();
            if (name == QLatin1String("sx"))
                r.source_x = number;
            else if (name == QLatin1String("sy"))
                r.source_y = number;
            else if (name == QLatin1String("time"))
                r.fb_time = number;
            else if (name == QLatin1String("status"))
                r.status = value.toInt();
            else if (name == QLatin1String("selev"))
                r.s_elev = value.toInt();
        }
        file.records.append(r);
    }
    return file;
}

QStringList shotsOf(int shots, int perShot)
{
    QStringList records;
    // Shot s repeats FFID 1001 + s perShot times; shotsOf(10, 2) gives 1001, 1001, 1002, ... 1010,
    // 1010.
    for (int s = 0; s < shots; ++s)
        for (int k = 0; k < perShot; ++k)
            records << QString::number(1001 + s);
    return records;
}

// What the browser's OK does before the table: the file read and indexed.
QVector<ffidIndex> indexFile(const QString &name, PickTableSettings &settings)
{
    PickTableShotIndex index;
    // An unreadable file gives no shots, which cases then rejects with its isEmpty check.
    if (!index.open(name))
        return {};
    const QVector<ffidIndex> shots = index.scan({});
    settings.fbName = name;
    // fbNum is the whole records found, and shotNum is the number of runs scan returned.
    settings.fbNum = index.records();
    settings.shotNum = shots.size();
    settings.polarity = index.polarity();
    settings.minOff = index.minOff();
    settings.maxOff = index.maxOff();
    return shots;
}

} // namespace

class TestfbTableDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void cases_data();
    void cases();
    void shotTooLargeToShow_data();
    void shotTooLargeToShow();
    void calibrationOutput();
    void picture();

private:
    // Answers the keys the shared script runner does not know.
    static QString observe(const fbTableDialog &table, const QString &key);

    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvTestProject> m_project;
};

void TestfbTableDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("fbTable"));
    QVERIFY(m_project->isOpen());
}

void TestfbTableDialog::cleanupTestCase()
{
    m_project.reset();
    m_database.reset();
}

QString TestfbTableDialog::observe(const fbTableDialog &table, const QString &key)
{
    // Keys known to the shared script runner are answered there first.
    if (const std::optional<QString> shown = KvShotTableScript::observe(&table, key))
        return *shown;
    const QAbstractItemModel *model =
        table.findChild<QTableView *>(QStringLiteral("tableView"))->model();
    const auto text = [&table](const char *name) {
        return table.findChild<QLabel *>(QLatin1String(name))->text();
    };
    if (key.startsWith(QLatin1String("back"))) {
        // Column 3 is fb_time, so for "back2" the brush of row 2 in that column is read.
        const QColor color = model->index(key.mid(4).toInt(), 3)
                                 .data(Qt::BackgroundRole).value<QBrush>().color();
        return QStringLiteral("%1,%2,%3,%4").arg(color.red()).arg(color.green())
            .arg(color.blue()).arg(color.alpha());
    }
    const QMap<QString, const char *> labels{{"name", "fbNameLabel"},
                                             {"sources", "totalShotsLabel"},
                                             {"fbs", "totalFBsLabel"},
                                             {"range", "offsetRangeLabel"},
                                             {"polarity", "polarityLabel"}};
    if (labels.contains(key))
        return text(labels.value(key));
    // An unknown key comes back as text naming the key, so the compare fails and shows what was
    // asked.
    return QStringLiteral("unknown key ") + key;
}

void TestfbTableDialog::cases_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("tweaks");
    QTest::addColumn<int>("fastStep");
    QTest::addColumn<QStringList>("script");

    // With three records, cell1,0 is fbid 501, cell1,3 is fb_time 11.5 and cell2,4 is offset 50;
    // coordinates show with two decimals.
    QTest::newRow("one shot: columns, labels, all buttons disabled")
        << QStringList{"7", "7", "7"} << QStringList{} << 10
        << QStringList{"?count=1", "?item0=1 > 7", "?buttons=000000", "?rows=3", "?red=",
                       "?title0=fb_no", "?title3=fb_time", "?title15=g_stat", "?width0=90",
                       "?width3=70", "?width8=100", "?width15=90", "?cell1,0=501",
                       "?cell1,1=7", "?cell2,2=3", "?cell1,3=11.5", "?cell2,4=50",
                       "?cell0,8=100.00", "?cell0,9=200.25", "?cell1,10=1001.50",
                       "?cell2,15=202", "?name=FB File: @", "?sources=Number of sources: 1 ",
                       "?fbs=Number of FBs: 3 ", "?range=Offset range: 5 - 2500 ",
                       "?polarity=Polarity: positive", "end", "?index=0", "?buttons=000000"};
    // The table starts on the first shot, whose two records give 2 rows; "up" moves to shot 7, and
    // "end" to the last shot, whose one record has channel 4.
    QTest::newRow("FFIDs 5, 5, 7, 5: three shots")
        << QStringList{"5", "5", "7", "5"} << QStringList{} << 10
        << QStringList{"?count=3", "?item0=1 > 5", "?item1=2 > 7", "?item2=3 > 5", "?rows=2",
                       "up", "?rows=1", "?cell0,1=7", "?cell0,2=3", "end", "?cell0,2=4",
                       "?buttons=111000", "?sources=Number of sources: 3 "};
    // Only the first shot's records differ in source x, so column 8 is red there and not on the
    // next shot, FFID 10.
    QTest::newRow("source x 100.0, 100.0, 100.5: only that column red")
        << QStringList{"9", "9,sx=100.5", "9", "10", "10"} << QStringList{} << 10
        << QStringList{"?red=8", "?cell1,8=100.50", "?cell0,8=100.00", "up", "?red="};
    QTest::newRow("a source elevation differing: that column red")
        << QStringList{"9", "9,selev=311"} << QStringList{} << 10
        << QStringList{"?red=6", "?cell1,6=311"};
    // A NaN never equals anything, itself included, so even a single record turns its column red.
    QTest::newRow("a NaN coordinate equals nothing")
        << QStringList{"3,sy=nan"} << QStringList{} << 10
        << QStringList{"?red=9", "?cell0,9=nan"};
    // Status 0 is green, 1 magenta, and 2 and -1 both red, all at alpha 120.
    QTest::newRow("fb_time backgrounds by status")
        << QStringList{"1,status=0", "1,status=1", "1,status=2", "1,status=-1"} << QStringList{}
        << 10
        << QStringList{"?back0=0,255,0,120", "?back1=255,0,255,120", "?back2=255,0,0,120",
                       "?back3=255,0,0,120"};
    // fb_time uses general format with six significant digits: 1234567 becomes 1.23457e+06.
    QTest::newRow("general format of six significant digits")
        << QStringList{"1,time=1234567", "1,time=123.5", "1,time=0.0001234567"} << QStringList{}
        << 10 << QStringList{"?cell0,3=1.23457e+06", "?cell1,3=123.5", "?cell2,3=0.000123457"};
    // From shot 1, "down" stays at 0. From index 8, a bulk step of 3 stops at the last index 9
    // rather than 11; from index 1, a bulk step back stops at 0; two bulk steps forward from 0
    // reach 6.
    QTest::newRow("10 shots, fast step 3")
        << shotsOf(10, 2) << QStringList{} << 3
        << QStringList{"?tipup=Forward 3 shots", "?tipdown=Backward 3 shots", "?buttons=000111",
                       "down", "?index=0", "select:8", "bulkup", "?index=9", "?buttons=111000",
                       "select:1", "bulkdown", "?index=0", "?buttons=000111", "bulkup",
                       "bulkup", "?index=6", "?buttons=111111", "?item9=10 > 1010"};
    // Polarity shows as negative for 0 and -3 and as positive for 2.
    QTest::newRow("polarity 0 is negative")
        << QStringList{"1"} << QStringList{"polarity:0"} << 10
        << QStringList{"?polarity=Polarity: negative"};
    QTest::newRow("polarity -3 is negative")
        << QStringList{"1"} << QStringList{"polarity:-3"} << 10
        << QStringList{"?polarity=Polarity: negative"};
    QTest::newRow("polarity 2 is positive")
        << QStringList{"1"} << QStringList{"polarity:2"} << 10
        << QStringList{"?polarity=Polarity: positive"};
    // A header-only file still lists one shot, FFID 0, with no rows.
    QTest::newRow("a file without records: one empty shot")
        << QStringList{} << QStringList{} << 10
        << QStringList{"?count=1", "?item0=1 > 0", "?rows=0", "?fbs=Number of FBs: 0 ",
                       "?buttons=000000", "?title3=fb_time"};
    // Shot numbers are padded to the width of the largest, so 1 shows as "   1" beside 1000.
    QTest::newRow("1,000 shots: numbers grouped by the locale")
        << shotsOf(1000, 1) << QStringList{} << 10
        << QStringList{"?sources=Number of sources: " + QLocale().toString(1000) + " ",
                       "?item0=   1 > 1001", "?item999=1000 > 2000"};
    // 168 bytes are two 84-byte records, so the FFID 6 shot keeps its first record and reads the
    // other two as zeros; the zero rows then differ from the first in the red columns.
    QTest::newRow("a file shortened after indexing: rows of zeros")
        << QStringList{"4", "4", "6", "6", "6"} << QStringList{"cut:168"} << 10
        << QStringList{"?rows=2", "?cell1,1=4", "end", "?rows=3", "?cell0,1=6", "?cell1,1=0",
                       "?cell2,1=0", "?cell2,3=0", "?red=1,6,7,8,9,12,13",
                       "?back2=0,255,0,120"};
}

void TestfbTableDialog::cases()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, tweaks);
    QFETCH(int, fastStep);
    QFETCH(QStringList, script);

    KvFbFile file = fileOf(records);
    // Polarity tweaks change the header before writing; cut tweaks are applied only after
    // indexing.
    for (const QString &tweak : tweaks) {
        if (tweak.startsWith(QLatin1String("polarity:")))
            file.polarity = tweak.mid(9).toInt();
    }
    const QString name = m_project->filePath(QStringLiteral("picks.cal"));
    QVERIFY(file.write(name));
    PickTableSettings settings;
    settings.fastStep = fastStep;
    const QVector<ffidIndex> shots = indexFile(name, settings);
    QVERIFY(!shots.isEmpty());
    for (const QString &tweak : tweaks) {
        if (tweak.startsWith(QLatin1String("cut:")))
            QVERIFY(QFile::resize(name, QFileInfo(name).size() - tweak.mid(4).toInt()));
    }

    // The table reads the settings and the shots' record ranges given here, not the index object.
    fbTableDialog table(&settings, shots);
    KvShotTableScript::run(
        &table, script, [&table](const QString &key) { return observe(table, key); }, name);
}

void TestfbTableDialog::shotTooLargeToShow_data()
{
    QTest::addColumn<int>("records");
    // 16,777,216 is one record more than the 16,777,215 the warning quotes as the table's limit.
    QTest::newRow("16,777,216: one row more than the model holds") << 16777216;
    // 84 × 25,565,282 = 2,147,483,688 bytes, 40 bytes past 2^31.
    QTest::newRow("25,565,282: 84 bytes a record past 2 GiB") << 25565282;
}

void TestfbTableDialog::shotTooLargeToShow()
{
    // Shot 7 of three records, then a shot of FFID 0 whose records are a hole of zeros: the
    // file takes no room past its first bytes, and the table no memory for the large shot.
    QFETCH(int, records);
    const QString name = m_project->filePath(QStringLiteral("huge.cal"));
    QVERIFY(fileOf({"7", "7", "7"}).write(name));
    // The 16-byte header plus records + 3 records of 84 bytes; resizing extends the file without
    // writing the added records.
    QVERIFY(QFile::resize(name, 16 + 84 * (qint64(records) + 3)));
    PickTableSettings settings;
    settings.fbName = name;
    settings.fbNum = records + 3;
    settings.shotNum = 2;
    // Shot 7 is records 0 to 2, and FFID 0 is records 3 to records + 2, exactly records entries.
    const QVector<ffidIndex> shots{{7, 0, 2}, {0, 3, records + 2}};

    KvMessageBoxRecorder boxes;
    fbTableDialog table(&settings, shots);
    // The first shot shows normally and raises no warning.
    QCOMPARE(observe(table, QStringLiteral("rows")), QStringLiteral("3"));
    QVERIFY(boxes.requests().isEmpty());
    // Slots are called by name, jumping straight to the large shot.
    QVERIFY(QMetaObject::invokeMethod(&table, "on_toEndButton_clicked"));
    QCOMPARE(observe(table, QStringLiteral("index")), QStringLiteral("1"));
    // The large shot shows no rows, while the navigation buttons still move to it as for any last
    // shot.
    QCOMPARE(observe(table, QStringLiteral("rows")), QStringLiteral("0"));
    QCOMPARE(observe(table, QStringLiteral("buttons")), QStringLiteral("111000"));
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(boxes.last().title, QStringLiteral("Warning"));
    QCOMPARE(boxes.last().text,
             QStringLiteral("FFID 0 holds %1 records, more than the table can show (%2): its "
                            "records are not shown.")
                 .arg(QLocale().toString(qint64(records)), QLocale().toString(16777215)));
    // The next shot shows as before.
    QVERIFY(QMetaObject::invokeMethod(&table, "on_toStartButton_clicked"));
    QCOMPARE(observe(table, QStringLiteral("rows")), QStringLiteral("3"));
    QCOMPARE(observe(table, QStringLiteral("cell2,1")), QStringLiteral("7"));
    QCOMPARE(boxes.requests().size(), 1);
    // The large file is removed so it does not stay in the project folder.
    QFile::remove(name);
}

void TestfbTableDialog::calibrationOutput()
{
    // A ".cal" as the calibration writes it, from a shot gather and compact picks.
    KvShotGather gather;
    const QString segyName = m_project->filePath(QStringLiteral("gather.sgy"));
    QVERIFY(gather.segy().write(segyName));
    QFile index(segyName + QStringLiteral(".index"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // The gather's index sits beside the SEG-Y file under its name plus ".index".
    QCOMPARE(index.write(gather.index()), qint64(gather.index().size()));
    index.close();
    KvCfbFile cfb;
    cfb.sampleRate = 4000;
    cfb.pickPol = 1;
    cfb.absMinOff = 25;
    cfb.absMaxOff = 1200;
    for (int t = 0; t < gather.traces; ++t) {
        KvCfbFile::Record r;
        r.trIndex = t;
        r.pickTime = qint16(gather.arrival(t));
        // Statuses alternate 0 and 1 by trace, which is why rows 0 and 1 show green and magenta.
        r.status = qint16(t % 2);
        cfb.records << r;
    }
    PickAdjustSettings adjust;
    adjust.cfbNames = QStringList{segyName + QStringLiteral(".cfb")};
    QVERIFY(cfb.write(adjust.cfbNames.first()));
    // Both compose calls are made on the settings before the job runs; calNames.first() below is
    // then the job's ".cal".
    adjust.composeSegyFiles();
    adjust.composeOutputFiles();
    KvJobRun run(new PickAdjustJob(adjust), m_project->logFolder());
    QVERIFY(run.run());
    // The job must finish, not merely run, before its ".cal" is read.
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    const QString cal = adjust.calNames.first();

    PickTableSettings settings;
    const QVector<ffidIndex> shots = indexFile(cal, settings);
    // All the gather's traces form a single shot.
    QCOMPARE(shots.size(), 1);
    fbTableDialog table(&settings, shots);
    QCOMPARE(observe(table, QStringLiteral("rows")), QString::number(gather.traces));
    QCOMPARE(observe(table, QStringLiteral("item0")), QStringLiteral("1 > 10"));
    QCOMPARE(observe(table, QStringLiteral("fbs")),
             QStringLiteral("Number of FBs: %1 ").arg(gather.traces));
    QCOMPARE(observe(table, QStringLiteral("range")), QStringLiteral("Offset range: 25 - 1200 "));
    QCOMPARE(observe(table, QStringLiteral("cell0,0")), QStringLiteral("1"));
    QCOMPARE(observe(table, QStringLiteral("cell4,4")), QString::number(gather.offset(4)));
    QCOMPARE(observe(table, QStringLiteral("back0")), QStringLiteral("0,255,0,120"));
    QCOMPARE(observe(table, QStringLiteral("back1")), QStringLiteral("255,0,255,120"));
    // No column is red, so every record of the shot has the same source fields.
    QCOMPARE(observe(table, QStringLiteral("red")), QString());
}

void TestfbTableDialog::picture()
{
    QStringList records;
    for (int s = 0; s < 12; ++s)
        for (int k = 0; k < 24; ++k)
            records << QStringLiteral("%1,status=%2,time=%3%4")
                           .arg(2001 + s).arg(k % 5 == 0 ? 2 : k % 3 == 0 ? 1 : 0)
                           .arg(20 + 2.5 * k).arg(s == 0 && k == 7 ? ",sx=101.5" : "");
    const QString name = m_project->filePath(QStringLiteral("picture.cal"));
    QVERIFY(fileOf(records).write(name));
    PickTableSettings settings;
    const QVector<ffidIndex> shots = indexFile(name, settings);
    fbTableDialog table(&settings, shots);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Saves a picture of the shown table as a test artifact.
    QVERIFY(table.grab().save(KvQuillonTestSupport::artifact(QStringLiteral("fbTableDialog.png"))));
}

KV_TEST_MAIN(TestfbTableDialog)
#include "TestfbTableDialog.moc"
