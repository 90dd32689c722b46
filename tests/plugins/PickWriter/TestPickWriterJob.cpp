/*
 * Runs the export job through `KvJobRun` on first-break files built with `KvFbFile` or written as
 * raw bytes in a per-test project. Each test checks up to three things. The text is compared with
 * `PickWriterExpected` or a serial `PickWriterLine` pass, and the log with golden lists built from
 * `head`, `cardPairs`, `written` and `Closing`. The output's lock in `KvSharedMemory` is checked
 * too. All projects share one database made in `initTestCase`. Cases cover formatting, station
 * joining, locks, missing folders, an unreadable definition, bad inputs, outputs that are inputs,
 * a user stop, a failed write and progress lines.
 */
#include "KvFbFile.h"
#include "KvFileSizeLimit.h"
#include "KvJobRun.h"
#include "KvMissingTable.h"
#include "KvQuillonTestSupport.h"
#include "KvSharedMemory.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "PickWriterExpected.h"
#include "PickWriterJob.h"
#include "PickWriterLine.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <memory>

#include "KvTestRegistry.h"

// The export through the task manager as the program runs it, on first-break files written
// byte by byte; outputs compared with texts worked out by the tests' own formatting, logs
// with their date lines masked.

namespace {

// All fifteen keys, out of order; the expected rows are 1 to 15 ascending, so key order does not
// set column order.
const QStringList AllKeys{"07", "01", "15", "02", "03", "04", "05", "06",
                          "08", "09", "10", "11", "12", "13", "14"};

// The positions set here act as the station factors, as `recordCases` shows: 1000 joins line and
// station, while 181 and 189 keep them apart.
KvTraceHeaderDefine lineDefine(int sourceLine, int groupLine)
{
    KvTraceHeaderDefine define;
    define.pos[KvTraceHeaderDefine::SourceLine] = sourceLine;
    define.pos[KvTraceHeaderDefine::GroupLine] = groupLine;
    return define;
}

// "<missing>" lets an absent file take part in a byte comparison.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

//! A file of \a count zero records behind its header, sparse: only the header takes room.
bool writeSparse(const QString &path, qint32 count)
{
    // A 16-byte header and 84 bytes per record: 3,000,000 records make 252,000,016 bytes of zeros
    // that cost no disk, and each zero record has time 0.
    KvFbFile header;
    header.fbNum = count;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(header.bytes()) == 16
           && file.resize(16 + qint64(84) * count);
}

PickWriterSettings settingsFor(const QStringList &inputs)
{
    PickWriterSettings settings;
    settings.fbNames = inputs;
    // Fills `txtNames`; the tests expect the input name plus ".txt" by default.
    settings.composeOutputNames();
    return settings;
}

//! The head of the log for default options and these inputs.
QStringList head(const PickWriterSettings &settings)
{
    // Mirrors the default settings; "<date time>" stands where the log's masked date line is.
    QStringList lines{"<date time>",
                      "",
                      "$$$$$$$$$______ Pick Writer to Text File ______$$$$$$$$$",
                      "",
                      "User settings--------------------------",
                      "",
                      " Restore station number: yes",
                      "  Set the error FB zero: no",
                      "Output unix format text: yes",
                      "    Write invalid FB as: -9999",
                      "          Custom string: " + settings.customizedStr,
                      "",
                      "Job cards------------------------"};
    // Each card takes three lines: its number, its input and " | " with its output.
    for (int i = 0; i < settings.fbNames.size(); ++i)
        lines << QString::number(i + 1) << settings.fbNames.at(i)
              << " | " + settings.txtNames.at(i);
    lines << "" << "Number of job cards: " + QString::number(settings.fbNames.size());
    return lines;
}

//! The pairs of an input whose header was read.
QStringList cardPairs(int i, int n, const QString &input, const QString &count,
                      const QString &polarity = "negative", const QString &range = "0 - 0 m")
{
    // The default polarity and range fit headers left as `KvFbFile` builds them.
    return {"",
            QStringLiteral(" -----Job no.: %1 / %2").arg(i).arg(n),
            "   Input file: " + input,
            "Number of FBs: " + count,
            "     Polarity: " + polarity,
            " Offset range: " + range};
}

QStringList written(const QString &output)
{
    return {"", "Output FB to text file, please wait ...", "", "Output file: " + output};
}

const QStringList Closing{"", "The jobs of exporting FB to text finished.", "<date time>"};

} // namespace

// Lets `KvFbRecord` be a test data column in `recordCases`.
Q_DECLARE_METATYPE(KvFbRecord)

class TestPickWriterJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void textEqualsItsOwnFormatting_data();
    void textEqualsItsOwnFormatting();
    void blocksEqualTheSerialFormatting_data();
    void blocksEqualTheSerialFormatting();
    void twoRecordExample();
    void recordCases_data();
    void recordCases();
    void taskAndLogNames();

    void lockedOutputIsRefused();
    void missingFolderReleasesTheLock();
    void unreadDefinitionWritesNoText();
    void unreadableInputs_data();
    void unreadableInputs();
    void outputsThatAreInputs_data();
    void outputsThatAreInputs();
    void stopKeepsTheOlderText();
    void failedWriteKeepsTheOlderText();
    void progressLines_data();
    void progressLines();

private:
    //! Runs the job to its end in \a project; the masked log.
    QStringList run(KvTestProject &project, const QStringList &keys,
                    const PickWriterSettings &settings, const QString &stopAt = QString(),
                    KvAbstractJob::StatusType *status = nullptr);

    // One database for all tests; projects are made in it per test.
    std::unique_ptr<KvTestDatabase> m_database;
};

void TestPickWriterJob::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestPickWriterJob::cleanupTestCase()
{
    m_database.reset();
}

QStringList TestPickWriterJob::run(KvTestProject &project, const QStringList &keys,
                                   const PickWriterSettings &settings, const QString &stopAt,
                                   KvAbstractJob::StatusType *status)
{
    // `stopAt` names a log line at which the run is stopped, as a user stop would.
    KvJobRun run(new PickWriterJob(keys, settings), project.logFolder());
    if (!stopAt.isEmpty())
        run.stopAt(stopAt);
    // "<timeout>" makes the following log comparison fail visibly instead of hanging.
    if (!run.run(120000))
        return {"<timeout>"};
    if (status)
        *status = run.status();
    return run.log();
}

void TestPickWriterJob::textEqualsItsOwnFormatting_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("unixText");
    QTest::addColumn<QVector<int>>("rows");
    const QVector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    QTest::newRow("default columns, \\n") << QStringList() << true << QVector<int>{1, 2, 3};
    QTest::newRow("default columns, \\r\\n") << QStringList() << false << QVector<int>{1, 2, 3};
    QTest::newRow("all fifteen, \\n") << AllKeys << true << all;
    QTest::newRow("all fifteen, \\r\\n") << AllKeys << false << all;
}

void TestPickWriterJob::textEqualsItsOwnFormatting()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, unixText);
    QFETCH(QVector<int>, rows);
    KvTestProject project(*m_database, QStringLiteral("Text"), lineDefine(1000, 189));
    QVERIFY(project.isOpen());
    KvFbFile input = KvFbFile::regular(40, 12);
    // A negative time and a negative coordinate go through the null and fixed-decimal paths.
    input.records[3].fb_time = -1.5f;
    input.records[5].source_x = -123.456f;
    const QString name = project.filePath("line.fb");
    QVERIFY(input.write(name));

    PickWriterSettings settings = settingsFor({name});
    settings.unixText = unixText;
    const QStringList log = run(project, keys, settings);
    QVERIFY(log.contains("Output file: " + name + ".txt"));

    PickWriterExpected expected;
    expected.rows = rows;
    expected.unixText = unixText;
    // Matches the definition's source position; the group factor keeps its default of 189.
    expected.sourceFactor = 1000;
    QCOMPARE(contents(name + ".txt"), expected.text(input.records));
}

void TestPickWriterJob::blocksEqualTheSerialFormatting_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("unixText");
    QTest::newRow("default columns, \\n") << QStringList() << true;
    QTest::newRow("all fifteen, \\r\\n") << AllKeys << false;
}

void TestPickWriterJob::blocksEqualTheSerialFormatting()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, unixText);
    KvTestProject project(*m_database, QStringLiteral("Blocks"), lineDefine(1000, 189));
    QVERIFY(project.isOpen());
    // More blocks than the pool formats ahead, and a last one cut short.
    const int blocks = 2 * QThread::idealThreadCount() + 3;
    KvFbFile input = KvFbFile::regular(int(PickWriterJob::BlockRecords) * blocks + 17, 240);
    // Every 97th record gets a null time, so nulls fall on both sides of block boundaries.
    for (int i = 0; i < input.records.size(); i += 97)
        input.records[i].fb_time = -1.0f;
    const QString name = project.filePath("blocks.fb");
    QVERIFY(input.write(name));
    PickWriterSettings settings = settingsFor({name});
    settings.unixText = unixText;
    const QStringList log = run(project, keys, settings);
    QVERIFY(log.contains("Output file: " + name + ".txt"));

    // The same lines one after another on this thread.
    const PickWriterLine line(PickWriterColumn::table(keys), settings, 1000, 189);
    const QByteArray records = input.bytes().mid(KvFbFile::HeaderBytes);
    // Sized for the widest possible line per record; `writeRecords` returns the end of what it
    // wrote, and the buffer is cut there.
    QByteArray serial(int(input.records.size()) * line.maxLineBytes(), '\0');
    char *end = line.writeRecords(serial.data(), reinterpret_cast<const uchar *>(records.data()),
                                  0, input.records.size());
    serial.truncate(int(end - serial.data()));
    const QByteArray text = contents(name + ".txt");
    // Comparing sizes first gives a readable failure before the byte comparison.
    QCOMPARE(text.size(), line.title().size() + serial.size());
    QVERIFY(text == line.title() + serial);
}

void TestPickWriterJob::twoRecordExample()
{
    KvTestProject project(*m_database, QStringLiteral("Example"));
    QVERIFY(project.isOpen());
    KvFbFile input;
    KvFbRecord first;
    first.ffid = 1001;
    first.channel = 25;
    first.fb_time = 123.456f;
    KvFbRecord second = first;
    second.channel = 26;
    second.fb_time = 0;
    input.records = {first, second};
    const QString name = project.filePath("example.fb");
    QVERIFY(input.write(name));
    run(project, {}, settingsFor({name}));
    // Widths 11, 8 and 8 plus '\n'; 123.456 prints in six significant digits and the zero time as
    // -9999.
    QCOMPARE(contents(name + ".txt"), QByteArray("       ffid channel fb_time\n"
                                                 "       1001      25 123.456\n"
                                                 "       1001      26   -9999\n"));
}

void TestPickWriterJob::recordCases_data()
{
    QTest::addColumn<KvFbRecord>("record");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("zeroFB");
    QTest::addColumn<bool>("initStation");
    QTest::addColumn<int>("sourceLinePos");
    QTest::addColumn<int>("groupLinePos");
    QTest::addColumn<QByteArray>("line");

    KvFbRecord base;
    base.ffid = 7;
    base.channel = 3;
    base.fb_time = 150.5f;
    const QStringList time{"03"};
    const auto with = [&base](void (*change)(KvFbRecord &)) {
        KvFbRecord r = base;
        change(r);
        return r;
    };
    QTest::newRow("time 0") << with([](KvFbRecord &r) { r.fb_time = 0; }) << time << false
                            << true << 181 << 189 << QByteArray("   -9999");
    QTest::newRow("negative time")
        << with([](KvFbRecord &r) { r.fb_time = -20.25f; }) << time << true << true << 181
        << 189 << QByteArray("   -9999");
    QTest::newRow("below a thousandth")
        << with([](KvFbRecord &r) { r.fb_time = 0.0009f; }) << time << false << true << 181
        << 189 << QByteArray("   -9999");
    // With `zeroFB` off, status has no effect on the time.
    QTest::newRow("status 2, zeroFB off")
        << with([](KvFbRecord &r) { r.status = 2; }) << time << false << true << 181 << 189
        << QByteArray("   150.5");
    QTest::newRow("status 2, zeroFB on")
        << with([](KvFbRecord &r) { r.status = 2; }) << time << true << true << 181 << 189
        << QByteArray("   -9999");
    // Only statuses above 1 are nulled.
    QTest::newRow("status 1, zeroFB on")
        << with([](KvFbRecord &r) { r.status = 1; }) << time << true << true << 181 << 189
        << QByteArray("   150.5");
    QTest::newRow("status 0, zeroFB on") << base << time << true << true << 181 << 189
                                         << QByteArray("   150.5");

    const QStringList stations{"12", "13", "14", "15"};
    KvFbRecord lines = base;
    lines.s_line = 12;
    lines.s_stat = 345;
    lines.g_line = 8;
    lines.g_stat = 67;
    // Neither 181 nor 189 exceeds 240, so line and station print as stored.
    QTest::newRow("lines at 181 and 189 stay") << lines << stations << false << true << 181
                                               << 189
                                               << QByteArray("         12        345"
                                                             "          8         67");
    QTest::newRow("source at 1000 joined") << lines << stations << false << true << 1000 << 189
                                           << QByteArray("          0      12345"
                                                         "          8         67");
    // The group uses its own factor: 8 * 500 + 67 = 4067.
    QTest::newRow("receiver follows its own position")
        << lines << stations << false << true << 181 << 500
        << QByteArray("         12        345          0       4067");
    QTest::newRow("both joined") << lines << stations << false << true << 1000 << 500
                                 << QByteArray("          0      12345          0       4067");
    QTest::newRow("initStation off keeps them")
        << lines << stations << false << false << 1000 << 500
        << QByteArray("         12        345          8         67");

    // A nine-digit channel overfills its width of 8, so no blank separates it from ffid.
    QTest::newRow("channel runs into ffid")
        << with([](KvFbRecord &r) {
               r.ffid = 1001;
               r.channel = 123456789;
           })
        << QStringList{"01", "02"} << false << true << 181 << 189
        << QByteArray("       1001123456789");
    QTest::newRow("float source x") << with([](KvFbRecord &r) { r.source_x = 500123.45f; })
                                    << QStringList{"08"} << false << true << 181 << 189
                                    << QByteArray("   500123.44");
    // Six significant digits push 1234567 into exponent form.
    QTest::newRow("time in exponent form")
        << with([](KvFbRecord &r) { r.fb_time = 1234567.0f; }) << time << false << true << 181
        << 189 << QByteArray("1.23457e+06");
    QTest::newRow("without ffid") << base << QStringList{"03", "02"} << false << true << 181
                                  << 189 << QByteArray("       3   150.5");
    QTest::newRow("negative integers")
        << with([](KvFbRecord &r) {
               r.offset = -2500;
               r.s_depth = -3;
           })
        << QStringList{"04", "07"} << false << true << 181 << 189
        << QByteArray("   -2500      -3");
}

void TestPickWriterJob::recordCases()
{
    QFETCH(KvFbRecord, record);
    QFETCH(QStringList, keys);
    QFETCH(bool, zeroFB);
    QFETCH(bool, initStation);
    QFETCH(int, sourceLinePos);
    QFETCH(int, groupLinePos);
    QFETCH(QByteArray, line);
    KvTestProject project(*m_database, QStringLiteral("Cases"),
                          lineDefine(sourceLinePos, groupLinePos));
    QVERIFY(project.isOpen());
    KvFbFile input;
    input.records = {record};
    const QString name = project.filePath("case.fb");
    QVERIFY(input.write(name));
    PickWriterSettings settings = settingsFor({name});
    settings.zeroFB = zeroFB;
    settings.initStation = initStation;
    run(project, keys, settings);
    // Title, one record and the empty piece after the last '\n'.
    const QList<QByteArray> lines = contents(name + ".txt").split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(1), line);
    QCOMPARE(lines.at(2), QByteArray());
}

void TestPickWriterJob::taskAndLogNames()
{
    // The task name is the first input followed by " ...", and empty when there is no input.
    PickWriterJob job({}, settingsFor({"/a/first.fb", "/a/second.fb"}));
    QCOMPARE(job.taskName(), QStringLiteral("PickWriter: /a/first.fb ..."));
    QCOMPARE(job.logName(), QStringLiteral("FBtoText"));
    PickWriterJob none({}, PickWriterSettings());
    QVERIFY(none.taskName().isEmpty());
}

void TestPickWriterJob::lockedOutputIsRefused()
{
    KvTestProject project(*m_database, QStringLiteral("Lock"));
    QVERIFY(project.isOpen());
    KvFbFile input = KvFbFile::regular(3, 3);
    input.polarity = -1;
    input.minOff = -100;
    input.maxOff = 1250;
    const QString held = project.filePath("held.fb");
    const QString free = project.filePath("free.fb");
    QVERIFY(input.write(held));
    QVERIFY(input.write(free));
    const PickWriterSettings settings = settingsFor({held, free});
    // The test holds the lock on the first output, as another job would.
    QVERIFY(KvSharedMemory::instance().tryLockFile(held + ".txt"));

    const QStringList log = run(project, {}, settings);
    // Checked before releasing, since releasing would hide whether the job freed a lock it did not
    // own.
    const bool stillHeld = !KvSharedMemory::instance().tryLockFile(held + ".txt");
    KvSharedMemory::instance().releaseFile(held + ".txt");
    QVERIFY(stillHeld);

    const QStringList golden =
        head(settings)
        + cardPairs(1, 2, held, "3", "negative", "-100 - 1250 m")
        + QStringList{"Warning: the output file is locked by another job!",
                      "The present job will be skipped!"}
        + cardPairs(2, 2, free, "3", "negative", "-100 - 1250 m") + written(free + ".txt")
        + Closing;
    QCOMPARE(log, golden);
    QVERIFY(!QFile::exists(held + ".txt"));
    QCOMPARE(contents(free + ".txt"), PickWriterExpected().text(input.records));
    // Released by the job: the next one takes it.
    QVERIFY(KvSharedMemory::instance().tryLockFile(free + ".txt"));
    KvSharedMemory::instance().releaseFile(free + ".txt");
}

void TestPickWriterJob::missingFolderReleasesTheLock()
{
    KvTestProject project(*m_database, QStringLiteral("Folder"));
    QVERIFY(project.isOpen());
    const QString name = project.filePath("line.fb");
    QVERIFY(KvFbFile::regular(2, 2).write(name));
    PickWriterSettings settings = settingsFor({name});
    // An output in a folder that does not exist yet. The second run succeeding shows the refused
    // card released its lock.
    const QString output = project.filePath("later/line.txt");
    settings.txtNames = QStringList{output};

    const QStringList refused{"Error: fail to create the file: " + output,
                              "The present job will be skipped"};
    QCOMPARE(run(project, {}, settings),
             head(settings) + cardPairs(1, 1, name, "2") + refused + Closing);
    QVERIFY(QDir(project.dataPath()).mkdir("later"));
    QCOMPARE(run(project, {}, settings),
             head(settings) + cardPairs(1, 1, name, "2") + written(output) + Closing);
    QCOMPARE(contents(output), PickWriterExpected().text(KvFbFile::regular(2, 2).records));
}

// Restoring stations follows the line positions of the definition: without it, no text.
void TestPickWriterJob::unreadDefinitionWritesNoText()
{
    KvTestProject project(*m_database, QStringLiteral("Unread"), lineDefine(1000, 189));
    QVERIFY(project.isOpen());
    const QString name = project.filePath("line.fb");
    QVERIFY(KvFbFile::regular(2, 2).write(name));
    const PickWriterSettings settings = settingsFor({name});
    QStringList log;
    {
        // The table stays missing only within this block. The error comes before any card, so no
        // card lines appear and no text is written.
        const KvMissingTable damaged(*m_database, QStringLiteral("traceheaders"));
        QVERIFY(damaged.isMissing());
        log = run(project, {}, settings);
    }
    const QString error =
        QStringLiteral("Error: fail to read the trace header definition from the database: ")
        + m_database->path();
    const QStringList skipped{"", error, "The present job will be skipped!"};
    QCOMPARE(log, head(settings) + skipped + Closing);
    QVERIFY(!QFile::exists(name + ".txt"));
}

void TestPickWriterJob::unreadableInputs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("text");

    const QString input = "<input>";
    // Ten records are counted, three are present, and the 20 trailing bytes fall short of a
    // fourth; the three are written with a warning.
    KvFbFile beyond = KvFbFile::regular(3, 3);
    beyond.fbNum = 10;
    beyond.trailing = QByteArray(20, '\x7f');
    PickWriterExpected expected;
    QTest::newRow("count beyond the data")
        << beyond.bytes()
        << QStringList{"",
                       " -----Job no.: 1 / 1",
                       "   Input file: <input>",
                       "Number of FBs: 10",
                       "     Polarity: negative",
                       " Offset range: 0 - 0 m",
                       "Warning: only 3 of the 10 FB records are in the file.",
                       "",
                       "Output FB to text file, please wait ...",
                       "",
                       "Output file: <input>.txt"}
        << expected.text(beyond.records);

    KvFbFile empty;
    empty.polarity = 1;
    // A header with no records writes the title alone.
    QTest::newRow("no records")
        << empty.bytes() << cardPairs(1, 1, input, "0", "positive") + written("<input>.txt")
        << QByteArray("       ffid channel fb_time\n");

    KvFbFile big;
    big.fbNum = 12345;
    big.polarity = 1;
    // The count line uses group separators, while the warning prints it plain.
    QTest::newRow("count only, no records")
        << big.bytes()
        << QStringList{"",
                       " -----Job no.: 1 / 1",
                       "   Input file: <input>",
                       "Number of FBs: 12,345",
                       "     Polarity: positive",
                       " Offset range: 0 - 0 m",
                       "Warning: only 0 of the 12345 FB records are in the file.",
                       "",
                       "Output FB to text file, please wait ...",
                       "",
                       "Output file: <input>.txt"}
        << QByteArray("       ffid channel fb_time\n");

    // A header that counts fewer records than follow: the count is written, with a warning.
    for (const qint32 count : {0, -5, 2}) {
        // Only the counted records are written, none when the count is 0 or negative: -5 gives
        // none, 2 gives the first two.
        KvFbFile fewer = KvFbFile::regular(4, 4);
        fewer.fbNum = count;
        QTest::newRow(qPrintable(QStringLiteral("count %1 beside 4 records").arg(count)))
            << fewer.bytes()
            << QStringList{"",
                           " -----Job no.: 1 / 1",
                           "   Input file: <input>",
                           "Number of FBs: " + QString::number(count),
                           "     Polarity: negative",
                           " Offset range: 0 - 0 m",
                           QStringLiteral("Warning: the header counts %1 FB records, but 4 are "
                                          "in the file.")
                               .arg(count),
                           "",
                           "Output FB to text file, please wait ...",
                           "",
                           "Output file: <input>.txt"}
            << expected.text(fewer.records.mid(0, qMax(0, count)));
    }

    // The spacing differs from `cardPairs`: no header could be read, so no count, polarity or
    // range lines follow.
    const QStringList unread{"",
                             "-----Job no.: 1 / 1",
                             "  Input file: <input>",
                             "Error: fail to read the file: <input>",
                             "The present job will be skipped"};
    // One byte short of the 16-byte header.
    QTest::newRow("shorter than its header") << QByteArray(15, '\1') << unread
                                             << QByteArray("<missing>");
    QTest::newRow("empty file") << QByteArray() << unread << QByteArray("<missing>");
}

void TestPickWriterJob::unreadableInputs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, text);
    KvTestProject project(*m_database, QStringLiteral("Unreadable"));
    QVERIFY(project.isOpen());
    const QString name = project.filePath("in.fb");
    QVERIFY(writeBytes(name, bytes));
    const PickWriterSettings settings = settingsFor({name});
    for (QString &line : lines)
        line.replace("<input>", name);

    QCOMPARE(run(project, {}, settings), head(settings) + lines + Closing);
    QCOMPARE(contents(name + ".txt"), text);
    // Input bytes are never changed, and the lock is released even when the card fails.
    QCOMPARE(contents(name), bytes);
    QVERIFY(KvSharedMemory::instance().tryLockFile(name + ".txt"));
    KvSharedMemory::instance().releaseFile(name + ".txt");
}

void TestPickWriterJob::outputsThatAreInputs_data()
{
    // The inputs, a text name made a link to another name (none when empty), and the card
    // whose text is refused; every other card writes its text.
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("refused");
    // The link makes a.fb.txt point at a.fb, so writing the text would overwrite that input.
    QTest::newRow("text links to its input") << QStringList{"a.fb"} << "a.fb.txt" << "a.fb" << 0;
    QTest::newRow("text links to the next card's input")
        << QStringList{"a.fb", "b.fb"} << "a.fb.txt" << "b.fb" << 0;
    // The clash is still caught when the input it points at was already processed.
    QTest::newRow("text links to the earlier card's input")
        << QStringList{"a.fb", "b.fb"} << "b.fb.txt" << "a.fb" << 1;
    // Card 0's text a.fb.txt is card 1's input, so card 0 is refused and card 1 writes
    // a.fb.txt.txt.
    QTest::newRow("text is the next card's input")
        << QStringList{"a.fb", "a.fb.txt"} << QString() << QString() << 0;
}

void TestPickWriterJob::outputsThatAreInputs()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(int, refused);
    KvTestProject project(*m_database, QStringLiteral("Clash"));
    QVERIFY(project.isOpen());
    const KvFbFile input = KvFbFile::regular(3, 3);
    QStringList paths;
    for (const QString &name : qAsConst(inputs)) {
        paths << project.filePath(name);
        QVERIFY(input.write(paths.last()));
    }
    if (!link.isEmpty())
        QVERIFY(QFile::link(project.filePath(target), project.filePath(link)));
    const PickWriterSettings settings = settingsFor(paths);

    QStringList golden = head(settings);
    for (int i = 0; i < paths.size(); ++i) {
        const QString output = settings.txtNames.at(i);
        golden << cardPairs(i + 1, paths.size(), paths.at(i), "3");
        if (i == refused)
            golden << "Error: the output file is an input file: " + output
                   << "The present job will be skipped";
        else
            golden << written(output);
    }
    QCOMPARE(run(project, {}, settings), golden + Closing);
    for (const QString &path : qAsConst(paths))
        QCOMPARE(contents(path), input.bytes());
    for (int i = 0; i < paths.size(); ++i) {
        if (i != refused)
            QCOMPARE(contents(settings.txtNames.at(i)), PickWriterExpected().text(input.records));
    }
}

void TestPickWriterJob::stopKeepsTheOlderText()
{
    KvTestProject project(*m_database, QStringLiteral("Stop"));
    QVERIFY(project.isOpen());
    const QString before = project.filePath("before.fb");
    const QString big = project.filePath("big.fb");
    const QString after = project.filePath("after.fb");
    QVERIFY(KvFbFile::regular(5, 5).write(before));
    // Large enough for progress lines, so "__10%" appears and the stop falls mid-file.
    QVERIFY(writeSparse(big, 3000000));
    QVERIFY(KvFbFile::regular(5, 5).write(after));
    // An earlier export of the big file, which the stopped run must leave as it was.
    QVERIFY(writeBytes(big + ".txt", "an earlier export\n"));
    const PickWriterSettings settings = settingsFor({before, big, after});

    KvAbstractJob::StatusType status = KvAbstractJob::Idle;
    const QStringList log = run(project, {}, settings, "__10%", &status);
    QCOMPARE(status, KvAbstractJob::Aborted);
    const QStringList golden =
        head(settings) + cardPairs(1, 3, before, "5") + written(before + ".txt")
        + cardPairs(2, 3, big, "3,000,000")
        + QStringList{"", "Output FB to text file ......", "__10%", "",
                      "The job was aborted by the user.", "",
                      "Incomplete output file " + big + ".txt is deleted."}
        + Closing;
    QCOMPARE(log, golden);
    QCOMPARE(contents(big + ".txt"), QByteArray("an earlier export\n"));
    QCOMPARE(contents(before + ".txt"),
             PickWriterExpected().text(KvFbFile::regular(5, 5).records));
    // The card after the stop never runs.
    QVERIFY(!QFile::exists(after + ".txt"));
    // Nothing of the stopped text is left beside it.
    QCOMPARE(QDir(project.dataPath()).entryList(QDir::Files).size(), 5);
    QVERIFY(KvSharedMemory::instance().tryLockFile(big + ".txt"));
    KvSharedMemory::instance().releaseFile(big + ".txt");
}

void TestPickWriterJob::failedWriteKeepsTheOlderText()
{
    KvTestProject project(*m_database, QStringLiteral("Full"));
    QVERIFY(project.isOpen());
    const QString name = project.filePath("line.fb");
    QVERIFY(KvFbFile::regular(20000, 100).write(name));
    QVERIFY(writeBytes(name + ".txt", "an earlier export\n"));
    const PickWriterSettings settings = settingsFor({name});

    // A file size limit stands for a full disk: writes beyond it fail.
    QStringList log;
    {
        // 20,000 records of text exceed the 256 KiB limit, so the write fails partway.
        const KvFileSizeLimit limit(256 * 1024);
        QVERIFY(limit.isSet());
        log = run(project, {}, settings);
    }

    const QStringList failed{"", "Output FB to text file, please wait ...",
                             "Error: fail to write the file: " + name + ".txt",
                             "The present job will be skipped"};
    QCOMPARE(log, head(settings) + cardPairs(1, 1, name, "20,000") + failed + Closing);
    QCOMPARE(contents(name + ".txt"), QByteArray("an earlier export\n"));
    // Only the input and the earlier text remain.
    QCOMPARE(QDir(project.dataPath()).entryList(QDir::Files).size(), 2);
}

void TestPickWriterJob::progressLines_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("lines");
    const QStringList nine{"__10%", "__20%", "__30%", "__40%", "__50%",
                           "__60%", "__70%", "__80%", "__90%"};
    // Below 2,000,000 records no percent lines appear and the "please wait ..." form is logged;
    // from 2,000,000 the "......" form is used.
    QTest::newRow("1,999,999") << 1999999 << QStringList();
    QTest::newRow("2,000,000") << 2000000 << nine;
    QTest::newRow("2,000,009") << 2000009 << nine + QStringList{"__100%"};
}

void TestPickWriterJob::progressLines()
{
    QFETCH(int, records);
    QFETCH(QStringList, lines);
    KvTestProject project(*m_database, QStringLiteral("Progress"));
    QVERIFY(project.isOpen());
    const QString name = project.filePath("big.fb");
    QVERIFY(writeSparse(name, records));
    const QStringList log = run(project, {}, settingsFor({name}));
    QStringList percents;
    for (const QString &line : log) {
        if (line.startsWith("__"))
            percents << line;
    }
    QCOMPARE(percents, lines);
    QVERIFY(log.contains(lines.isEmpty() ? "Output FB to text file, please wait ..."
                                         : "Output FB to text file ......"));
    // 28 bytes a line, widths 11 + 8 + 8 plus '\n'; a zero record's time prints as -9999, which
    // fits its width. One extra line counts the title.
    QCOMPARE(QFileInfo(name + ".txt").size(), 28 * (qint64(records) + 1));
}

KV_TEST_MAIN(TestPickWriterJob)
#include "TestPickWriterJob.moc"
