/*
 * Tests KvSegyHeaderParser on header files built by hand and on files its static generate() splits
 * out of SEG-Y files written by KvSegyFile. A header file holds a trace count and a run count,
 * each 4 bytes little-endian, then one 240-byte header per trace, then the run ffids followed by
 * the run lengths. The parser reads rows through a KvTraceHeaderDefine and custom fields, maps
 * each ffid to its first and last trace, and reports damage through errorString(). generate() is
 * checked for naming, reuse, its progress dialog, cancelling, empty input and a missing definition
 * table, with dialogs and message boxes recorded.
 */
#include "KvMessageBoxRecorder.h"
#include "KvMissingTable.h"
#include "KvSegyHeaderParser.h"
#include "KvTestDatabase.h"
#include "KvTraceHeaderDefineNode.h"

#include "KvBigEndian.h"
#include "KvProgressWatcher.h"
#include "KvSegyFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "KvTestRegistry.h"

using Runs = QList<QPair<int, int>>;

class TestKvSegyHeaderParser : public QObject
{
    Q_OBJECT

private slots:
    void rowsFieldByField();
    void lineWords_data();
    void lineWords();
    void customWords_data();
    void customWords();
    void rowsAskedBeyondTheEnd_data();
    void rowsAskedBeyondTheEnd();
    void fileCutAfterItWasOpened();
    void ffidMapper_data();
    void ffidMapper();
    void damagedFilesAreNotRead_data();
    void damagedFilesAreNotRead();
    void newFileForgetsTheOldShots();
    void generateNamesTheHeaderFile_data();
    void generateNamesTheHeaderFile();
    void generateReusesAnExistingFile();
    void generateSplitsUnderAProgressDialog();
    void cancelledGenerateLeavesNothing();
    void generateWithoutTracesWritesNothing();
    void generateWithoutTheDefinitionWritesNothing();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const;

    QTemporaryDir m_dir;
};

namespace {

struct Word
{
    // Positions count from 1; headerFile subtracts 1 to get the byte offset.
    int position;
    int bytes;
    qint64 value;
};

// A header file written by hand: the counts, the 240-byte headers, the runs.
QByteArray headerFile(const QList<QList<Word>> &traces, const Runs &runs)
{
    // The file starts with 8 bytes of counts, then 240 bytes per trace, so two traces make 488
    // bytes.
    QByteArray bytes(8 + 240 * traces.size(), '\0');
    // Writes the lowest byte first.
    auto putLittle = [](QByteArray &buffer, int at, qint32 value) {
        for (int i = 0; i < 4; ++i)
            buffer[at + i] = char((quint32(value) >> (8 * i)) & 0xff);
    };
    putLittle(bytes, 0, traces.size());
    putLittle(bytes, 4, runs.size());
    for (int t = 0; t < traces.size(); ++t) {
        // Each word goes at 8 + 240 * t + position - 1, so position 9 of the second trace lands at
        // byte 256.
        for (const Word &word : traces.at(t))
            KvBigEndian::put(bytes, 8 + 240 * t + word.position - 1, word.bytes, word.value);
    }
    // The run table follows the headers: all run ffids first, then all run lengths. With two runs,
    // the ffids sit at table bytes 0 and 4 and the lengths at 8 and 12.
    QByteArray tables(8 * runs.size(), '\0');
    for (int r = 0; r < runs.size(); ++r) {
        putLittle(tables, 4 * r, runs.at(r).first);
        putLittle(tables, 4 * (runs.size() + r), runs.at(r).second);
    }
    return bytes + tables;
}

QList<QList<Word>> ffidTraces(const QList<int> &ffids)
{
    QList<QList<Word>> traces;
    for (int ffid : ffids)
        traces << QList<Word>{{9, 4, ffid}};
    return traces;
}

KvTraceHeaderDefine mixedDefine()
{
    using W = KvTraceHeaderDefine;
    // Only the listed widths and positions change; every other entry keeps KvTraceHeaderDefine's
    // default.
    KvTraceHeaderDefine define;
    define.bytes[W::ChannelNo] = 2;
    define.bytes[W::GroupElev] = 2;
    define.bytes[W::SourceElev] = 2;
    define.bytes[W::GroupX] = 2;
    define.pos[W::GroupY] = 239; // its 4 bytes would end beyond the header
    // Position 0 gives source_line 1 in rowsFieldByField.
    define.pos[W::SourceLine] = 0;
    // With position 1000, group_line is expected to be the station word at 197 divided by 1000, so
    // -12345 gives -12.
    define.pos[W::GroupLine] = 1000;
    define.pos[W::GroupStat] = 197;
    return define;
}

} // namespace

QString TestKvSegyHeaderParser::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    // An empty string comes back when the file could not be written whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path(name);
}

void TestKvSegyHeaderParser::rowsFieldByField()
{
    // The word at 237 is filled with 0x7f bytes, so a group_y read reaching into it would come out
    // non-zero.
    const QList<Word> first{{9, 4, 1001},     {13, 2, -3},      {37, 4, -1250},
                            {41, 2, 30000},    {45, 2, -32768},  {49, 4, 12},
                            {73, 4, 500000},   {77, 4, -600000}, {81, 2, 1234},
                            {237, 4, 0x7f7f7f7f}, {185, 4, 101}, {197, 4, -12345}};
    // The second trace checks signs of 2-byte words: 65535 reads as -1 and 0x8001 as -32767, and
    // its station 4321 gives group_line 4.
    const QList<Word> second{{9, 4, 1002}, {13, 2, 65535}, {41, 2, 0x8001}, {197, 4, 4321}};
    const QString name = write(QStringLiteral("mixed.hed"),
                               headerFile({first, second}, {{1001, 1}, {1002, 1}}));
    KvSegyHeaderParser parser(name);
    QCOMPARE(parser.filename(), name);
    QCOMPARE(parser.totalTraces(), 2);
    QCOMPARE(parser.totalShots(), 2);
    parser.setTraceHeaderDefine(mixedDefine());
    // Custom index 2 leaves both custom fields at 0; customWords fills them through indexes 0 and
    // 1.
    parser.setCustomField(2, 5, 4);

    QVector<KvSegyHeaderParser::SegyHeader> rows;
    QCOMPARE(parser.getSegyHeaders(rows, 0, 2), 2);
    const KvSegyHeaderParser::SegyHeader &a = rows.at(0);
    // Rows number their traces from 1.
    QCOMPARE(a.trace_no, 1);
    QCOMPARE(a.ffid, 1001);
    QCOMPARE(a.channel_no, -3);       // 16 bits, with their sign
    QCOMPARE(a.offset, -1250);
    QCOMPARE(a.group_elev, 30000);
    QCOMPARE(a.source_elev, -32768);
    QCOMPARE(a.source_depth, 12);
    QCOMPARE(a.source_x, 500000);
    QCOMPARE(a.source_y, -600000);
    QCOMPARE(a.group_x, 1234);
    QCOMPARE(a.group_y, 0);           // not inside the header
    QCOMPARE(a.source_line, 1);       // position 0
    QCOMPARE(a.source_stat, 101);
    QCOMPARE(a.group_line, -12);      // the station word divided by 1000
    QCOMPARE(a.group_stat, -12345);   // as stored
    QCOMPARE(a.custom_one, 0);
    QCOMPARE(a.custom_two, 0);
    const KvSegyHeaderParser::SegyHeader &b = rows.at(1);
    QCOMPARE(b.trace_no, 2);
    QCOMPARE(b.ffid, 1002);
    QCOMPARE(b.channel_no, -1);
    QCOMPARE(b.group_elev, -32767);
    // Words the file never set read as 0.
    QCOMPARE(b.offset, 0);
    QCOMPARE(b.group_line, 4);
    QCOMPARE(b.group_stat, 4321);
}

void TestKvSegyHeaderParser::lineWords_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<qint64>("lineWord");   // stored at 181 with the width
    QTest::addColumn<qint64>("station");    // stored at 185, 4 bytes
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("shownStation");
    // With position 0, the 9 stored at 181 is ignored and the line is 1.
    QTest::newRow("no line word") << 0 << 4 << qint64(9) << qint64(101) << 1 << 101;
    QTest::newRow("4-byte line") << 181 << 4 << qint64(-70000) << qint64(101) << -70000 << 101;
    QTest::newRow("2-byte line") << 181 << 2 << qint64(-2) << qint64(101) << -2 << 101;
    // Positions past 240 divide the station word: 12345 / 1000 gives 12 and 482 / 241 gives 2.
    QTest::newRow("divisor") << 1000 << 4 << qint64(0) << qint64(12345) << 12 << 12345;
    QTest::newRow("just above the header") << 241 << 4 << qint64(0) << qint64(482) << 2 << 482;
}

void TestKvSegyHeaderParser::lineWords()
{
    QFETCH(int, position);
    QFETCH(int, bytes);
    QFETCH(qint64, lineWord);
    QFETCH(qint64, station);
    QFETCH(int, line);
    QFETCH(int, shownStation);
    const QString name = write(QStringLiteral("lines.hed"),
                               headerFile({{{181, bytes, lineWord}, {185, 4, station}}},
                                          {{0, 1}}));
    KvSegyHeaderParser parser(name);
    KvTraceHeaderDefine define;
    // Only SourceLine changes; source_stat is read from 185 in every row.
    define.pos[KvTraceHeaderDefine::SourceLine] = position;
    define.bytes[KvTraceHeaderDefine::SourceLine] = bytes;
    parser.setTraceHeaderDefine(define);
    QVector<KvSegyHeaderParser::SegyHeader> rows;
    QCOMPARE(parser.getSegyHeaders(rows, 0, 1), 1);
    QCOMPARE(rows.first().source_line, line);
    QCOMPARE(rows.first().source_stat, shownStation);
}

void TestKvSegyHeaderParser::customWords_data()
{
    // The trace holds 0x8001 at 239-240, -2 at 181-184 and 0x9c at 1.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("word");
    QTest::newRow("4 bytes") << 181 << 4 << -2;
    QTest::newRow("2 bytes at the end") << 239 << 2 << -32767;
    // 0x9c is 156 as an unsigned byte and -100 as a signed one.
    QTest::newRow("1 byte, signed") << 1 << 1 << -100;
    // Position 240 is the low byte of 0x8001.
    QTest::newRow("last byte") << 240 << 1 << 1;
    // A word that would end past byte 240, position 0, or a width other than 1, 2 or 4 reads as 0.
    QTest::newRow("2 bytes past the end") << 240 << 2 << 0;
    QTest::newRow("4 bytes past the end") << 238 << 4 << 0;
    QTest::newRow("position 0") << 0 << 2 << 0;
    QTest::newRow("no bytes") << 181 << 0 << 0;
    QTest::newRow("3 bytes") << 181 << 3 << 0;
    QTest::newRow("8 bytes") << 181 << 8 << 0;
}

void TestKvSegyHeaderParser::customWords()
{
    QFETCH(int, position);
    QFETCH(int, bytes);
    QFETCH(int, word);
    const QString name = write(QStringLiteral("custom.hed"),
                               headerFile({{{1, 1, 0x9c}, {181, 4, -2}, {239, 2, 0x8001}}},
                                          {{0, 1}}));
    KvSegyHeaderParser parser(name);
    parser.setCustomField(0, position, bytes);
    // custom_two stays -2 in every row, so a first field that reads as 0 does not disturb the
    // second.
    parser.setCustomField(1, 181, 4);
    QVector<KvSegyHeaderParser::SegyHeader> rows;
    QCOMPARE(parser.getSegyHeaders(rows, 0, 1), 1);
    QCOMPARE(rows.first().custom_one, word);
    QCOMPARE(rows.first().custom_two, -2);
}

void TestKvSegyHeaderParser::rowsAskedBeyondTheEnd_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("traceNumbers");
    // From row 3 of five, only rows 3 and 4 exist; they are shown as traces 4 and 5.
    QTest::newRow("past the end") << 3 << 10 << QList<int>{4, 5};
    QTest::newRow("from the end") << 5 << 1 << QList<int>{};
    QTest::newRow("before the start") << -1 << 3 << QList<int>{};
    QTest::newRow("none asked") << 0 << 0 << QList<int>{};
    QTest::newRow("negative count") << 0 << -1 << QList<int>{};
}

void TestKvSegyHeaderParser::rowsAskedBeyondTheEnd()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QList<int>, traceNumbers);
    const QString name = write(QStringLiteral("five.hed"),
                               headerFile(ffidTraces({1, 1, 2, 2, 2}), {{1, 2}, {2, 3}}));
    KvSegyHeaderParser parser(name);
    // rows starts with seven entries; the call resizes it to the rows it returns, dropping the old
    // ones.
    QVector<KvSegyHeaderParser::SegyHeader> rows(7);
    QCOMPARE(parser.getSegyHeaders(rows, first, count), traceNumbers.size());
    QCOMPARE(rows.size(), traceNumbers.size());
    for (int k = 0; k < rows.size(); ++k)
        QCOMPARE(rows.at(k).trace_no, traceNumbers.at(k));
}

void TestKvSegyHeaderParser::fileCutAfterItWasOpened()
{
    // Another program cuts the file to its first ten headers after it was opened: its rows
    // are not read from beyond its end.
    QList<int> ffids;
    for (int t = 0; t < 200; ++t)
        ffids << 7;
    const QString name =
        write(QStringLiteral("cut.hed"), headerFile(ffidTraces(ffids), {{7, 200}}));
    KvSegyHeaderParser parser(name);
    QCOMPARE(parser.totalTraces(), 200);
    // Cutting to 8 + 240 * 10 bytes keeps the counts and ten headers, while the counts still claim
    // 200 traces.
    QVERIFY(QFile::resize(name, 8 + 240 * 10));
    QVector<KvSegyHeaderParser::SegyHeader> rows;
    // A request reaching past the cut returns no rows at all, not even the ten still there; a
    // request inside the cut is read.
    QCOMPARE(parser.getSegyHeaders(rows, 0, 200), 0);
    QCOMPARE(parser.getSegyHeaders(rows, 0, 5), 5);
    QCOMPARE(rows.at(4).ffid, 7);
}

void TestKvSegyHeaderParser::ffidMapper_data()
{
    QTest::addColumn<QList<int>>("ffids");
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<QVector2D>>("ranges");
    // Ranges hold the first and last trace index: ffid 1 covers traces 0 to 1 and ffid 2 covers
    // traces 2 to 4.
    QTest::newRow("two shots") << QList<int>{1, 1, 2, 2, 2}
                               << Runs{{1, 2}, {2, 3}} << QList<int>{1, 2}
                               << QList<QVector2D>{{0, 1}, {2, 4}};
    // ffid 1 has two runs, and its later run at trace 2 replaces the first one; totalShots still
    // counts three runs.
    QTest::newRow("the later run wins") << QList<int>{1, 2, 1}
                                        << Runs{{1, 1}, {2, 1}, {1, 1}}
                                        << QList<int>{1, 2}
                                        << QList<QVector2D>{{2, 2}, {1, 1}};
}

void TestKvSegyHeaderParser::ffidMapper()
{
    QFETCH(QList<int>, ffids);
    QFETCH(Runs, runs);
    QFETCH(QList<int>, keys);
    QFETCH(QList<QVector2D>, ranges);
    KvSegyHeaderParser parser(
        write(QStringLiteral("shots.hed"), headerFile(ffidTraces(ffids), runs)));
    QCOMPARE(parser.totalShots(), runs.size());
    const QMap<int, QVector2D> &map = parser.ffidMapper();
    // QMap returns its keys in ascending order.
    QCOMPARE(map.keys(), keys);
    QCOMPARE(map.values(), ranges);
    QVERIFY(parser.errorString().isEmpty());
}

void TestKvSegyHeaderParser::damagedFilesAreNotRead_data()
{
    // Three traces and two runs make 8 + 720 + 16 = 744 bytes.
    const QByteArray whole = headerFile(ffidTraces({1, 1, 2}), {{1, 2}, {2, 1}});
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");
    QTest::newRow("truncated") << whole.left(whole.size() - 1) << false;
    QTest::newRow("longer than its counts") << whole + QByteArray(4, '\0') << false;
    QTest::newRow("shorter than its counts") << whole.left(5) << false;
    QByteArray negative = whole;
    // Byte 3 is the top byte of the little-endian trace count, so 0x80 there makes the count
    // negative.
    negative[3] = char(0x80);
    QTest::newRow("negative trace count") << negative << false;
    QByteArray moreShots = whole;
    // This sets a run count of 4 against three traces. The 16 added bytes give the 760 bytes the
    // counts call for, so the file's size matches.
    moreShots[4] = 4;
    QTest::newRow("more shots than traces") << moreShots + QByteArray(16, '\0') << false;
    // Counts that do not add up to the traces: the rows are there, the shots are not.
    QTest::newRow("runs beyond the traces")
        << headerFile(ffidTraces({1, 1, 2}), {{1, 2}, {2, 2}}) << true;
    // A run of length 0 opens the rows but maps no shots, like runs that overrun the traces.
    QTest::newRow("empty run") << headerFile(ffidTraces({1, 1, 2}), {{1, 0}, {2, 1}}) << true;
}

void TestKvSegyHeaderParser::damagedFilesAreNotRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    const QString name = write(QStringLiteral("damaged.hed"), bytes);
    KvSegyHeaderParser parser(name);
    // A file that is not opened leaves filename() empty. Either way the error names the path and
    // no ffids are mapped.
    QCOMPARE(parser.filename().isEmpty(), !opens);
    QVERIFY(parser.ffidMapper().isEmpty());
    QVERIFY(!parser.errorString().isEmpty());
    QVERIFY2(parser.errorString().contains(name), qPrintable(parser.errorString()));
    QVector<KvSegyHeaderParser::SegyHeader> rows;
    // Files that do open still give their three rows.
    QCOMPARE(parser.getSegyHeaders(rows, 0, 3), opens ? 3 : 0);
    if (!opens) {
        QCOMPARE(parser.totalTraces(), 0);
        QCOMPARE(parser.totalShots(), 0);
    }

    // A file that does not exist behaves like one that cannot be opened.
    KvSegyHeaderParser missing(path(QStringLiteral("missing.hed")));
    QVERIFY(missing.filename().isEmpty());
    QCOMPARE(missing.totalTraces(), 0);
    QVERIFY(missing.ffidMapper().isEmpty());
    QCOMPARE(missing.getSegyHeaders(rows, 0, 3), 0);
}

void TestKvSegyHeaderParser::newFileForgetsTheOldShots()
{
    KvSegyHeaderParser parser(write(QStringLiteral("a.hed"),
                                    headerFile(ffidTraces({7, 7}), {{7, 2}})));
    QCOMPARE(parser.ffidMapper().keys(), QList<int>{7});
    // setFilename replaces the traces and shots with those of the new file.
    parser.setFilename(write(QStringLiteral("b.hed"), headerFile(ffidTraces({8}), {{8, 1}})));
    QCOMPARE(parser.totalTraces(), 1);
    QCOMPARE(parser.ffidMapper().keys(), QList<int>{8});
}

void TestKvSegyHeaderParser::generateNamesTheHeaderFile_data()
{
    QTest::addColumn<QString>("segy");
    QTest::addColumn<QString>("header");
    // A .segy or .sgy suffix, in any letter case, becomes .hed, and only the last suffix is
    // replaced.
    QTest::newRow("segy") << "line1.segy" << "line1.hed";
    QTest::newRow("upper-case SGY") << "line1.SGY" << "line1.hed";
    QTest::newRow("dots in the name") << "a.b.sgy" << "a.b.hed";
    // Any other suffix, or none at all, makes generate return an empty string.
    QTest::newRow("other suffix") << "line1.txt" << "";
    QTest::newRow("no suffix") << "line1" << "";
}

void TestKvSegyHeaderParser::generateNamesTheHeaderFile()
{
    QFETCH(QString, segy);
    QFETCH(QString, header);
    QTemporaryDir dir;
    const QString segyPath = dir.filePath(segy);
    QVERIFY(KvSegyFile::regular(3, 3, 4).write(segyPath));
    const QString result = KvSegyHeaderParser::generate(segyPath, nullptr);
    QCOMPARE(result, header.isEmpty() ? QString() : dir.filePath(header));
    if (!header.isEmpty())
        QCOMPARE(KvSegyHeaderParser(result).totalTraces(), 3);
    // A SEG-Y path that does not exist also gives an empty string.
    QCOMPARE(KvSegyHeaderParser::generate(dir.filePath("missing.sgy"), nullptr), QString());
}

void TestKvSegyHeaderParser::generateReusesAnExistingFile()
{
    QVERIFY(KvSegyFile::regular(3, 3, 4).write(path(QStringLiteral("reuse.sgy"))));
    // This content is not a valid header file, so the final comparison shows generate neither
    // reads nor rewrites an existing .hed.
    write(QStringLiteral("reuse.hed"), "kept as it is");
    KvProgressWatcher watcher;
    QCOMPARE(KvSegyHeaderParser::generate(path(QStringLiteral("reuse.sgy")), nullptr),
             path(QStringLiteral("reuse.hed")));
    // No dialog is shown when the existing file is reused.
    QVERIFY(watcher.shown().isEmpty());
    QFile file(path(QStringLiteral("reuse.hed")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept as it is"));
}

void TestKvSegyHeaderParser::generateSplitsUnderAProgressDialog()
{
    KvSegyFile segy = KvSegyFile::regular(3, 25, 4);
    // Each trace gets a distinct 2-byte word at 41, so trace index 11 holds -100 - 11 = -111.
    for (int i = 0; i < segy.traces.size(); ++i)
        segy.traces[i].set(41, 2, -100 - i);
    QVERIFY(segy.write(path(QStringLiteral("dialog.sgy"))));
    QWidget parent;
    KvProgressWatcher watcher;
    QCOMPARE(KvSegyHeaderParser::generate(path(QStringLiteral("dialog.sgy")), &parent),
             path(QStringLiteral("dialog.hed")));
    QCOMPARE(watcher.shown().size(), 1);
    const KvProgressWatcher::Shown &shown = watcher.shown().first();
    QCOMPARE(shown.title, QStringLiteral("SEGY Header Extractor"));
    QCOMPARE(shown.label, QStringLiteral("Extracting SEGY Header Information..."));
    QCOMPARE(shown.cancelText, QStringLiteral("Cancel"));
    // Only a lower bound on the dialog's minimum size is checked here.
    QVERIFY(shown.minimumSize.width() >= 300 && shown.minimumSize.height() >= 80);
    QVERIFY(shown.modal);
    QCOMPARE(shown.parent, &parent);
    QCOMPARE(shown.values.last(), 100);
    KvSegyHeaderParser parser(path(QStringLiteral("dialog.hed")));
    QCOMPARE(parser.totalTraces(), 25);
    QCOMPARE(parser.totalShots(), 3);
    KvTraceHeaderDefine define;
    define.pos[KvTraceHeaderDefine::ChannelNo] = 15; // the low half of the 4-byte word
    define.bytes[KvTraceHeaderDefine::ChannelNo] = 2;
    define.bytes[KvTraceHeaderDefine::GroupElev] = 2;
    parser.setTraceHeaderDefine(define);
    QVector<KvSegyHeaderParser::SegyHeader> rows;
    // From index 11 the rows are traces 12 and 13. Position 15 with 2 bytes reads the low half of
    // the channel word, which is 2 for trace 12.
    QCOMPARE(parser.getSegyHeaders(rows, 11, 2), 2);
    QCOMPARE(rows.at(0).trace_no, 12);
    QCOMPARE(rows.at(0).ffid, 2);
    QCOMPARE(rows.at(0).channel_no, 2);
    QCOMPARE(rows.at(0).group_elev, -111);
    QCOMPARE(rows.at(1).group_elev, -112);
    // ffid 3 covers traces 20 to 24.
    QCOMPARE(parser.ffidMapper().value(3), QVector2D(20, 24));
}

void TestKvSegyHeaderParser::cancelledGenerateLeavesNothing()
{
    // Large enough that the split is still running when the dialog takes its first value.
    QVERIFY(KvSegyFile::regular(3, 20000, 1000).write(path(QStringLiteral("big.sgy"))));
    KvProgressWatcher watcher;
    watcher.cancelOnFirstValue(true);
    KvMessageBoxRecorder boxes;
    // A cancel returns an empty string, leaves no .hed behind and shows no message box.
    QCOMPARE(KvSegyHeaderParser::generate(path(QStringLiteral("big.sgy")), nullptr), QString());
    QVERIFY(!QFile::exists(path(QStringLiteral("big.hed"))));
    QVERIFY(boxes.requests().isEmpty());
    QFile::remove(path(QStringLiteral("big.sgy")));
}

void TestKvSegyHeaderParser::generateWithoutTracesWritesNothing()
{
    // A SEG-Y file with no traces.
    QVERIFY(KvSegyFile::regular(3, 0, 4).write(path(QStringLiteral("empty.sgy"))));
    KvMessageBoxRecorder boxes;
    QCOMPARE(KvSegyHeaderParser::generate(path(QStringLiteral("empty.sgy")), nullptr), QString());
    QVERIFY(!QFile::exists(path(QStringLiteral("empty.hed"))));
    // A single Warning box naming the SEG-Y path is the only report.
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Warning"));
    QVERIFY(boxes.last().text.contains(path(QStringLiteral("empty.sgy"))));
}

// Without the project's definition no header file is split, one warning says why, and an
// existing file is reused as it is.
void TestKvSegyHeaderParser::generateWithoutTheDefinitionWritesNothing()
{
    KvTestDatabase db;
    // generate reads the trace header definition through the database session opened here.
    QVERIFY(db.openSession(QStringLiteral("hed")) != -1);
    QVERIFY(KvSegyFile::ffidAtByte17(4, 3).write(path(QStringLiteral("held.sgy"))));
    QVERIFY(KvSegyFile::ffidAtByte17(4, 3).write(path(QStringLiteral("kept.sgy"))));
    write(QStringLiteral("kept.hed"), "kept as it is");
    {
        // While this guard lives, the traceheaders table is missing. It is back once the block
        // ends, as the last generate call shows.
        const KvMissingTable damaged(db, QStringLiteral("traceheaders"));
        QVERIFY(damaged.isMissing());
        KvProgressWatcher watcher;
        KvMessageBoxRecorder boxes;
        QCOMPARE(KvSegyHeaderParser::generate(path(QStringLiteral("held.sgy")), nullptr),
                 QString());
        QVERIFY(!QFile::exists(path(QStringLiteral("held.hed"))));
        QVERIFY(watcher.shown().isEmpty());
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Warning"));
        // The warning text is matched exactly and ends with the database's path.
        QCOMPARE(boxes.last().text,
                 QStringLiteral("Error: fail to read the trace header definition from the "
                                "database: ")
                     + db.path());
        // With the definition missing, an existing .hed is still returned and no second warning
        // appears.
        QCOMPARE(KvSegyHeaderParser::generate(path(QStringLiteral("kept.sgy")), nullptr),
                 path(QStringLiteral("kept.hed")));
        QCOMPARE(boxes.requests().size(), 1);
    }
    QFile file(path(QStringLiteral("kept.hed")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept as it is"));
    KvProgressWatcher watcher;
    // After the block, the same call on held.sgy writes held.hed.
    QCOMPARE(KvSegyHeaderParser::generate(path(QStringLiteral("held.sgy")), nullptr),
             path(QStringLiteral("held.hed")));
    // endSession closes the session opened at the start of the case.
    KvTestDatabase::endSession();
}

KV_TEST_MAIN(TestKvSegyHeaderParser)
#include "TestKvSegyHeaderParser.moc"
