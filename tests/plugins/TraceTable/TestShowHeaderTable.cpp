/*
 * Drives the ShowHeaderTable dialog with scripts of button presses, combo choices and checks. For
 * each row of cases, a SEG-Y file is written from a Layout into a fresh project whose header
 * definition puts the FFID word at ffidAt. Tweaks are applied, TraceTableSettings are filled from
 * the words column, and the table is built on the shot list that shotsOf derives.
 * KvShotTableScript runs the script and asks observe for each key it does not answer itself. Other
 * tests cover a shot too large for the model, a missing traceheaders table, and a screenshot saved
 * as an artifact.
 */
#include "KvMessageBoxRecorder.h"
#include "KvMissingTable.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyFile.h"
#include "KvShotTableScript.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "ShowHeaderTable.h"
#include "TraceTableSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The table's cases as one table. A SEG-Y file of shots of the given sizes: shot s has FFID
// 1001 + s, trace k of it channel k + 1, offset 10 k, receiver elevation 300 + k, source
// elevation 310 + s, depth 5, source (5000 + s, 6000 + s), receiver (5000 + 25 k, 6000),
// source line 7 station 100 + s, receiver line 8 station 200 + k. Tweaks:
//   selev:<shot>,<trace>,<value>   that trace's source elevation
//   word:<position>,<bytes>,<value> a word on every trace
//   cut:<bytes>                    bytes cut from the end after the shot list was made
//   remove                         the file deleted after the shot list was made
// Script: steps and checks in order. Steps: start, bulkdown, down, up, bulkup, end (the
// buttons), select:<index> (the combo box). Checks "?<key>=<value>", keys: rows, index,
// count, item<i>, buttons (toStart bulkDown down up bulkUp toEnd as 1/0), red (the red
// columns), cell<row>,<column>, title<column>, width<column>, label, shots, file, tipup,
// tipdown, box (title|text of the last message box).

namespace {

// Traces per shot, one entry per shot, and the tweaks of the header comment.
struct Layout
{
    QVector<int> shots;
    QStringList tweaks;
};

KvSegyFile segyOf(const Layout &layout)
{
    KvSegyFile file;
    file.format = 3;
    for (int s = 0; s < layout.shots.size(); ++s) {
        for (int k = 0; k < layout.shots.at(s); ++k) {
            KvSegyTrace trace;
            trace.ffid(1001 + s).channel(k + 1).offset(10 * k).elevations(300 + k, 310 + s, 5);
            trace.source(5000 + s, 6000 + s).group(5000 + 25 * k, 6000);
            trace.sourceLineStation(7, 100 + s).groupLineStation(8, 200 + k);
            trace.samples = {1.0, 2.0, 3.0};
            for (const QString &tweak : layout.tweaks) {
                // The text after the first colon, split at commas: "selev:1,2,999" gives 1, 2 and
                // 999.
                const QStringList v = tweak.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
                if (tweak.startsWith(QLatin1String("selev:")) && v.value(0).toInt() == s
                    && v.value(1).toInt() == k)
                    trace.set(KvSegyTrace::SourceElev, 4, v.value(2).toInt());
                if (tweak.startsWith(QLatin1String("word:")))
                    trace.set(v.value(0).toInt(), v.value(1).toInt(), v.value(2).toLongLong(nullptr, 0));
            }
            file.traces.append(trace);
        }
    }
    return file;
}

// The shot list as the options dialog derives it from an index of the default definition.
QVector<ffidIndex> shotsOf(const Layout &layout)
{
    QVector<ffidIndex> shots;
    int first = 0;
    for (int s = 0; s < layout.shots.size(); ++s) {
        // Each entry is the FFID, then the first and last trace of the shot: shots {4, 3, 5} give
        // {1001, 0, 3}, {1002, 4, 6} and {1003, 7, 11}.
        shots.append({1001 + s, first, first + layout.shots.at(s) - 1});
        first += layout.shots.at(s);
    }
    return shots;
}

} // namespace

class TestShowHeaderTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void cases_data();
    void cases();
    void shotTooLargeToShow_data();
    void shotTooLargeToShow();
    void noShotWithoutTheDefinition();
    void picture();

private:
    QString observe(const ShowHeaderTable &table, const QString &key) const;

    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvTestProject> m_project;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
};

void TestShowHeaderTable::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestShowHeaderTable::cleanupTestCase()
{
    m_project.reset();
    m_database.reset();
}

QString TestShowHeaderTable::observe(const ShowHeaderTable &table, const QString &key) const
{
    // The shared script helper answers the common keys first; only the keys it does not know reach
    // the checks below.
    if (const std::optional<QString> shown = KvShotTableScript::observe(&table, key))
        return *shown;
    const auto label = [&table](const char *name) {
        // Labels are found by object name.
        return table.findChild<QLabel *>(QLatin1String(name))->text();
    };
    if (key == QLatin1String("label"))
        return label("ffidLabel");
    if (key == QLatin1String("shots"))
        return label("totalShotsLabel");
    if (key == QLatin1String("file"))
        return label("segyNameLabel");
    // Title and text of the last recorded message box, joined by "|"; empty when none was
    // recorded.
    if (key == QLatin1String("box"))
        return m_boxes->requests().isEmpty()
                   ? QString()
                   : m_boxes->last().title + QLatin1Char('|') + m_boxes->last().text;
    // An unknown key returns a text that cannot match, so the check fails and names the key.
    return QStringLiteral("unknown key ") + key;
}

void TestShowHeaderTable::cases_data()
{
    QTest::addColumn<QVector<int>>("shots");
    QTest::addColumn<QStringList>("tweaks");
    QTest::addColumn<int>("ffidAt");   // the table's definition of the FFID word
    QTest::addColumn<QString>("words"); // cust1Pos,cust1Len,cust2Pos,cust2Len,fastStep,nowShIdx
    QTest::addColumn<QStringList>("script");

    // Custom word 1 at byte 71 with 2 bytes, word 2 at 237 with 4 bytes, a fast step of 10 and
    // nowShIdx 0.
    const QString defaults = QStringLiteral("71,2,237,4,10,0");
    const QVector<int> three{4, 3, 5};
    // Shot 1001 has 4 traces; trace 3 has channel 4, offset 30 and receiver x 5000 + 25 × 3 =
    // 5075, and shot 1002's trace 1 has receiver station 201.
    QTest::newRow("first shot, default titles and widths")
        << three << QStringList{} << 9 << defaults
        << QStringList{"?rows=4", "?index=0", "?count=3", "?buttons=000111",
                       "?title0=ffid", "?title7=source_y", "?title13=g_stat",
                       "?title14=byte71-72", "?title15=byte237-240", "?width0=70", "?width7=100",
                       "?width15=90", "?label=FFID: 1001 ( 4 traces )", "?red=",
                       "?cell3,1=4", "?cell3,2=30", "?cell0,6=5000.00", "?cell3,8=5075.00",
                       "?cell1,13=201", "?tipup=Forward 10 shots", "?tipdown=Backward 10 shots",
                       "?box="};
    // Shot 1002 holds 311 on two traces and 999 on trace 2, so only its column 4 turns red; shot
    // 1003 is uniform again at 312.
    QTest::newRow("one source elevation differs: that shot's column red, its own values")
        << three << QStringList{"selev:1,2,999"} << 9 << defaults
        << QStringList{"?red=", "up", "?red=4", "?cell0,4=311", "?cell2,4=999",
                       "?label=FFID: 1002 ( 3 traces )", "up", "?red=", "?cell4,4=312"};
    // With the FFID word read from another place, the column shows 1 to 4 and turns red, while the
    // label still uses the shot list's FFID 1001.
    QTest::newRow("FFID column red under a changed definition")
        << three << QStringList{} << 13 << defaults
        << QStringList{"?red=0", "?cell0,0=1", "?cell3,0=4", "?label=FFID: 1001 ( 4 traces )"};
    QTest::newRow("120 shots: numbers padded to three places")
        << QVector<int>(120, 1) << QStringList{} << 9 << defaults
        << QStringList{"?count=120", "?item0=  1 > 1001", "?item119=120 > 1120",
                       "?shots=Number of shots:  120 "};
    QTest::newRow("9 shots: one place")
        << QVector<int>(9, 2) << QStringList{} << 9 << defaults
        << QStringList{"?item0=1 > 1001", "?item8=9 > 1009", "?shots=Number of shots:  9 "};
    QTest::newRow("a single shot disables all six buttons")
        << QVector<int>{3} << QStringList{} << 9 << defaults
        << QStringList{"?count=1", "?buttons=000000", "end", "?index=0", "?buttons=000000"};
    QTest::newRow("first and last shot")
        << QVector<int>(5, 1) << QStringList{} << 9 << defaults
        << QStringList{"?buttons=000111", "end", "?index=4", "?buttons=111000", "down",
                       "?index=3", "?buttons=111111", "start", "?index=0", "?buttons=000111",
                       "up", "up", "?index=2"};
    // From 95, bulk up stops at 99; from 3, bulk down stops at 0; bulk up from 0 goes to 10.
    QTest::newRow("fast step 10 at 95 of 100 and at 3")
        << QVector<int>(100, 1) << QStringList{} << 9 << defaults
        << QStringList{"select:95", "?label=FFID: 1096 ( 1 traces )", "bulkup", "?index=99",
                       "?buttons=111000", "select:3", "bulkdown", "?index=0", "?buttons=000111",
                       "bulkup", "?index=10"};
    // 0x8001 read as a signed 2-byte word is −32767, and 0xfffffff0 as a signed 4-byte word is
    // −16.
    QTest::newRow("a 2-byte custom word with its high bit set is negative")
        << three << QStringList{"word:71,2,0x8001", "word:237,4,0xfffffff0"} << 9 << defaults
        << QStringList{"?cell0,14=-32767", "?cell2,15=-16"};
    // A byte count of 3 shows in the title as 71-73, but the cell reads 2 bytes: 0x0102 = 258.
    QTest::newRow("a typed byte count of 3 reads a 2-byte word")
        << three << QStringList{"word:71,2,0x0102"} << 9
        << QStringLiteral("71,3,1,4,10,0")
        << QStringList{"?title14=byte71-73", "?cell0,14=258", "?title15=byte1-4", "?cell0,15=0"};
    // nowShIdx 2 is ignored at the start, while the fast step of 5 shows in the tooltip.
    QTest::newRow("the first shot whatever nowShIdx holds")
        << three << QStringList{} << 9 << QStringLiteral("71,2,237,4,5,2")
        << QStringList{"?index=0", "?label=FFID: 1001 ( 4 traces )", "?tipup=Forward 5 shots"};
    QTest::newRow("file gone: the box, no rows")
        << three << QStringList{"remove"} << 9 << defaults
        << QStringList{"?rows=0", "?box=Error|Cannot open file: @line.sgy", "?buttons=000111",
                       "?label=FFID: 1001 ( 4 traces )"};
    // Cutting 10 bytes shortens only the last shot's last trace, so at the end no rows are shown
    // and no box appears, while earlier shots still read.
    QTest::newRow("traces cut from the file: no rows, no message")
        << three << QStringList{"cut:10"} << 9 << defaults
        << QStringList{"?rows=4", "end", "?rows=0", "?box=", "?buttons=111000", "down",
                       "?rows=3"};
}

void TestShowHeaderTable::cases()
{
    QFETCH(QVector<int>, shots);
    QFETCH(QStringList, tweaks);
    QFETCH(int, ffidAt);
    QFETCH(QString, words);
    QFETCH(QStringList, script);

    // The previous project is dropped first; naming the new one after the data tag gives each row
    // its own project.
    m_project.reset();
    KvTraceHeaderDefine define;
    // The FFID word of the project's header definition.
    define.pos[0] = ffidAt;
    m_project = std::make_unique<KvTestProject>(*m_database,
                                                QString::fromLatin1(QTest::currentDataTag()),
                                                define);
    QVERIFY(m_project->isOpen());
    m_boxes = std::make_unique<KvMessageBoxRecorder>();

    const Layout layout{shots, tweaks};
    const QString segyName = m_project->filePath(QStringLiteral("line.sgy"));
    const KvSegyFile segy = segyOf(layout);
    QVERIFY(segy.write(segyName));
    // The file is removed or cut after writing, but shotsOf still uses the full layout, so the
    // shot list describes traces that are no longer all there.
    for (const QString &tweak : tweaks) {
        if (tweak == QLatin1String("remove"))
            QVERIFY(QFile::remove(segyName));
        if (tweak.startsWith(QLatin1String("cut:")))
            QVERIFY(QFile::resize(segyName, QFileInfo(segyName).size()
                                                - tweak.mid(4).toInt()));
    }
    // Six comma-separated values, in the order given at the words column.
    const QStringList values = words.split(QLatin1Char(','));
    TraceTableSettings settings;
    settings.segyName = segyName;
    settings.cust1Pos = values.at(0).toInt();
    settings.cust1Len = values.at(1).toInt();
    settings.cust2Pos = values.at(2).toInt();
    settings.cust2Len = values.at(3).toInt();
    settings.fastStep = values.at(4).toInt();
    settings.nowShIdx = values.at(5).toInt();

    ShowHeaderTable table(&settings, shotsOf(layout));
    KvShotTableScript::run(
        &table, script, [this, &table](const QString &key) { return observe(table, key); },
        m_project->dataPath() + QLatin1Char('/'));
    // The recorder is dropped once the script has run.
    m_boxes.reset();
}

void TestShowHeaderTable::shotTooLargeToShow_data()
{
    QTest::addColumn<int>("traces");
    // One more than the 16,777,215 named in the warning.
    QTest::newRow("16,777,216: one row more than the model holds") << 16777216;
    QTest::newRow("25,565,282") << 25565282;
}

void TestShowHeaderTable::shotTooLargeToShow()
{
    // Shot 1001 of three traces, then a shot of FFID 0 whose traces are a hole of zeros: the
    // file takes no room past its first bytes, and the table no memory for the large shot.
    QFETCH(int, traces);
    m_project.reset();
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("huge"));
    QVERIFY(m_project->isOpen());
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    const Layout layout{{3}, {}};
    const QString segyName = m_project->filePath(QStringLiteral("huge.sgy"));
    QVERIFY(segyOf(layout).write(segyName));
    // Size of one trace, taken from the three-trace file after its 3600-byte header.
    const qint64 traceBytes = (QFileInfo(segyName).size() - 3600) / 3;
    // Room for the 3 real traces and the large shot; the added part is a hole that reads as zeros.
    QVERIFY(QFile::resize(segyName, 3600 + traceBytes * (qint64(traces) + 3)));
    TraceTableSettings settings;
    settings.segyName = segyName;
    QVector<ffidIndex> shots = shotsOf(layout);
    // Shot FFID 0 runs from trace 3 to trace traces + 2, so it holds exactly traces traces.
    shots.append({0, 3, traces + 2});

    ShowHeaderTable table(&settings, shots);
    // The first shot is shown at the start, with no box.
    QCOMPARE(observe(table, QStringLiteral("rows")), QStringLiteral("3"));
    QCOMPARE(observe(table, QStringLiteral("box")), QString());
    QVERIFY(QMetaObject::invokeMethod(&table, "on_toEndButton_clicked"));
    QCOMPARE(observe(table, QStringLiteral("index")), QStringLiteral("1"));
    QCOMPARE(observe(table, QStringLiteral("rows")), QStringLiteral("0"));
    QCOMPARE(observe(table, QStringLiteral("label")),
             QStringLiteral("FFID: 0 ( %1 traces )").arg(traces));
    // Exactly one warning, for the large shot.
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(observe(table, QStringLiteral("box")),
             QStringLiteral("Warning|FFID 0 holds %1 traces, more than the table can show "
                            "(%2): its traces are not shown.")
                 .arg(QLocale().toString(qint64(traces)), QLocale().toString(16777215)));
    // Going back to the first shot shows its 3 rows and does not warn again.
    QVERIFY(QMetaObject::invokeMethod(&table, "on_toStartButton_clicked"));
    QCOMPARE(observe(table, QStringLiteral("rows")), QStringLiteral("3"));
    QCOMPARE(observe(table, QStringLiteral("cell2,1")), QStringLiteral("3"));
    QCOMPARE(m_boxes->requests().size(), 1);
    m_boxes.reset();
    QFile::remove(segyName);
}

void TestShowHeaderTable::noShotWithoutTheDefinition()
{
    m_project.reset();
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("unread"));
    QVERIFY(m_project->isOpen());
    const Layout layout{{2, 3}, {}};
    TraceTableSettings settings;
    settings.segyName = m_project->filePath(QStringLiteral("line.sgy"));
    QVERIFY(segyOf(layout).write(settings.segyName));
    {
        ShowHeaderTable table(&settings, shotsOf(layout));
        // With the traceheaders table in place, the definition is found and the first shot's 2
        // rows are shown.
        QVERIFY(table.hasHeaderDefine());
        QCOMPARE(observe(table, QStringLiteral("rows")), QStringLiteral("2"));
    }
    // While damaged lives, the traceheaders table is reported missing.
    const KvMissingTable damaged(*m_database, QStringLiteral("traceheaders"));
    QVERIFY(damaged.isMissing());
    ShowHeaderTable table(&settings, shotsOf(layout));
    // Without the definition, the combo stays empty and the view gets no model.
    QVERIFY(!table.hasHeaderDefine());
    QCOMPARE(observe(table, QStringLiteral("count")), QStringLiteral("0"));
    QVERIFY(!table.findChild<QTableView *>()->model());
}

void TestShowHeaderTable::picture()
{
    m_project.reset();
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("picture"));
    QVERIFY(m_project->isOpen());
    // Three shots of 24 traces, one odd source elevation and a custom word of −3, so the picture
    // shows a red column and a negative value.
    const Layout layout{{24, 24, 24}, {"selev:0,5,321", "word:71,2,-3"}};
    const QString segyName = m_project->filePath(QStringLiteral("line.sgy"));
    QVERIFY(segyOf(layout).write(segyName));
    TraceTableSettings settings;
    settings.segyName = segyName;
    ShowHeaderTable table(&settings, shotsOf(layout));
    table.show();
    // The window must be exposed before grab() can render it.
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const QString path = KvQuillonTestSupport::artifact(QStringLiteral("ShowHeaderTable.png"));
    // The picture is saved as a test artifact.
    QVERIFY(table.grab().save(path));
}

KV_TEST_MAIN(TestShowHeaderTable)
#include "TestShowHeaderTable.moc"
