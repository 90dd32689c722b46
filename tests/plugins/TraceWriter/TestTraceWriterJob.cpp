/*
 * Runs the subset writer's job the way the program does, through KvJobRun, on SEG-Y fixture files,
 * and checks its log lines, its output bytes, its index and its file locks. Each test builds an
 * Options value, settingsFor turns it into TraceWriterSettings with the output names filled in,
 * and runJob runs a ReportingJob to its end and returns the log. When the run times out or ends in
 * another status, runJob puts a marker line in front of the log, so every comparison on it fails
 * and shows why. initTestCase must run first: every test takes its paths and log folder from
 * m_project, which rests on m_database.
 */
#include "KvJobRun.h"
#include "KvLittleEndian.h"
#include "KvQuillonTestSupport.h"
#include "KvSharedMemory.h"
#include "KvShortReadFile.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "TraceWriterFixture.h"
#include "TraceWriterJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTest>

#include <cstring>
#include <memory>

#include "KvTestRegistry.h"

// The subset writer's job through the task manager, as the program runs it, on fixture files
// written byte by byte; every output is checked field by field by the fixture's checker,
// and by segyio.

using namespace TraceWriterFixture;

namespace {

// Test-side settings that settingsFor copies into TraceWriterSettings. The defaults copy every
// shot and every offset, with no resampling and no trimming.
struct Options
{
    bool resample = false;
    // The job's output interval choice. The cases expect 1 to give 2000 us, 2 to give 4000 us, 3
    // to give 8000 us (written as 6000 in the headers), and 7 to give 4000 us.
    int outIntIndex = 2;
    bool trim = false;
    int outLength = 0;
    int minOffset = 0;
    // With minOffset and maxOffset both 0 there is no offset limit, as the job's log line "( both
    // 0, no limit )" states.
    int maxOffset = 0;
    bool allShots = true;
    // Used only when allShots is false; these are shot sequence numbers, not FFIDs.
    int start = 1;
    int end = 100;
    int increment = 1;
};

TraceWriterSettings settingsFor(const QStringList &inputs, const Options &o)
{
    TraceWriterSettings s;
    s.inputFileNames = inputs;
    s.fileNum = inputs.size();
    s.resample = o.resample;
    s.outIntIndex = o.outIntIndex;
    s.trimTrace = o.trim;
    s.outLength = o.outLength;
    s.minOffset = o.minOffset;
    s.maxOffset = o.maxOffset;
    s.allShots = o.allShots;
    s.startShotNo = o.start;
    s.endShotNo = o.end;
    s.shotIncrement = o.increment;
    // Fills outputFileNames from the inputs, for example a.sgy gives a_oneSam.sgy. The tests read
    // those names afterwards, so this call comes after the inputs are set.
    s.composeOutputFiles();
    return s;
}

// Joins the trace numbers with commas for the segyio script, so {3, 7} becomes "3,7" and an empty
// list gives an empty argument.
QString tracesArgument(const QVector<int> &traces)
{
    QStringList list;
    for (int t : traces)
        list << QString::number(t);
    return list.join(QLatin1Char(','));
}

//! Holds the job's thread at the report line that starts with \a line for a while, so that
//! the monitor's Abort (KvJobRun::stopAt) reaches it right there.
void pauseAt(KvAbstractJob *job, const QString &line)
{
    // Qt::DirectConnection runs the lambda on the thread that emits outputInfo, which is the job's
    // thread. The sleep therefore holds the job inside that report line. The prefix match is the
    // same one stops() uses to find the line.
    QObject::connect(
        job, &KvAbstractJob::outputInfo, job,
        [line](const QString &shown) {
            if (shown.startsWith(line))
                QThread::msleep(700);
        },
        Qt::DirectConnection);
}

// The job, keeping what its work returned: 1 true, 0 false, -1 before it returned.
class ReportingJob : public TraceWriterJob
{
public:
    using TraceWriterJob::TraceWriterJob;
    // Safe to read from the test thread after the run, because the field is atomic.
    int worked() const { return m_worked; }

protected:
    // Records the result and passes it on unchanged, so the job behaves just as TraceWriterJob
    // does.
    bool doWork(const std::atomic<bool> &stop) override
    {
        const bool done = TraceWriterJob::doWork(stop);
        m_worked = done ? 1 : 0;
        return done;
    }

private:
    // Written on the job's thread and read on the test thread, hence std::atomic.
    std::atomic<int> m_worked{-1};
};

// Prefers the absolute interpreter path and otherwise leaves the lookup to PATH.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

} // namespace

// Lets Options be a QTest data column, as in cases_data.
Q_DECLARE_METATYPE(Options)

class TestTraceWriterJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyCode_data();
    void everyCode();
    void cases_data();
    void cases();
    void logOfACard();
    void refusedInputs_data();
    void refusedInputs();
    void outputNamedLikeAnInput();
    void lockHeldByTheTest();
    void stops_data();
    void stops();
    void failedWriteKeepsTheOlderFile();
    void progressLines_data();
    void progressLines();
    void lastShotBeyond4GiB();
    void indexReadShort();

private:
    // Every fixture and output lives inside the test project's folder.
    QString path(const QString &name) const { return m_project->filePath(name); }
    //! Runs one job to its end; its log.
    //! The log of one run that ends in \a status; \a worked, when given, gets what doWork
    //! returned (see ReportingJob).
    QStringList runJob(const TraceWriterSettings &settings, KvAbstractJob::StatusType status,
                       const QString &stopAt = QString(), int *worked = nullptr);
    // Runs check_subset_segyio.py on the input and output. Returns an empty string on success, and
    // otherwise what the script printed.
    QString segyio(const QString &input, const QString &output, int step,
                   const QVector<int> &traces);

    // m_project is built on a reference to this database, so the database must outlive it;
    // cleanupTestCase resets them in that order.
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvTestProject> m_project;
};

void TestTraceWriterJob::initTestCase()
{
    // The base library is started before the database and project are created.
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("Subsets"));
    QVERIFY(m_project->isOpen());
}

void TestTraceWriterJob::cleanupTestCase()
{
    m_project.reset();
    m_database.reset();
}

QStringList TestTraceWriterJob::runJob(const TraceWriterSettings &settings,
                                       KvAbstractJob::StatusType status, const QString &stopAt,
                                       int *worked)
{
    // The job is read again after run() through worked(), so it must still exist at that point.
    auto *job = new ReportingJob(settings);
    KvJobRun run(job, m_project->logFolder());
    // Both hooks use the same line prefix. The pause holds the job's thread at that line while
    // KvJobRun sends the Abort, so the stop lands exactly there.
    if (!stopAt.isEmpty()) {
        pauseAt(job, stopAt);
        run.stopAt(stopAt);
    }
    // Allows 300,000 ms (five minutes). A timeout gives a one-line log that fails every comparison
    // made on it.
    if (!run.run(300000))
        return {QStringLiteral("<timeout>")};
    if (worked)
        *worked = job->worked();
    const QStringList log = run.log();
    // Setting KV_DUMP_LOG prints every run's log to help debugging.
    if (qEnvironmentVariableIsSet("KV_DUMP_LOG"))
        qDebug().noquote() << log.join(QLatin1Char('\n'));
    // On a status mismatch the log is prefixed with "<status N>", so the expected-line checks fail
    // and the message shows the status that was reached.
    if (run.status() != status)
        return QStringList{QStringLiteral("<status %1>").arg(int(run.status()))} + log;
    return log;
}

QString TestTraceWriterJob::segyio(const QString &input, const QString &output, int step,
                                   const QVector<int> &traces)
{
    QProcess process;
    // The script's arguments are the input, the output, the sample step and the comma-joined trace
    // list.
    process.start(python(), {QFINDTESTDATA("check_subset_segyio.py"), input, output,
                             QString::number(step), tracesArgument(traces)});
    // Allows 120,000 ms for the script to finish.
    if (!process.waitForFinished(120000))
        return QStringLiteral("segyio did not finish");
    const QString said = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    // Success needs both exit code 0 and stdout reading exactly "ok" after trimming. Anything else
    // returns stdout followed by stderr as the failure message.
    return process.exitCode() == 0 && said == QLatin1String("ok")
               ? QString()
               : said + QString::fromLocal8Bit(process.readAllStandardError());
}

void TestTraceWriterJob::everyCode_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("interval");
    // Five format codes times two intervals give ten rows.
    for (int format : {1, 2, 3, 5, 8}) {
        for (int interval : {2000, 1000}) {
            QTest::addRow("code %d at %d us", format, interval) << format << interval;
        }
    }
}

void TestTraceWriterJob::everyCode()
{
    // Resampled to 4000 us, trimmed to 600 ms, offsets 100 to 500 of shots 1 and 3.
    QFETCH(int, format);
    QFETCH(int, interval);
    // Each row writes its own input, so the rows never share a file.
    const QString input = path(QStringLiteral("code%1_%2.sgy").arg(format).arg(interval));
    QVERIFY(threeShots(format, interval).write(input));
    Options o;
    o.resample = true;
    o.trim = true;
    o.outLength = 600;
    o.minOffset = 100;
    o.maxOffset = 500;
    o.increment = 2;
    const TraceWriterSettings settings = settingsFor({input}, o);
    const QStringList log = runJob(settings, KvAbstractJob::Finished);
    const QString output = settings.outputFileNames.first();
    QVERIFY2(log.contains(QStringLiteral("Output file: ") + output), qPrintable(log.join('\n')));

    Expected e;
    const QByteArray in = readAll(input);
    // Expected traces are those of shots 1 and 3 (increment 2 from shot 1) with offsets from 100
    // up to 500; the fixture holds 16 of them.
    e.traces = expectedTraces(in, {1, 3}, 100, 500);
    QCOMPARE(e.traces.size(), 16);
    // At 2000 us the step is 4000 / 2000 = 2; at 1000 us it is 4000 / 1000 = 4.
    e.step = 4000 / interval;
    // 600 ms is beyond the 500 ms of the traces at 1000 us.
    e.samples = qMin(600 * 1000 / interval + 1, 501) / e.step;
    e.binaryInterval = 4000;
    e.traceInterval = 4000;
    QCOMPARE(check(in, readAll(output), readAll(output + QStringLiteral(".index")), e), QString());
    QVERIFY(log.contains(QStringLiteral("Number of output shots: 2")));
    QVERIFY(log.contains(QStringLiteral("Number of output traces: 16")));
    // segyio reads the output as it reads the input (it decodes no code 2).
    if (format != 2) {
        const QString said = segyio(input, output, e.step, e.traces);
        QVERIFY2(said.isEmpty(), qPrintable(said));
    }
    // The input is read only.
    QCOMPARE(readAll(input), in);
}

void TestTraceWriterJob::cases_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("interval");
    QTest::addColumn<Options>("options");
    QTest::addColumn<QList<int>>("shots");    // sequence numbers; empty: no output
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("binaryInterval");  // -1: the input's bytes
    QTest::addColumn<int>("traceInterval");   // -1: the input's bytes
    QTest::addColumn<QStringList>("lines");   // in the log, in this order

    // Sequence numbers of all three fixture shots.
    const QList<int> all{1, 2, 3};
    const QString invalid = QStringLiteral("Warning: the output sample interval is invalid!");
    Options o;
    o.resample = true;
    // Each row changes o from the row before it, until o = Options() resets it, so reordering the
    // rows changes their settings.
    QTest::newRow("1000 to 4000 us: step 4")
        << 1 << 1000 << o << all << 4 << 125 << 4000 << 4000 << QStringList{};
    o.outIntIndex = 1;
    QTest::newRow("2000 to 2000 us: the warning, the input's interval")
        << 3 << 2000 << o << all << 1 << 501 << 2000 << -1 << QStringList{"", invalid};
    o.outIntIndex = 3;
    QTest::newRow("3000 to 8000 us: step 2, 6000 in the headers, the warning")
        << 5 << 3000 << o << all << 2 << 250 << 6000 << 6000 << QStringList{"", invalid};
    o.outIntIndex = 7;
    QTest::newRow("outIntIndex 7: 4000 us")
        << 8 << 1000 << o << all << 4 << 125 << 4000 << 4000 << QStringList{};
    o = Options();
    o.trim = true;
    // An output length of 0 while trimming keeps one sample, matching the "( = 0, one sample )"
    // wording in logOfACard.
    QTest::newRow("trim 0: one sample") << 2 << 2000 << o << all << 1 << 1 << -1 << -1
                                        << QStringList{};
    o.resample = true;
    QTest::newRow("trim 0 at step 4: one sample")
        << 1 << 1000 << o << all << 4 << 1 << 4000 << 4000 << QStringList{};
    o = Options();
    o.trim = true;
    o.outLength = 5000;
    // At 2000 us the 501 samples span 1000 ms, so a 5000 ms trim keeps them all and warns with
    // that maximum.
    QTest::newRow("trim beyond the trace: the longest length")
        << 3 << 2000 << o << all << 1 << 501 << -1 << -1
        << QStringList{"Number of output traces: 36",
                       "Warning: the maximum output length is 1000 ms."};
    o.outLength = 1000;
    o.resample = true;
    // 1000 ms at 2000 us is 501 samples, and step 2 gives 250.
    QTest::newRow("trim 1000 ms with 2000 to 4000 us: 250 samples")
        << 5 << 2000 << o << all << 2 << 250 << 4000 << 4000 << QStringList{};
    o = Options();
    o.minOffset = 100;
    o.maxOffset = 500;
    // Offsets from 100 up to 500 keep 24 of the 36 fixture traces across all three shots.
    QTest::newRow("offsets: the minimum in, the maximum out, negative ones by magnitude")
        << 8 << 2000 << o << all << 1 << 501 << -1 << -1
        << QStringList{"Number of output shots: 3", "Number of output traces: 24"};
    o = Options();
    o.increment = 2;
    QTest::newRow("increment 2: every second shot")
        << 1 << 2000 << o << QList<int>{1, 3} << 1 << 501 << -1 << -1
        << QStringList{"Number of output shots: 2"};
    o = Options();
    o.allShots = false;
    o.start = 4;
    o.end = 10;
    // Shot 4 lies past the three shots. The job logs the error and writes nothing, and the test
    // also requires that the log has no skip line.
    QTest::newRow("a range that starts beyond the shots: the error, no output")
        << 1 << 2000 << o << QList<int>{} << 1 << 501 << -1 << -1
        << QStringList{"Create output Segy index ...",
                       "Error: the output shot sequence number must be less than 3!", "",
                       "The jobs of exporting SEGY finished."};
    o.start = 2;
    // End 10 is clamped to 3, and the log reports the range 2 - 3.
    QTest::newRow("a range that ends beyond the shots: clamped")
        << 3 << 2000 << o << QList<int>{2, 3} << 1 << 501 << -1 << -1
        << QStringList{"Warning: the output shot sequence number range: 2 - 3",
                       "Number of output shots: 2"};
    o.start = 2;
    o.end = 2;
    // Shots are picked by sequence number, so asking for 2 gives the second shot whatever its
    // FFID.
    QTest::newRow("shot 2 by sequence number, FFID 3")
        << 5 << 2000 << o << QList<int>{2} << 1 << 501 << -1 << -1 << QStringList{};
    o = Options();
    o.minOffset = 5000;
    o.maxOffset = 6000;
    // {0} keeps the list non-empty, so the test goes past the no-output branch. expectedTraces
    // then finds no trace with offsets from 5000 to 6000, and the output must be exactly 3600
    // bytes.
    QTest::newRow("nothing selected: 3600 bytes and an empty index")
        << 8 << 2000 << o << QList<int>{0} << 1 << 501 << -1 << -1
        << QStringList{"Number of output shots: 3", "Number of output traces: 0", "",
                       "Export data, please wait ..."};
}

void TestTraceWriterJob::cases()
{
    QFETCH(int, format);
    QFETCH(int, interval);
    QFETCH(Options, options);
    QFETCH(QList<int>, shots);
    // The name comes from the hash of the data tag, so each row has its own input; it falls back
    // to 0 when there is no tag.
    const QString input = path(QStringLiteral("case_%1.sgy").arg(QTest::currentDataTag()
                                                                      ? qHash(QString::fromLatin1(
                                                                            QTest::currentDataTag()))
                                                                      : 0));
    QVERIFY(threeShots(format, interval).write(input));
    const TraceWriterSettings settings = settingsFor({input}, options);
    const QString output = settings.outputFileNames.first();
    // Removing earlier outputs ensures the non-existence checks below are about this run alone.
    QFile::remove(output);
    QFile::remove(output + QStringLiteral(".index"));
    const QStringList log = runJob(settings, KvAbstractJob::Finished);

    QFETCH(QStringList, lines);
    // Each expected line must appear after the previous match, though not next to it; an empty
    // string matches a blank log line.
    int from = 0;
    for (const QString &line : lines) {
        const int at = log.indexOf(line, from);
        // indexOf returns -1 for a missing line, which fails the at >= from check.
        QVERIFY2(at >= from, qPrintable(line + QStringLiteral(" not in\n") + log.join('\n')));
        from = at + 1;
    }
    if (shots.isEmpty()) {
        QVERIFY(!QFile::exists(output));
        QVERIFY(!QFile::exists(output + QStringLiteral(".index")));
        QVERIFY(log.filter(QStringLiteral("The present job will be skipped!")).isEmpty());
        return;
    }
    QVERIFY2(log.contains(QStringLiteral("Output file: ") + output), qPrintable(log.join('\n')));
    const QByteArray in = readAll(input);
    Expected e;
    e.traces = expectedTraces(in, shots, options.minOffset, options.maxOffset);
    QFETCH(int, step);
    QFETCH(int, samples);
    QFETCH(int, binaryInterval);
    QFETCH(int, traceInterval);
    e.step = step;
    e.samples = samples;
    e.binaryInterval = binaryInterval;
    e.traceInterval = traceInterval;
    const QByteArray out = readAll(output);
    QCOMPARE(check(in, out, readAll(output + QStringLiteral(".index")), e), QString());
    // With nothing selected, only the 3600 bytes of file headers are written.
    if (e.traces.isEmpty())
        QCOMPARE(out.size(), 3600);
}

void TestTraceWriterJob::logOfACard()
{
    const QString input = path(QStringLiteral("log.sgy"));
    QVERIFY(threeShots(5, 2000).write(input));
    // Without an index the job must build one, which the tail's "Create segy index file" line
    // checks.
    QFile::remove(input + QStringLiteral(".index"));
    Options o;
    o.resample = true;
    o.trim = true;
    o.outLength = 100;
    o.allShots = false;
    o.start = 1;
    o.end = 2;
    o.increment = 1;
    o.maxOffset = 300;
    const TraceWriterSettings settings = settingsFor({input}, o);
    // A plain TraceWriterJob is used here, so taskName can be checked on the real class.
    auto *job = new TraceWriterJob(settings);
    QCOMPARE(job->taskName(), QStringLiteral("ExportSEGY: ") + input + QStringLiteral(" ..."));
    KvJobRun run(job, m_project->logFolder());
    QVERIFY(run.run());
    QCOMPARE(run.status(), KvAbstractJob::Finished);
    QVERIFY(QFileInfo(run.logFile()).fileName().startsWith(QStringLiteral("ExportSegy_")));
    QStringList log;
    for (const QString &line : run.log())
        log << line.trimmed();
    const QString output = settings.outputFileNames.first();
    // The head must match the log exactly from its first line.
    const QStringList head{"<date time>",
                           "",
                           "$$$$$$$$$______ Export SEGY ______$$$$$$$$$",
                           "",
                           "User Settings--------------------------",
                           "",
                           "Re-sample: yes",
                           "Output sample interval: 4000 microsecond",
                           "Trim trace: yes",
                           "Output trace length: 100 ms ( = 0, one sample )",
                           "Output shot range: shot no. 1 - 2 ( increment = 1 )",
                           "Output offset range: 0 - 300 m ( both 0, no limit )",
                           "",
                           "SEGY trace header definition--------------------------",
                           "ffid:   9 4"};
    QCOMPARE(log.mid(0, head.size()), head);
    // Lines between the header definition and the job cards are not compared, apart from the
    // "*Enable scalar" line two lines above the cards.
    const int cards = log.indexOf(QStringLiteral("Job cards------------------------"));
    QVERIFY2(cards > 0, qPrintable(log.join('\n')));
    QVERIFY(log.at(cards - 2).startsWith(QStringLiteral("*Enable scalar: ")));
    const QStringList rest{"Job cards------------------------",
                           "1",
                           input,
                           "| " + output,
                           "",
                           "Number of job cards: 1",
                           "",
                           "-----Job no.: 1 / 1",
                           "Input file: " + input};
    QCOMPARE(log.mid(cards, rest.size()), rest);
    // From "Number of traces: 36" to the end the log must match exactly. Shots 1 and 2 with
    // offsets up to 300 give 10 output traces.
    const int number = log.indexOf(QStringLiteral("Number of traces: 36"));
    QVERIFY(number > 0);
    const QStringList tail{"Number of traces: 36",
                           "",
                           "Create segy index file, please wait ...",
                           "",
                           "Create output Segy index ...",
                           "Number of output shots: 2",
                           "Number of output traces: 10",
                           "",
                           "Export data, please wait ...",
                           "",
                           "Output file: " + output,
                           "",
                           "The jobs of exporting SEGY finished.",
                           "<date time>"};
    QCOMPARE(log.mid(number), tail);
}

void TestTraceWriterJob::refusedInputs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QString>("error"); // %1: the input

    // The fixture is built with a supported code, and then its format field is overwritten with 7.
    KvSegyFile code7 = threeShots(1, 2000, 20);
    code7.format = 7;
    QTest::newRow("code 7") << code7.bytes() << false
                            << "Error: the sample format code 7 is not supported!";
    const KvSegyFile noInterval = threeShots(3, 0, 20);
    QTest::newRow("interval 0 with trimming")
        << noInterval.bytes() << true << "Error: the file holds no trace that can be read: %1";
    // An empty error means the job must write the output, since interval 0 only matters when
    // trimming.
    QTest::newRow("interval 0 is copied without trimming")
        << noInterval.bytes() << false << QString();
    // Keeps the file headers and only 100 bytes after them, which the row treats as no whole
    // trace.
    QTest::newRow("no whole trace")
        << threeShots(3, 2000, 20).bytes().left(3600 + 100) << false
        << "Error: the file holds no trace that can be read: %1";
}

void TestTraceWriterJob::refusedInputs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, trim);
    QFETCH(QString, error);
    // The name is hashed from the data tag, so each row has its own input.
    const QString input = path(QStringLiteral("refused_%1.sgy")
                                   .arg(qHash(QString::fromLatin1(QTest::currentDataTag()))));
    QVERIFY(writeBytes(input, bytes));
    Options o;
    o.trim = trim;
    const TraceWriterSettings settings = settingsFor({input}, o);
    const QString output = settings.outputFileNames.first();
    // A file placed at the output name beforehand shows that a refused card leaves it untouched.
    const QByteArray older("an older subset");
    QVERIFY(writeBytes(output, older));
    const QStringList log = runJob(settings, KvAbstractJob::Finished);
    if (error.isEmpty()) {
        QVERIFY2(log.contains(QStringLiteral("Output file: ") + output), qPrintable(log.join('\n')));
        return;
    }
    // Rows without %1 pass through arg() unchanged (Qt only warns).
    const int at = log.indexOf(error.arg(input));
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    // The skip line must come directly after the error.
    QCOMPARE(log.at(at + 1), QStringLiteral("The present job will be skipped!"));
    QVERIFY(log.filter(QStringLiteral("Output file:")).isEmpty());
    QCOMPARE(readAll(output), older);
    QVERIFY(!QFile::exists(output + QStringLiteral(".index")));
    // Nothing left beside the refused input either.
    QCOMPARE(readAll(input), bytes);
    QVERIFY(!QFile::exists(input + QStringLiteral(".index")));
    // The lock went with the card.
    QVERIFY(KvSharedMemory::instance().tryLockFile(output));
    KvSharedMemory::instance().releaseFile(output);
}

void TestTraceWriterJob::outputNamedLikeAnInput()
{
    // The first card's output is the second card's input.
    const QString a = path(QStringLiteral("a.sgy"));
    // The second input has the very name that the first input's composed output gets.
    const QString second = path(QStringLiteral("a_oneSam.sgy"));
    QVERIFY(threeShots(1, 2000, 30).write(a));
    QVERIFY(threeShots(3, 1000, 40).write(second));
    const QByteArray secondBytes = readAll(second);
    const TraceWriterSettings settings = settingsFor({a, second}, Options());
    // Confirms the name clash before running.
    QCOMPARE(settings.outputFileNames.first(), second);
    const QStringList log = runJob(settings, KvAbstractJob::Finished);
    const int at =
        log.indexOf(QStringLiteral("Error: the output file is an input file: ") + second);
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    QCOMPARE(log.at(at + 1), QStringLiteral("The present job will be skipped!"));
    // The second input's bytes must be unchanged.
    QCOMPARE(readAll(second), secondBytes);
    // Refused before anything was written: not even the first input's index.
    QVERIFY(!QFile::exists(a + QStringLiteral(".index")));
    // The second card still runs, and its own composed output gets a second suffix.
    const QString last = settings.outputFileNames.at(1);
    QCOMPARE(last, path(QStringLiteral("a_oneSam_oneSam.sgy")));
    QVERIFY(log.contains(QStringLiteral("Output file: ") + last));

    // Through a link to the input's folder, by canonical path.
    const QString link = path(QStringLiteral("link"));
    // The second input is named through a link, so its path string differs from the first card's
    // composed output, a_oneSam.sgy, which is the same file by canonical path.
    QVERIFY(QFile::link(m_project->dataPath(), link));
    TraceWriterSettings linked = settingsFor({a, link + QStringLiteral("/a_oneSam.sgy")}, Options());
    // The second card's output is set to the first input, and the log must refuse it by that name.
    linked.outputFileNames[1] = a;
    const QStringList second2 = runJob(linked, KvAbstractJob::Finished);
    QVERIFY2(second2.contains(QStringLiteral("Error: the output file is an input file: ") + a),
             qPrintable(second2.join('\n')));
    // The file behind the link must still hold its original bytes.
    QCOMPARE(readAll(second), secondBytes);
}

void TestTraceWriterJob::lockHeldByTheTest()
{
    const QString input = path(QStringLiteral("locked.sgy"));
    QVERIFY(threeShots(8, 2000, 30).write(input));
    const TraceWriterSettings settings = settingsFor({input}, Options());
    const QString output = settings.outputFileNames.first();
    const QByteArray older("an older subset");
    QVERIFY(writeBytes(output, older));
    // The test takes the output's lock before the run, so the job finds it held.
    QVERIFY(KvSharedMemory::instance().tryLockFile(output));
    const QStringList log = runJob(settings, KvAbstractJob::Finished);
    const int at = log.indexOf(QStringLiteral("Error: the file is locked by another job: ") + output);
    QVERIFY2(at > 0, qPrintable(log.join('\n')));
    QCOMPARE(log.at(at + 1), QStringLiteral("The present job will be skipped!"));
    QCOMPARE(readAll(output), older);
    // Still the test's.
    QVERIFY(!KvSharedMemory::instance().tryLockFile(output));
    KvSharedMemory::instance().releaseFile(output);

    // Free again: the job writes, and lets the name go when it is done.
    QVERIFY(runJob(settings, KvAbstractJob::Finished)
                .contains(QStringLiteral("Output file: ") + output));
    QVERIFY(KvSharedMemory::instance().tryLockFile(output));
    KvSharedMemory::instance().releaseFile(output);
}

void TestTraceWriterJob::stops_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<bool>("index");      // the input's index is there at the start
    QTest::addColumn<QStringList>("tail"); // the log from the line stopped at
    QTest::addColumn<bool>("aborted");    // doWork reported the stop: it returned false
    const QString finished = QStringLiteral("The jobs of exporting SEGY finished.");
    // No input index exists, so the stop lands while it is being built. The log still ends with
    // the finished line, and doWork returned true.
    QTest::newRow("during the index build")
        << "Create segy index file" << false
        << QStringList{"Create segy index file, please wait ...", "", finished, "<date time>"}
        << false;
    // With the index already built, the stop lands at the selection; doWork returns false and the
    // log ends there.
    QTest::newRow("after the selection")
        << "Create output Segy index ..." << true
        << QStringList{"Create output Segy index ...", "The job was aborted by the user.",
                       "<date time>"}
        << true;
    // Although the log reports the incomplete output as deleted, the test below requires the older
    // output and index bytes to stay in place.
    QTest::newRow("during the copy")
        << "Export data" << true
        << QStringList{"Export data, please wait ...", "", "The job was aborted by the user.", "",
                       "Incomplete output file %1 is deleted.", "", finished, "<date time>"}
        << false;
}

void TestTraceWriterJob::stops()
{
    QFETCH(QString, at);
    QFETCH(bool, index);
    QFETCH(QStringList, tail);
    // Hashing the data tag keeps each row's files apart.
    const QString tag = QString::number(qHash(QString::fromLatin1(QTest::currentDataTag())));
    const QString input = path(QStringLiteral("stop") + tag + QStringLiteral(".sgy"));
    const QString next = path(QStringLiteral("next") + tag + QStringLiteral(".sgy"));
    QVERIFY(threeShots(1, 2000).write(input));
    QVERIFY(threeShots(1, 2000).write(next));
    // Old indexes are removed, so the index column alone decides whether the input's index exists.
    QFile::remove(input + QStringLiteral(".index"));
    QFile::remove(next + QStringLiteral(".index"));
    // A full single-card run builds the input's index. Its output has the same name as this run's
    // output, which is overwritten with the older bytes below.
    if (index)
        QVERIFY(runJob(settingsFor({input}, Options()), KvAbstractJob::Finished)
                    .contains(QStringLiteral("Output file: ") + path(QStringLiteral("stop") + tag
                                                                      + "_oneSam.sgy")));
    const TraceWriterSettings settings = settingsFor({input, next}, Options());
    const QString output = settings.outputFileNames.first();
    const QByteArray older("an older subset");
    const QByteArray olderIndex("an older index");
    QVERIFY(writeBytes(output, older));
    QVERIFY(writeBytes(output + QStringLiteral(".index"), olderIndex));

    int worked = -1;
    // The run must end Aborted.
    const QStringList log = runJob(settings, KvAbstractJob::Aborted, at, &worked);
    QFETCH(bool, aborted);
    // worked is 0 when doWork reported the stop, and 1 when it returned normally.
    QCOMPARE(worked, aborted ? 0 : 1);
    int shown = 0;
    // Finds the first log line starting with the stop prefix; from there to the end the log must
    // equal the tail.
    while (shown < log.size() && !log.at(shown).startsWith(at))
        ++shown;
    QVERIFY2(shown < log.size(), qPrintable(log.join('\n')));
    for (QString &line : tail)
        line.replace(QStringLiteral("%1"), output);
    QCOMPARE(log.mid(shown), tail);
    // No "2 / 2" line means the second card never started.
    QVERIFY(log.filter(QStringLiteral("2 / 2")).isEmpty());
    QCOMPARE(readAll(output), older);
    QCOMPARE(readAll(output + QStringLiteral(".index")), olderIndex);
    // The input's index exists only if it was there at the start, so an interrupted build leaves
    // none behind.
    QCOMPARE(QFile::exists(input + QStringLiteral(".index")), index);
    // The second card's input never got an index, and its output was never written.
    QVERIFY(!QFile::exists(next + QStringLiteral(".index")));
    QVERIFY(!QFile::exists(settings.outputFileNames.at(1)));
    // After the abort, the output name's lock is free again.
    QVERIFY(KvSharedMemory::instance().tryLockFile(output));
    KvSharedMemory::instance().releaseFile(output);
}

void TestTraceWriterJob::failedWriteKeepsTheOlderFile()
{
    // The job runs in a child process held to 32 KiB a file; the subset needs 84 KB.
    const QString input = path(QStringLiteral("limit.sgy"));
    QVERIFY(threeShots(1, 2000).write(input));
    QFile::remove(input + QStringLiteral(".index"));
    const QString output = path(QStringLiteral("limit_oneSam.sgy"));
    const QByteArray older("an older subset");
    QVERIFY(writeBytes(output, older));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // TRACEWRITER_CHILD is given the byte limit and the input path.
    child.start(QStringLiteral(TRACEWRITER_CHILD), {QStringLiteral("32768"), input});
    QVERIFY(child.waitForFinished(120000));
    const QString log = QString::fromLocal8Bit(child.readAllStandardOutput());
    QCOMPARE(child.exitCode(), 0);
    // The error and the skip line must be adjacent in the child's stdout.
    QVERIFY2(log.contains(QStringLiteral("Error: fail to write the file: ") + output
                          + QStringLiteral("\nThe present job will be skipped!")),
             qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("Output file:")));
    QCOMPARE(readAll(output), older);
    QVERIFY(!QFile::exists(output + QStringLiteral(".index")));
    // Only the input, the index the job built for it and the untouched older output may remain, so
    // no partial output or index is left.
    const QStringList left = QDir(m_project->dataPath()).entryList({QStringLiteral("limit*")});
    QCOMPARE(left, (QStringList{"limit.sgy", "limit.sgy.index", "limit_oneSam.sgy"}));
}

void TestTraceWriterJob::progressLines_data()
{
    QTest::addColumn<int>("maxOffset");
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("lines");
    // Columns: maxOffset, expected output traces, expected progress lines. Trace i has offset i
    // and the maximum is excluded, so 999999 keeps offsets 0 to 999998, which is 999,999 traces. 0
    // means no limit, which keeps all 1,000,005.
    QTest::newRow("999,999 traces") << 999999 << 999999 << 0;
    QTest::newRow("1,000,000 traces") << 1000000 << 1000000 << 9;
    QTest::newRow("1,000,005 traces") << 0 << 1000005 << 10;
}

void TestTraceWriterJob::progressLines()
{
    // 1,000,005 traces of one 8-bit sample, offset i on trace i, with their index.
    const int count = 1000005;
    const QString input = path(QStringLiteral("million.sgy"));
    // Each trace is a 240-byte header plus one 1-byte sample, so 241 bytes. The file is built only
    // when its size differs, and the last row removes it.
    if (QFileInfo(input).size() != 3600 + qint64(241) * count) {
        KvSegyFile head = threeShots(8, 2000, 1);
        head.traces.clear();
        head.samplesPerTrace = 1;
        QByteArray bytes = head.bytes();
        // Keeps only the 3600 bytes of file headers; the traces follow them.
        bytes.resize(3600);
        // One 16-byte index record per trace.
        QByteArray index(16 * count, '\0');
        QByteArray traces(241 * count, '\0');
        char *const first = traces.data();
        for (int i = 0; i < count; ++i) {
            char *t = first + 241 * qint64(i);
            // The FFID changes every 100 traces and is stored big-endian at byte 8 of the trace
            // header.
            const qint32 ffid = 1 + i / 100;
            const uchar be[] = {uchar(ffid >> 24), uchar(ffid >> 16), uchar(ffid >> 8), uchar(ffid)};
            std::memcpy(t + 8, be, 4);
            // The offset, equal to the trace number, is stored big-endian at byte 36.
            const uchar off[] = {uchar(i >> 24), uchar(i >> 16), uchar(i >> 8), uchar(i)};
            std::memcpy(t + 36, off, 4);
            // Bytes 114 and 115 hold the big-endian sample count, which is 1.
            t[114] = 0;
            t[115] = 1;
            // The single sample holds the low byte of i.
            t[240] = char(i);
            // Index record: FFID at byte 0, offset at byte 8 and i + 1 at byte 12; bytes 4 to 7
            // stay zero.
            KvLittleEndian::put(index, 16 * i, 4, ffid);
            KvLittleEndian::put(index, 16 * i + 8, 4, i);
            KvLittleEndian::put(index, 16 * i + 12, 4, i + 1);
        }
        QVERIFY(writeBytes(input, bytes + traces));
        QVERIFY(writeBytes(input + QStringLiteral(".index"), index));
    }
    QFETCH(int, maxOffset);
    Options o;
    o.maxOffset = maxOffset;
    const TraceWriterSettings settings = settingsFor({input}, o);
    const QStringList log = runJob(settings, KvAbstractJob::Finished);
    QFETCH(int, traces);
    QFETCH(int, lines);
    QVERIFY2(log.contains(QStringLiteral("Number of output traces: %L1").arg(traces)),
             qPrintable(log.join('\n')));
    QStringList expected;
    // Expects "__10%", "__20%" and so on up to 10 times lines.
    for (int p = 10; p <= 10 * lines; p += 10)
        expected << QStringLiteral("__%1%").arg(p);
    // Only lines that are wholly a percentage marker are compared.
    QCOMPARE(log.filter(QRegularExpression(QStringLiteral("^__\\d+%$"))), expected);
    // The copy line reads "Export data ......" when progress lines follow, and "Export data,
    // please wait ..." otherwise.
    QVERIFY(log.contains(lines ? QStringLiteral("Export data ......")
                               : QStringLiteral("Export data, please wait ...")));
    const QString output = settings.outputFileNames.first();
    // 241 bytes per output trace after the file headers, and 16 index bytes per trace.
    QCOMPARE(QFileInfo(output).size(), 3600 + qint64(241) * traces);
    QCOMPARE(QFileInfo(output + QStringLiteral(".index")).size(), qint64(16) * traces);
    QFile::remove(output);
    QFile::remove(output + QStringLiteral(".index"));
    // Only the last row deletes the shared input, so the earlier rows reuse it.
    if (maxOffset == 0) {
        QFile::remove(input);
        QFile::remove(input + QStringLiteral(".index"));
    }
}

void TestTraceWriterJob::lastShotBeyond4GiB()
{
    // A sparse file of 4.5 GiB whose last 12 traces are the third shot of the fixture; the
    // index says so, and calls every earlier trace FFID 0.
    const KvSegyFile shots = threeShots(1, 1000, 1000);
    // The fixture holds 36 traces; its third shot is the last 12.
    const QByteArray fixture = shots.bytes();
    const int traceBytes = shots.traceBytes();
    // 9 << 29 bytes is 4.5 GiB, divided into whole traces.
    const qint64 traces = (qint64(9) << 29) / traceBytes;
    const QString input = path(QStringLiteral("big.sgy"));
    {
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(fixture.left(3600)) == 3600);
        // Resizing past the written headers leaves the body sparse.
        QVERIFY(file.resize(3600 + traces * traceBytes));
        // Writes the fixture's last 12 traces at the end of the big file, past the 4 GiB mark.
        QVERIFY(file.seek(3600 + (traces - 12) * traceBytes));
        const QByteArray last = fixture.mid(3600 + 24 * traceBytes);
        QCOMPARE(last.size(), 12 * traceBytes);
        QVERIFY(file.write(last) == last.size());
    }
    {
        QFile index(input + QStringLiteral(".index"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        // The zero-filled records give every earlier trace FFID 0.
        QVERIFY(index.resize(16 * (traces - 12)));
        QVERIFY(index.seek(16 * (traces - 12)));
        QByteArray records(16 * 12, '\0');
        for (int c = 0; c < 12; ++c) {
            // Each record holds 9 at byte 0, c + 1 at byte 4, an offset from -500 to 600 at byte
            // 8, and the trace's 1-based number at byte 12, ending with the file's last trace.
            KvLittleEndian::put(records, 16 * c, 4, 9);
            KvLittleEndian::put(records, 16 * c + 4, 4, c + 1);
            KvLittleEndian::put(records, 16 * c + 8, 4, (c - 5) * 100);
            KvLittleEndian::put(records, 16 * c + 12, 4, traces - 11 + c);
        }
        QVERIFY(index.write(records) == records.size());
    }
    Options o;
    o.allShots = false;
    o.start = 2;
    // The shots are FFID 0 and then 9, so sequence number 2 is the 12 traces at the end.
    o.end = 2;
    o.resample = true;
    o.trim = true;
    o.outLength = 500;
    const TraceWriterSettings settings = settingsFor({input}, o);
    const QStringList log = runJob(settings, KvAbstractJob::Finished);
    const QString output = settings.outputFileNames.first();
    QVERIFY2(log.contains(QStringLiteral("Output file: ") + output), qPrintable(log.join('\n')));
    // The checker on the fixture itself, whose third shot the big file ends with.
    Expected e;
    e.traces = expectedTraces(fixture, {3}, 0, 0);
    e.step = 4;
    // Trimming to 500 ms at 1000 us keeps 501 samples, and step 4 gives 125.
    e.samples = 501 / 4;
    e.binaryInterval = 4000;
    e.traceInterval = 4000;
    // The fixture serves as the checker's input, since the big file ends with the same bytes as
    // its third shot.
    QCOMPARE(check(fixture, readAll(output), readAll(output + QStringLiteral(".index")), e),
             QString());
    QFile::remove(input);
    QFile::remove(input + QStringLiteral(".index"));
}

void TestTraceWriterJob::indexReadShort()
{
    // An index of one record a trace by its size that ends early when read, as one cut
    // while it is read: no subset from the shots it would have given.
    const KvShortReadFile shortIndex(16);
    // Platforms where no such file can be made skip this test.
    if (!shortIndex.isValid())
        QSKIP("no file here reads shorter than its size");
    const QString input = path(QStringLiteral("short.sgy"));
    // The trace count comes from the index size, so the index has exactly one 16-byte record per
    // trace.
    QVERIFY(KvSegyFile::regular(1, int(shortIndex.size() / 16), 20).write(input));
    const QString index = input + QStringLiteral(".index");
    // The short-reading file is put where the job looks for the input's index.
    QVERIFY(shortIndex.linkAs(index));
    const TraceWriterSettings settings = settingsFor({input}, Options());
    const QString output = settings.outputFileNames.first();
    const QByteArray older("an older subset");
    QVERIFY(writeBytes(output, older));
    const QStringList log = runJob(settings, KvAbstractJob::Finished);
    const QStringList end{QStringLiteral("Error: fail to read the file: ") + index,
                          QStringLiteral("The present job will be skipped!"), QString(),
                          QStringLiteral("The jobs of exporting SEGY finished."),
                          QStringLiteral("<date time>")};
    // The log must end with the read error on the index and the skip line.
    QCOMPARE(log.mid(log.size() - end.size()), end);
    // No subset replaces the older output, and no output index appears.
    QCOMPARE(readAll(output), older);
    QVERIFY(!QFile::exists(output + QStringLiteral(".index")));
}

KV_TEST_MAIN(TestTraceWriterJob)
#include "TestTraceWriterJob.moc"
