#include "KvProgramRun.h"
#include "KvSurvey.h"
#include "OryxData.h"
#include "OryxSegy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>

#include "KvTestRegistry.h"

namespace {

// A YDF file read by hand, little-endian, in the format's order: the header, the two tables
// (skipped), the trace table in output samples and each live record's window.
struct ydfRead
{
    int sources = 0;
    int groups = 0;
    int intervalUs = 0;
    int code = 0;
    QVector<trHdryd> records;
    QVector<QVector<int>> windows; //!< one a record, empty for a dead one

    bool read(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        auto int32 = [&](qint64 at) { return qFromLittleEndian<qint32>(bytes.constData() + at); };
        auto int16 = [&](qint64 at) { return qFromLittleEndian<qint16>(bytes.constData() + at); };
        if (bytes.size() < 64)
            return false;
        sources = int32(0);
        groups = int32(4);
        const int traces = int32(8);
        intervalUs = quint16(int16(12));
        code = bytes.at(18);
        qint64 at = 64 + 36 * qint64(sources) + 28 * qint64(groups);
        if (at + 24 * qint64(traces) > bytes.size() || (code != 3 && code != 8))
            return false;
        for (int k = 0; k < traces; ++k, at += 24) {
            trHdryd r;
            r.souIdx = int32(at);
            r.grpIdx = int32(at + 4);
            r.offset = int32(at + 8);
            r.gateStart = int16(at + 12);
            r.gateEnd = int16(at + 14);
            r.fbTime = int16(at + 16);
            r.snr = int16(at + 18);
            r.trIdx = int32(at + 20);
            records << r;
        }
        const int width = code == 3 ? 2 : 1;
        for (const trHdryd &r : records) {
            QVector<int> window;
            const int n = r.gateEnd > r.gateStart ? r.gateEnd - r.gateStart : 0;
            if (at + qint64(n) * width > bytes.size())
                return false;
            for (int j = 0; j < n; ++j, at += width)
                window << (code == 3 ? int(int16(at)) : int(qint8(bytes.at(at))));
            windows << window;
        }
        return at == bytes.size();
    }
};

// The samples of one SEG-Y trace, decoded by the file-format library.
QVector<float> segyTrace(QFile &file, OryxSegy &segy, int trace)
{
    QVector<float> out(segy.trSamples());
    file.seek(OryxSegy::FileHeaderBytes + qint64(trace) * segy.trBytes());
    const QByteArray bytes = file.read(segy.trBytes());
    if (bytes.size() == segy.trBytes())
        OryxSegy::getOneTrDataMem(bytes.constData() + OryxSegy::TraceHeaderBytes,
                                  segy.formatCode(), segy.trSamples(), out);
    return out;
}

// Each record of \a picked as a row: its whole trace in grey, the YDF window's samples in red
// at the trace's scale (the window holds its input window's samples scaled to their peak),
// the window's edges in blue, the first-break estimate in green and, where \a arrival knows
// one inside the trace, the trace's first arrival in magenta.
QImage drawWindows(const QString &segyPath, const ydfRead &ydf, const QVector<int> &picked,
                   const std::function<double(int)> &arrival = {})
{
    QFile file(segyPath);
    file.open(QIODevice::ReadOnly);
    OryxSegy segy(&file);
    const double inputMs = segy.samInterval() / 1000.0;
    const double outputMs = ydf.intervalUs / 1000.0;
    const double lengthMs = (segy.trSamples() - 1) * inputMs;
    const int left = 220;
    const int width = 1400;
    const int row = 110;
    QImage image(width, row * picked.size() + 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    auto xOf = [&](double ms) { return left + (width - left - 10) * ms / lengthMs; };
    const double fullScale = ydf.code == 3 ? 32000.0 : 127.0;
    for (int i = 0; i < picked.size(); ++i) {
        const trHdryd &r = ydf.records.at(picked.at(i));
        const QVector<float> trace = segyTrace(file, segy, r.trIdx);
        const double mid = row * i + row / 2.0;
        const double halfHeight = row * 0.45;
        float peak = 0;
        float windowPeak = 0;
        const double fromMs = r.gateStart * outputMs;
        const double toMs = r.gateEnd * outputMs;
        for (int j = 0; j < trace.size(); ++j) {
            peak = std::max(peak, std::abs(trace.at(j)));
            if (j * inputMs >= fromMs && j * inputMs < toMs)
                windowPeak = std::max(windowPeak, std::abs(trace.at(j)));
        }
        const double scale = peak > 0 ? halfHeight / peak : 0;
        QPolygonF wiggle;
        for (int j = 0; j < trace.size(); ++j)
            wiggle << QPointF(xOf(j * inputMs), mid - trace.at(j) * scale);
        painter.setPen(QPen(QColor(150, 150, 150), 1));
        painter.drawPolyline(wiggle);
        QPolygonF window;
        const QVector<int> &samples = ydf.windows.at(picked.at(i));
        for (int j = 0; j < samples.size(); ++j)
            window << QPointF(xOf((r.gateStart + j) * outputMs),
                              mid - samples.at(j) / fullScale * windowPeak * scale);
        painter.setPen(QPen(Qt::red, 2));
        painter.drawPolyline(window);
        auto mark = [&](double ms, double reach) {
            painter.drawLine(QPointF(xOf(ms), mid - reach), QPointF(xOf(ms), mid + reach));
        };
        painter.setPen(QPen(Qt::blue, 1));
        mark(fromMs, halfHeight);
        mark(toMs, halfHeight);
        painter.setPen(QPen(QColor(0, 150, 0), 3));
        mark(r.fbTime, halfHeight / 2);
        const double arrived = arrival ? arrival(r.offset) : -1;
        const double first = arrived <= lengthMs ? arrived : -1;
        if (first >= 0) {
            painter.setPen(QPen(Qt::magenta, 3));
            mark(first, halfHeight / 3);
        }
        painter.setPen(Qt::black);
        QString text = QStringLiteral("trace %1, %2 m\nwindow %3 - %4 ms\nfbTime %5 ms")
                           .arg(r.trIdx + 1)
                           .arg(r.offset)
                           .arg(fromMs)
                           .arg(toMs)
                           .arg(r.fbTime);
        if (first >= 0)
            text += QStringLiteral("\narrival %1 ms").arg(first);
        painter.drawText(QRectF(5, row * i, left - 10, row), Qt::AlignVCenter | Qt::AlignLeft,
                         text);
    }
    painter.setPen(Qt::black);
    for (int ms = 0; ms <= lengthMs; ms += lengthMs > 1500 ? 200 : 100)
        painter.drawText(QPointF(xOf(ms) - 10, image.height() - 8), QString::number(ms));
    return image;
}

// Up to \a count live records of the middle source that holds live ones, spread over its
// offsets.
QVector<int> liveRecordsOfAShot(const ydfRead &ydf, int count)
{
    QVector<int> sources;
    for (const trHdryd &r : ydf.records) {
        if (r.gateEnd != 0 && (sources.isEmpty() || sources.last() != r.souIdx))
            sources << r.souIdx;
    }
    if (sources.isEmpty())
        return {};
    const int source = sources.at(sources.size() / 2);
    QVector<int> live;
    for (int k = 0; k < ydf.records.size(); ++k) {
        if (ydf.records.at(k).souIdx == source && ydf.records.at(k).gateEnd != 0)
            live << k;
    }
    std::sort(live.begin(), live.end(), [&](int a, int b) {
        return ydf.records.at(a).offset < ydf.records.at(b).offset;
    });
    QVector<int> picked;
    for (int i = 0; i < count && i < live.size(); ++i)
        picked << live.at(int(qint64(i) * (live.size() - 1) / std::max(count - 1, 1)));
    return picked;
}

} // namespace

//! The tool in the real program, as a user reaches it from the pick page's menu. Under Xvfb
//! (the test run gives a display) the pictures show the real windows.
class TestSeisImportProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pickMenuRunsTheJob();
    void windowsOverTheirTraces();

private:
    static bool answered(KvProgramRun &run, const QString &command, const QString &key,
                         const QString &value);
    static QString artifact(const QString &name);
    //! The lines of the project's conversion log once it holds its closing line.
    static QStringList finishedLog(const QString &logFolder, int timeoutMs);
    //! A new project "Line 7" on \a data, then the conversion's dialog from the pick menu.
    static bool openDialog(KvProgramRun &run, const QString &data);
    //! Clicks Add \a count times, each answered with one file.
    static bool addFiles(KvProgramRun &run, int count);

    QString m_program;
};

void TestSeisImportProgram::initTestCase()
{
    m_program = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program));
    QVERIFY(QFile::exists(qEnvironmentVariable("KV_BIN_DIR")
                          + QStringLiteral("/plugins/modules/pick/libSeisImport.so")));
}

bool TestSeisImportProgram::answered(KvProgramRun &run, const QString &command,
                                     const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

QString TestSeisImportProgram::artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

QStringList TestSeisImportProgram::finishedLog(const QString &logFolder, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QStringList logs =
            QDir(logFolder).entryList({QStringLiteral("SeisImport_*.txt")}, QDir::Files);
        if (!logs.isEmpty()) {
            QFile file(QDir(logFolder).filePath(logs.first()));
            if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                const QStringList lines = QTextStream(&file).readAll().split(QLatin1Char('\n'));
                if (lines.contains(QStringLiteral("The jobs of transforming Segy to YDF"
                                                  " finished.")))
                    return lines;
            }
        }
        QTest::qWait(100);
    }
    return QStringList();
}

bool TestSeisImportProgram::openDialog(KvProgramRun &run, const QString &data)
{
    return run.waitForKey(QStringLiteral("desktop"))
           && answered(run, QStringLiteral("trigger action_New_Project"),
                       QStringLiteral("dialog"),
                       QStringLiteral("KvProjectCreateDlg|New Project"))
           && answered(run, QStringLiteral("set txtProjectName Line 7"), QStringLiteral("set"),
                       QStringLiteral("txtProjectName"))
           && answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                       QStringLiteral("txtDataPath"))
           && answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                       QStringLiteral("btnOk"))
           && run.waitForLine(QStringLiteral("project"), QStringLiteral("Line 7"))
           && answered(run, QStringLiteral("menu &Pick|Segy to YDF"),
                       QStringLiteral("triggered"), QStringLiteral("&Pick|Segy to YDF"))
           && run.waitForLine(QStringLiteral("dialog"),
                              QStringLiteral("SeisImportDialog|Segy to YDF"));
}

bool TestSeisImportProgram::addFiles(KvProgramRun &run, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!answered(run, QStringLiteral("click addButton"), QStringLiteral("clicked"),
                      QStringLiteral("addButton")))
            return false;
        // The chooser lines read alike: count them, reading the program's output meanwhile.
        for (int wait = 0; wait < 100 && run.values(QStringLiteral("file")).size() <= i; ++wait)
            run.waitForKey(QStringLiteral("unsent"), 100);
        if (run.values(QStringLiteral("file")).size() != i + 1)
            return false;
    }
    return true;
}

void TestSeisImportProgram::pickMenuRunsTheJob()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    const QString data = root.filePath(QStringLiteral("line 7"));
    for (const QString &folder : {home, runtime, data})
        QVERIFY(QDir().mkpath(folder));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner);
    const QString segy = data + QStringLiteral("/shot7.sgy");
    const QString missing = data + QStringLiteral("/gone.sgy");
    KvSurvey survey;
    survey.format = 1;
    survey.intervalUs = 2000;
    survey.samples = 400;
    QVERIFY(survey.write(segy));

    // The two Add clicks are answered with one file each.
    KvProgramRun run(m_program, home, runtime,
                     {QStringLiteral("KV_HOOK_FILES=") + segy + QLatin1Char('|') + missing});
    QVERIFY2(openDialog(run, data), qPrintable(run.errorOutput()));
    QVERIFY(addFiles(run, 2));
    QCOMPARE(run.value(QStringLiteral("file")), QStringLiteral("Add(multiSelect)|") + data);
    // The missing file is red and keeps OK disabled.
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("refused"),
                     QStringLiteral("click okButton")));
    const QString dialog = artifact(QStringLiteral("quillon_seisimport_dialog.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + dialog, QStringLiteral("grabbed"), dialog));

    QVERIFY(answered(run, QStringLiteral("selectrow segyTableView 1"), QStringLiteral("selected"),
                     QStringLiteral("segyTableView|1")));
    QVERIFY(answered(run, QStringLiteral("click deleteButton"), QStringLiteral("clicked"),
                     QStringLiteral("deleteButton")));
    QTest::qWait(200);
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));

    const QStringList log = finishedLog(data + QStringLiteral("/log"), 60000);
    QVERIFY2(!log.isEmpty(), qPrintable(run.errorOutput()));
    QVERIFY(log.contains(QStringLiteral("Create geometry file, please wait ...")));
    QVERIFY(log.contains(QStringLiteral("Number of job cards: 1")));
    QVERIFY(!log.join(QLatin1Char('\n')).contains(missing));
    QVERIFY(QFile::exists(segy + QStringLiteral(".index")));
    QVERIFY(QFile::exists(segy + QStringLiteral(".geo")));
    QVERIFY(run.value(QStringLiteral("box")).isNull());
    // The card writes its YDF file and closes with its summary block.
    const QString ydfPath = segy + QStringLiteral("_o0-3500_8ms_1byte.ydf");
    const QString summaryLine = QStringLiteral("Output YDF File: ") + ydfPath;
    QVERIFY2(std::any_of(log.begin(), log.end(),
                         [&](const QString &line) { return line.trimmed() == summaryLine; }),
             qPrintable(log.join(QLatin1Char('\n'))));
    QFile ydf(ydfPath);
    QVERIFY(ydf.open(QIODevice::ReadOnly));
    OryxData reader(&ydf);
    QVERIFY(reader.isValid());
    QCOMPARE(reader.sources(), survey.shots);
    QCOMPARE(reader.totalTrs(), survey.traceCount());
    QCOMPARE(int(reader.samRate()), 8000);

    const QString task = QStringLiteral("SeisImport: ") + segy
                         + QStringLiteral("_o0-3500_8ms_1byte.ydf ...");
    run.send(QStringLiteral("task 0"));
    QVERIFY2(run.waitForKey(QStringLiteral("task")), qPrintable(run.errorOutput()));
    QVERIFY2(run.value(QStringLiteral("task")).contains(task),
             qPrintable(run.value(QStringLiteral("task"))));
    QTest::qWait(500);
    const QString report = artifact(QStringLiteral("quillon_seisimport_report.png"));
    QVERIFY(answered(run, QStringLiteral("grab ") + report, QStringLiteral("grabbed"), report));

    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForKey(QStringLiteral("closed")));
    QCOMPARE(run.value(QStringLiteral("closed")), QStringLiteral("1"));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());
}

void TestSeisImportProgram::windowsOverTheirTraces()
{
    // The real program converts a survey whose traces below 100 m and from 300 to 450 m and
    // 600 to 750 m hold no arrival, so that rows of its pick grid hold no pick, and whose
    // arrivals come 80 ms after a weak one of a 40th of their peak, well above the noise (a
    // head wave before a strong event, as marine lines have them); the YDF file, read back by
    // hand, keeps every first arrival, the weak one, inside its trace's window, and a few
    // windows are drawn over their traces for review. KV_SEISIMPORT_PROGRAM_SEGY names another
    // SEG-Y file to convert (a copy of it) and draw in the same way; its YDF file is kept
    // beside the picture.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QString home;
    QString runtime;
    QVERIFY(KvProgramRun::makeUserFolders(root.path(), home, runtime));
    const QString data = root.filePath(QStringLiteral("line 7"));
    QVERIFY(QDir().mkpath(data));
    const QString segy = data + QStringLiteral("/survey.sgy");
    const QString given = qEnvironmentVariable("KV_SEISIMPORT_PROGRAM_SEGY");
    KvSurvey survey;
    survey.shots = 30;
    survey.stations = 120;
    survey.spread = 40;
    survey.samples = 1000;
    survey.law = [](double offset) {
        const bool none = offset < 100 || (offset >= 300 && offset < 450)
                          || (offset >= 600 && offset < 750);
        return none ? 1e6 : 50 + 2.0 * std::pow(offset, 0.8);
    };
    survey.earlyLaw = [&survey](double offset) { return survey.arrival(offset) - 80; };
    survey.noise = 0.002;
    QVERIFY(given.isEmpty() ? survey.write(segy) : QFile::copy(given, segy));

    KvProgramRun run(m_program, home, runtime, {QStringLiteral("KV_HOOK_FILES=") + segy});
    QVERIFY2(openDialog(run, data), qPrintable(run.errorOutput()));
    QVERIFY(addFiles(run, 1));
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));
    const QStringList log = finishedLog(data + QStringLiteral("/log"), 120000);
    QVERIFY2(!log.isEmpty(), qPrintable(run.errorOutput()));
    const QString ydfPath = segy + QStringLiteral("_o0-3500_8ms_1byte.ydf");
    const QString summaryLine = QStringLiteral("Output YDF File: ") + ydfPath;
    QVERIFY2(std::any_of(log.begin(), log.end(),
                         [&](const QString &line) { return line.trimmed() == summaryLine; }),
             qPrintable(log.join(QLatin1Char('\n'))));
    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForKey(QStringLiteral("closed")));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());

    ydfRead ydf;
    QVERIFY(ydf.read(ydfPath));
    QCOMPARE(ydf.intervalUs, 8000);
    const QVector<int> picked = liveRecordsOfAShot(ydf, 8);
    QVERIFY(!picked.isEmpty());
    const QString picture = artifact(QStringLiteral("quillon_seisimport_windows.png"));
    const auto first = [&](int offset) {
        return given.isEmpty() ? survey.earlyArrival(offset) : -1.0;
    };
    QVERIFY(drawWindows(segy, ydf, picked, first).save(picture));
    if (!given.isEmpty()) {
        // Kept beside the picture for figures worked out by hand.
        const QString kept = artifact(QStringLiteral("quillon_seisimport_windows.ydf"));
        QFile::remove(kept);
        QVERIFY(QFile::copy(ydfPath, kept));
        qInfo("%s %s", qPrintable(picture), qPrintable(kept));
        return;
    }
    int arrivals = 0;
    int inside = 0;
    for (const trHdryd &r : ydf.records) {
        const double arrival = survey.earlyArrival(r.offset);
        if (r.gateEnd == 0 || arrival > 900)
            continue;
        ++arrivals;
        inside += r.gateStart * 8 <= arrival && arrival < r.gateEnd * 8 ? 1 : 0;
    }
    const QString said = QStringLiteral("%1 of %2 arrivals inside").arg(inside).arg(arrivals);
    qInfo("%s", qPrintable(said));
    QVERIFY(arrivals > 1000);
    QVERIFY2(inside >= 0.99 * arrivals, qPrintable(said));
}

KV_TEST_MAIN(TestSeisImportProgram)
#include "TestSeisImportProgram.moc"
