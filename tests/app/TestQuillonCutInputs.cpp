#include "KvCfbFile.h"
#include "KvFbFile.h"
#include "KvProgramRun.h"
#include "KvSegyFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <functional>

#include "KvTestRegistry.h"

// The tools of the real program under Xvfb, each over an input of 1 GiB (Seis Lock, whose
// percentages come a gigabyte at a time: 1.25 GiB) that another program cuts back to its
// first megabytes (or, for some, by its last trace only) the moment the job writes its first
// progress line: the job reads on into the lost part, and the card ends with the failed read
// and its skip line instead of the program. Every other input stays as it was, the cut file
// keeps its remaining bytes (the stamper: each word stamped or as it was), an older output
// of the same name is not replaced and no output is reported written.

namespace {

constexpr qint64 GiB = qint64(1) << 30;
constexpr int Samples = 100;
constexpr int TraceBytes = 240 + 4 * Samples;
constexpr int Shots = 60;
constexpr int Channels = 48;
constexpr int RealTraces = Shots * Channels;
constexpr qint64 RealBytes = 3600 + qint64(RealTraces) * TraceBytes;
//! Records of the first-break input of the text export, likewise.
constexpr int RealRecords = 20000;
constexpr qint64 AllRecords = (GiB - 16) / 84;
constexpr int StampPosition = 237;
constexpr qint32 VoidPick = -9999;

//! Shots along a line, each a spread of receivers ahead of its source, every word within
//! the header checks' bounds (coordinates in metres, as a new project reads them); IEEE
//! samples at 2 ms.
KvSegyFile realShots()
{
    KvSegyFile survey;
    survey.format = 5;
    survey.interval = 2000;
    survey.samplesPerTrace = Samples;
    QVector<double> samples(Samples);
    for (int k = 0; k < Samples; ++k)
        samples[k] = std::sin(0.3 * k) * (k + 1);
    for (int s = 0; s < Shots; ++s) {
        const double sourceX = 1000 + 100 * s;
        for (int c = 0; c < Channels; ++c) {
            KvSegyTrace trace;
            trace.ffid(101 + s).channel(c + 1).offset(25 * (c + 1)).elevations(300, 310, 5);
            trace.scalar(1).source(qint32(sourceX), 2000);
            trace.group(qint32(sourceX) + 25 * (c + 1), 2000);
            trace.sourceLineStation(1, 10 + s).groupLineStation(2, 100 + 4 * s + c);
            trace.withSamples(samples);
            survey.traces.append(trace);
        }
    }
    return survey;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

//! \a bytes at the start of a file of \a size bytes, the rest a hole.
bool writeSparse(const QString &path, const QByteArray &bytes, qint64 size)
{
    return writeBytes(path, bytes) && QFile::resize(path, size);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! The first \a bytes of a file.
QByteArray leading(const QString &path, qint64 bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

QByteArray sha1(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

//! The SEG-Y index records of the real traces, as the index step writes them.
QByteArray indexOf(const KvSegyFile &survey)
{
    QByteArray bytes;
    for (int t = 0; t < survey.traces.size(); ++t) {
        const qint32 words[4] = {101 + t / Channels, 1 + t % Channels, 25 * (1 + t % Channels),
                                 t + 1};
        for (const qint32 word : words) {
            char little[4];
            qToLittleEndian<qint32>(word, little);
            bytes.append(little, 4);
        }
    }
    return bytes;
}

//! A dialog step: the command, then the line it is answered with (one more of them).
struct Step
{
    QString command;
    QString key;
    QString value;
};

//! One tool's run: its files, how its dialog is driven, and what its log must say.
struct Case
{
    QString cutPath;
    //! Answers of the file dialogs, in order.
    QStringList files;
    //! Every input but the cut one.
    QStringList inputs;
    //! Files of the names of the card's outputs, there before the job.
    QStringList olderOutputs;
    QString entry;
    QString dialog;
    QVector<Step> steps;
    QString logPattern;
    QString closing;
    QString skip;
    //! The line that reports an output written; empty for a tool that writes in place.
    QString written;
    //! Checks the cut file's remaining bytes against those it had; empty when they are fine.
    std::function<QString(const QByteArray &before, const QByteArray &after)> remaining;
    //! The input's size before the cut.
    qint64 size = GiB;
    //! Bytes cut off the input's end, which then stays inside its last page; 0: the input is
    //! cut back to its real part.
    qint64 cutBytes = 0;

    //! Traces of a SEG-Y input of that size, those past the real ones zero.
    qint64 traces() const { return (size - 3600) / TraceBytes; }
};

QString sameBytes(const QByteArray &before, const QByteArray &after)
{
    return before == after ? QString() : QStringLiteral("the remaining bytes changed");
}

//! Each word at the stamp position stamped (the void pick, or the trace's pick), or as it
//! was; every other byte as it was.
QString stampedOrAsItWas(const QByteArray &before, const QByteArray &after,
                         const QHash<int, qint32> &picks)
{
    if (before.size() != after.size())
        return QStringLiteral("the file is %1 bytes, not %2").arg(after.size()).arg(before.size());
    QByteArray unstamped = after;
    int stamped = 0;
    for (qint64 t = 0; 3600 + (t + 1) * TraceBytes <= after.size(); ++t) {
        const int at = int(3600 + t * TraceBytes + StampPosition - 1);
        const qint32 word = qFromBigEndian<qint32>(after.constData() + at);
        const qint32 was = qFromBigEndian<qint32>(before.constData() + at);
        if (word != was && word != VoidPick && word != picks.value(int(t) + 1, was))
            return QStringLiteral("trace %1 holds %2").arg(t + 1).arg(word);
        stamped += word != was;
        std::memcpy(unstamped.data() + at, before.constData() + at, 4);
    }
    if (unstamped != before)
        return QStringLiteral("bytes other than the stamped words changed");
    return stamped > 0 ? QString() : QStringLiteral("no word was stamped before the cut");
}

QStringList logLines(const QString &folder, const QString &pattern)
{
    const QStringList logs = QDir(folder).entryList({pattern}, QDir::Files);
    if (logs.size() != 1)
        return QStringList();
    QStringList lines;
    for (const QString &line : QString::fromLocal8Bit(contents(folder + '/' + logs.first()))
                                   .split(QLatin1Char('\n')))
        lines << line.trimmed();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestQuillonCutInputs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void inputCutWhileRead_data();
    void inputCutWhileRead();

private:
    bool answered(KvProgramRun &run, const Step &step);

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    QString m_runtime;
    QString m_data;
};

void TestQuillonCutInputs::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(KvProgramRun::makeUserFolders(m_root->path(), m_home, m_runtime));
    m_data = m_root->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(m_data));
}

bool TestQuillonCutInputs::answered(KvProgramRun &run, const Step &step)
{
    const int before = run.values(step.key).count(step.value);
    run.send(step.command);
    return run.waitForLines(step.key, step.value, before + 1, 60000);
}

void TestQuillonCutInputs::inputCutWhileRead_data()
{
    QTest::addColumn<Case>("tool");
    // The data folder of every row; its files are made in the test itself.
    const QString data = QStringLiteral("<data>");
    const QString segy = data + QStringLiteral("/line.sgy");
    const QString skipped = QStringLiteral("The present job will be skipped!");
    // A tool of one SEG-Y input, added in one file dialog of that caption.
    const auto segyTool = [&](const QString &entry, const QString &dialog,
                              const QString &caption, const QString &log,
                              const QString &closing, const QString &written,
                              const QStringList &olderOutputs) {
        Case tool;
        tool.cutPath = segy;
        tool.files = QStringList{segy};
        tool.olderOutputs = olderOutputs;
        tool.entry = entry;
        tool.dialog = dialog;
        tool.steps = {{QStringLiteral("click addButton"), QStringLiteral("file"),
                       caption + QLatin1Char('|') + data}};
        tool.logPattern = log + QStringLiteral("_*.txt");
        tool.closing = closing;
        tool.skip = skipped;
        tool.written = written;
        tool.remaining = sameBytes;
        return tool;
    };
    const QString open = QStringLiteral("Open(multiSelect)");
    const QString add = QStringLiteral("Add(multiSelect)");
    // Rows of some of the tools again, their input cut by its last trace: its end stays inside
    // the last page (1,073,741,200 bytes end 3,472 bytes into theirs), so no fault comes, only
    // the file's size tells. Added after the others.
    QVector<QPair<const char *, Case>> lastPage;
    const auto withLastPageCut = [&lastPage](const char *name, Case tool) {
        tool.cutBytes = TraceBytes;
        lastPage.append({name, tool});
    };

    QTest::newRow("Export SEGY") << segyTool(
        "SE&GY|Export SEGY", "TraceWriterDialog|Export SEGY", open, "ExportSegy",
        "The jobs of exporting SEGY finished.", "Output file: ",
        {data + "/line_oneSam.sgy", data + "/line_oneSam.sgy.index"});
    const Case geometry = segyTool(
        "SEGY|Geometry From SEGY", "StationExtractDialog|Geometry from SEGY",
        "Geometry from SEGY", "StationExtract",
        "The jobs of acquiring geometry from SEGY finished.", "Output geometry file: ",
        {segy + ".geo"});
    QTest::newRow("Geometry From SEGY") << geometry;
    withLastPageCut("Geometry From SEGY, cut inside the last page", geometry);
    // Its report is its output: no verdict on headers it did not read.
    const Case audit = segyTool("SEGY|Header Audit", "HeaderAuditDialog|Header Audit", open,
                                "HeaderAudit", "The SEGY header checking finished.",
                                "The trace header checking OK!", {});
    QTest::newRow("Header Audit") << audit;
    withLastPageCut("Header Audit, cut inside the last page", audit);
    const Case conversion = segyTool(
        "&Pick|Segy to YDF", "SeisImportDialog|Segy to YDF", add, "SeisImport",
        "The jobs of transforming Segy to YDF finished.", "Output YDF File: ",
        {segy + "_o0-3500_8ms_1byte.ydf"});
    QTest::newRow("Segy to YDF") << conversion;
    Case lock = segyTool("SE&GY|Seis Lock", "SeisLockDialog|Seis Lock", add, "SeisLock",
                         "The jobs of encrypting SEGY finished.", "Output file: ",
                         {data + "/line_Encrypted.sgy", data + "/line_Encrypted.sgy.index"});
    // Its percentages come a gigabyte at a time: the first one before the end is read.
    lock.size = GiB + GiB / 4;
    QTest::newRow("Seis Lock") << lock;

    Case calibrate = segyTool("Pick|Calibrate CFB", "PickAdjustDialog|Pick Adjust", add,
                              "PickAdjust", "The jobs of calibrating FB finished.",
                              "Output FB file: ", {segy + ".cal"});
    calibrate.files = QStringList{segy + ".cfb"};
    calibrate.inputs = QStringList{segy + ".cfb", segy + ".index"};
    calibrate.skip = QStringLiteral("The incomplete output file %1 is deleted.").arg(segy + ".cal");
    QTest::newRow("Calibrate CFB") << calibrate;
    withLastPageCut("Calibrate CFB, cut inside the last page", calibrate);

    // Written in place: each word stamped or as it was, and the partial write warned.
    Case stamp = segyTool("Tools|Pick Writer to SEGY Header",
                          "PickStampDialog|Pick Writer to SEGY Header", QString(), "PickStamp",
                          "Exporting FB to SEGY header finished.", QString(), {});
    stamp.files = QStringList{segy + ".fb", segy};
    stamp.inputs = QStringList{segy + ".fb"};
    stamp.steps = {{QStringLiteral("click addButton"), QStringLiteral("dialog"),
                    QStringLiteral("PickStampAddDialog|Add Job Card")},
                   {QStringLiteral("click openFBName"), QStringLiteral("file"), "Add|" + data},
                   {QStringLiteral("click openSEGYName"), QStringLiteral("file"), "Add|" + data},
                   {QStringLiteral("click okButton"), QStringLiteral("clicked"),
                    QStringLiteral("okButton")}};
    stamp.skip = QStringLiteral("The present job will be skipped.");
    stamp.remaining = nullptr;
    QTest::newRow("Pick Writer to SEGY Header") << stamp;
    // The clearing stores on past the cut into the last page and the sync succeeds.
    withLastPageCut("Pick Writer to SEGY Header, cut inside the last page", stamp);

    Case text = segyTool("Tools|Pick Writer to Text", "PickWriterDialog|Pick Writer", add,
                         "FBtoText", "The jobs of exporting FB to text finished.",
                         "Output file: ", {data + "/line.fb.txt"});
    text.cutPath = data + QStringLiteral("/line.fb");
    text.files = QStringList{text.cutPath};
    text.skip = QStringLiteral("The present job will be skipped");
    QTest::newRow("Pick Writer to Text") << text;

    for (const auto &row : qAsConst(lastPage))
        QTest::newRow(row.first) << row.second;
}

void TestQuillonCutInputs::inputCutWhileRead()
{
    QFETCH(Case, tool);
    const auto here = [this](QString path) {
        return path.replace(QStringLiteral("<data>"), m_data);
    };
    const auto allHere = [&here](QStringList paths) {
        for (QString &path : paths)
            path = here(path);
        return paths;
    };
    const QString cutPath = here(tool.cutPath);
    const QString segy = m_data + QStringLiteral("/line.sgy");

    // The inputs: the real traces or records first, then a hole up to 1 GiB.
    QByteArray real;
    QHash<int, qint32> picks;
    qint64 inputSize = 0;
    if (cutPath.endsWith(QLatin1String(".fb"))) {
        KvFbFile records = KvFbFile::regular(RealRecords, Channels);
        records.fbNum = qint32(AllRecords);
        real = records.bytes();
        inputSize = 16 + 84 * AllRecords;
        QVERIFY(writeSparse(cutPath, real, inputSize));
    } else {
        const KvSegyFile survey = realShots();
        real = survey.bytes();
        QCOMPARE(qint64(real.size()), RealBytes);
        inputSize = 3600 + qint64(TraceBytes) * tool.traces();
        QVERIFY(writeSparse(segy, real, inputSize));
        // The calibration's picks run through the whole file, a trace in three.
        KvCfbFile cfb;
        cfb.sampleRate = 4000;
        cfb.pickPol = 1;
        cfb.absMinOff = 25;
        cfb.absMaxOff = 25 * Channels;
        for (qint64 t = 0; t < tool.traces(); t += 3)
            cfb.records.append({qint32(t), 40, 1, 0, 0});
        QVERIFY(cfb.write(segy + ".cfb"));
        QVERIFY(writeBytes(segy + ".index", indexOf(survey)));
        // The stamper's picks: the first shot's traces.
        KvFbFile fb;
        for (int c = 0; c < Channels; ++c) {
            KvFbRecord record;
            record.ffid = 101;
            record.trace_no = c + 1;
            record.fb_time = 20.0f + c;
            record.status = 1;
            fb.records << record;
            picks.insert(c + 1, qint32(record.fb_time));
        }
        QVERIFY(fb.write(segy + ".fb"));
    }
    const QStringList inputs = allHere(tool.inputs);
    const QStringList olderOutputs = allHere(tool.olderOutputs);
    QHash<QString, QByteArray> before;
    for (const QString &path : inputs)
        before.insert(path, sha1(path));
    for (const QString &path : olderOutputs) {
        QVERIFY(writeBytes(path, "an older output: " + path.toUtf8()));
        before.insert(path, sha1(path));
    }

    KvProgramRun run(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon"), m_home,
                     m_runtime,
                     {QStringLiteral("KV_HOOK_FILES=") + allHere(tool.files).join('|')});
    QVERIFY2(run.waitForKey(QStringLiteral("desktop"), 60000), qPrintable(run.errorOutput()));
    for (const Step &step :
         {Step{"trigger action_New_Project", "dialog", "KvProjectCreateDlg|New Project"},
          Step{"set txtProjectName Cut", "set", "txtProjectName"},
          Step{"set txtDataPath " + m_data, "set", "txtDataPath"}, Step{"click btnOk", "clicked",
                                                                        "btnOk"}})
        QVERIFY2(answered(run, step), qPrintable(step.command));
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Cut"), 60000),
             qPrintable(run.errorOutput()));
    QVERIFY(answered(run, {"menu " + tool.entry, "triggered", tool.entry}));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"), tool.dialog, 60000),
             qPrintable(run.errorOutput()));
    for (Step step : tool.steps) {
        step.value = here(step.value);
        QVERIFY2(answered(run, step), qPrintable(step.command));
    }
    QTest::qWait(300);
    const qint64 cutTo = tool.cutBytes > 0 ? inputSize - tool.cutBytes : qint64(real.size());
    QVERIFY(answered(run, {QStringLiteral("cutonprogress %1|%2").arg(cutTo).arg(cutPath),
                           "armed", cutPath}));
    QVERIFY(answered(run, {"click okButton", "clicked", "okButton"}));

    // Cut as the job wrote its first progress line; then the card and the job end.
    const QString logFolder = m_data + QStringLiteral("/log");
    QVERIFY2(run.waitForKey(QStringLiteral("cut"), 120000),
             qPrintable((run.isRunning() ? QString() : QStringLiteral("the program ended: "))
                        + run.errorOutput() + logLines(logFolder, tool.logPattern).join('\n')));
    QVERIFY(run.value(QStringLiteral("cut")).startsWith(cutPath + '|'));
    const QRegularExpression stamp(QStringLiteral("\\d\\d:\\d\\d:\\d\\d$"));
    QStringList log;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000 && run.isRunning()) {
        log = logLines(logFolder, tool.logPattern);
        const int closing = log.indexOf(tool.closing);
        if (closing >= 0 && closing + 1 < log.size() && stamp.match(log.last()).hasMatch())
            break;
        run.waitForKey(QStringLiteral("unsent"), 200);
    }
    QVERIFY2(run.isRunning(), qPrintable(QStringLiteral("the program ended: ")
                                         + run.errorOutput()));
    const QString joined = log.join(QLatin1Char('\n'));
    QVERIFY2(log.contains(tool.closing), qPrintable(joined));
    const int error = log.indexOf(QStringLiteral("Error: fail to read the file: ") + cutPath);
    QVERIFY2(error > 0, qPrintable(joined));
    QVERIFY2(log.indexOf(here(tool.skip), error) > error, qPrintable(joined));
    if (!tool.written.isEmpty())
        QVERIFY2(!joined.contains(tool.written), qPrintable(joined));
    else
        QVERIFY2(log.contains(QStringLiteral(
                     "Warning: only part of the FB data are written to SEGY header.")),
                 qPrintable(joined));

    for (const QString &path : before.keys())
        QVERIFY2(sha1(path) == before.value(path), qPrintable(path));
    QCOMPARE(QFileInfo(cutPath).size(), cutTo);
    const QByteArray after = leading(cutPath, real.size());
    const QString remaining = tool.remaining
                                  ? tool.remaining(real, after)
                                  : stampedOrAsItWas(real, after, picks);
    QVERIFY2(remaining.isEmpty(), qPrintable(remaining));

    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForLine(QStringLiteral("closed"), QStringLiteral("1"), 60000));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());
}

KV_TEST_MAIN(TestQuillonCutInputs)
#include "TestQuillonCutInputs.moc"
