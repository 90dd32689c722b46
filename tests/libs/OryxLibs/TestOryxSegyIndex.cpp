/*
 * Tests how OryxSegy writes a trace index beside a SEG-Y file, and how it builds FFID runs from
 * that index or from the trace headers. As the expected bytes show, an index holds a 16-byte
 * record per trace of four little-endian 32-bit words: FFID, channel, offset and the 1-based trace
 * number, read through the words set by copyHdrDef. createSegyIndexFile invokes progress(quint8,
 * quint32) on the receiver it is given and takes a stop flag. When stopped, or when the SEG-Y file
 * shrinks during the write, it returns false and leaves no index file. indexExist accepts an index
 * of 16 bytes per trace, and both createFFIDIndex forms group consecutive equal FFIDs into 0-based
 * inclusive runs.
 */
#include "KvSegyFile.h"
#include "KvShrunkFile.h"
#include "KvTestRegistry.h"
#include "OryxSegy.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

// Registered so that run vectors can be QTest data columns.
Q_DECLARE_METATYPE(QVector<ffidIndex>)

namespace {

// Records every report of the two-argument form, with its exact argument types.
class PairReceiver : public QObject
{
    Q_OBJECT

public:
    struct Report
    {
        // The fields keep the argument types exactly as the writer passes them.
        quint8 percent;
        quint32 remaining;
    };
    QVector<Report> reports;
    // When set, the report of 50 percent raises this flag, which stops the writer half way.
    std::atomic<bool> *stopAt50 = nullptr;

    Q_INVOKABLE void progress(quint8 percent, quint32 remaining)
    {
        reports.append({percent, remaining});
        if (stopAt50 && percent == 50)
            *stopAt50 = true;
    }
};

// Cuts the file at the first report, as another program may while the index is written.
class CuttingReceiver : public QObject
{
    Q_OBJECT

public:
    QString path;
    // New file size. Only the first report applies it; later reports do nothing.
    qint64 cutTo = 0;
    int reports = 0;

    Q_INVOKABLE void progress(quint8, quint32)
    {
        if (reports++ == 0)
            QFile::resize(path, cutTo);
    }
};

// Declares only the one-argument form and the two arguments in the other order.
class OtherReceiver : public QObject
{
    Q_OBJECT

public:
    int calls = 0;
    // Neither form matches progress(quint8, quint32): one takes a single int and the other has the
    // two types swapped, so calls must stay 0.
    Q_INVOKABLE void progress(int) { ++calls; }
    Q_INVOKABLE void progress(quint32, quint8) { ++calls; }
};

} // namespace

class TestOryxSegyIndex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void indexBytesByHand_data();
    void indexBytesByHand();
    void indexBytesFromFixtureValues();
    void noTraces();
    void indexExist_data();
    void indexExist();
    void stopLeavesNoFile();
    void stopDuringWriting();
    void cannotCreate();
    void tracesGoneAfterOpening();
    void tracesCutWhileIndexed_data();
    void tracesCutWhileIndexed();
    void runsOfTracesCutWhileRead();
    void progressReports_data();
    void progressReports();
    void progressToOtherReceivers();
    void progressQueuedToAnotherThread();
    void runsFromIndexFile_data();
    void runsFromIndexFile();
    void runsFromIndexFileStopped();
    void runsFromIndexCutWhileRead_data();
    void runsFromIndexCutWhileRead();
    void runsFromSegy();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QString writeFixture(const QString &name, const KvSegyFile &fixture);
    QByteArray contents(const QString &path);
    // Opens a SEG-Y file (read-only) and the object over it.
    void open(const QString &path);

    QTemporaryDir m_dir;
    QFile m_file;
    std::unique_ptr<OryxSegy> m_segy;
};

namespace {

// Stop flag that is never raised.
const std::atomic<bool> NoStop{false};

// Traces of 4 samples of format 8, with FFID, channel and offset words.
KvSegyFile shots(const QVector<QVector<qint32>> &words)
{
    // Format 8 has 1-byte samples, so each trace is 240 + 4 = 244 bytes. Each inner vector gives
    // FFID, channel and offset, in that order.
    KvSegyFile fixture;
    fixture.format = 8;
    fixture.samplesPerTrace = 4;
    for (const QVector<qint32> &w : words) {
        KvSegyTrace trace;
        trace.ffid(w[0]).channel(w[1]).offset(w[2]);
        fixture.traces.append(trace);
    }
    return fixture;
}

// The signed value of a fixture word, as the fixture stored it (the last word set there).
qint32 fixtureWord(const KvSegyTrace &trace, int position, int bytes)
{
    // Stays 0 when no word was set at this position.
    qint64 value = 0;
    for (const KvSegyTrace::Word &word : trace.words) {
        if (word.position == position)
            value = word.value;
    }
    // A 4-byte word keeps its 32 bits read as signed, and a 2-byte word is sign-extended from 16
    // bits, as the index stores them.
    return bytes == 4 ? qint32(quint32(value)) : qint32(qint16(quint16(value)));
}

// Little-endian int32 packed by hand.
void putLittle(QByteArray &out, qint32 value)
{
    // Going through quint32 keeps the right shifts from filling with the sign.
    const quint32 bits = quint32(value);
    for (int i = 0; i < 4; ++i)
        out.append(char((bits >> (8 * i)) & 0xff));
}

QVector<ffidIndex> runsOf(const QVector<QVector<int>> &triples)
{
    // Each triple is an FFID, its first trace and its last trace.
    QVector<ffidIndex> runs;
    for (const QVector<int> &t : triples)
        runs.append({t[0], t[1], t[2]});
    return runs;
}

// Runs are compared field by field.
bool sameRuns(const QVector<ffidIndex> &a, const QVector<ffidIndex> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].ffid != b[i].ffid || a[i].first != b[i].first || a[i].last != b[i].last)
            return false;
    }
    return true;
}

// Text of the runs found, printed when a check fails.
QString describe(const QVector<ffidIndex> &runs)
{
    QStringList parts;
    for (const ffidIndex &r : runs)
        parts << QStringLiteral("{%1, %2, %3}").arg(r.ffid).arg(r.first).arg(r.last);
    return parts.join(QStringLiteral(", "));
}

} // namespace

void TestOryxSegyIndex::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// An empty path comes back when the file cannot be opened or not every byte is written, so a
// failed write then shows up in open().
QString TestOryxSegyIndex::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QString TestOryxSegyIndex::writeFixture(const QString &name, const KvSegyFile &fixture)
{
    return write(name, fixture.bytes());
}

QByteArray TestOryxSegyIndex::contents(const QString &path)
{
    QFile file(path);
    // An empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestOryxSegyIndex::open(const QString &path)
{
    // The old object is dropped before the file it was given is closed.
    m_segy.reset();
    m_file.close();
    m_file.setFileName(path);
    QVERIFY(m_file.open(QIODevice::ReadOnly));
    m_segy.reset(new OryxSegy(&m_file));
}

void TestOryxSegyIndex::indexBytesByHand_data()
{
    QTest::addColumn<QByteArray>("segy");
    QTest::addColumn<QVector<int>>("definition"); // positions and byte counts of the 3 words
    QTest::addColumn<QByteArray>("index");

    // In each record, -100 tests the sign and 70000 a value beyond 16 bits; the fourth word counts
    // traces from 1.
    QTest::newRow("4-byte words, FFIDs 10, 10, 11")
        << shots({{10, 1, -100}, {10, 2, 200}, {11, 1, 70000}}).bytes()
        << QVector<int>{9, 4, 13, 4, 37, 4}
        << QByteArray::fromHex("0a000000 01000000 9cffffff 01000000"
                               "0a000000 02000000 c8000000 02000000"
                               "0b000000 01000000 70110100 03000000");

    // 2-byte words with the top bit set widen with their sign: FF FE is -2.
    KvSegyFile narrow;
    // Format 3 has 2-byte samples.
    narrow.format = 3;
    narrow.samplesPerTrace = 2;
    narrow.traces.append(KvSegyTrace().set(9, 2, 0xfffe).set(13, 2, 0x8000).set(37, 2, 0x7fff));
    narrow.traces.append(KvSegyTrace().set(9, 2, 0x0102).set(13, 2, 0xffff).set(37, 2, 0));
    QTest::newRow("2-byte words") << narrow.bytes() << QVector<int>{9, 2, 13, 2, 37, 2}
                                  << QByteArray::fromHex("feffffff 0080ffff ff7f0000 01000000"
                                                         "02010000 ffffffff 00000000 02000000");

    // Words elsewhere, of mixed widths; a word whose bytes leave the header reads 0.
    KvSegyFile moved;
    moved.format = 1;
    moved.samplesPerTrace = 1;
    moved.traces.append(KvSegyTrace().set(189, 4, -7).set(1, 2, 300).set(237, 4, 5));
    QTest::newRow("moved words") << moved.bytes() << QVector<int>{189, 4, 1, 2, 239, 4}
                                 << QByteArray::fromHex("f9ffffff 2c010000 00000000 01000000");
}

void TestOryxSegyIndex::indexBytesByHand()
{
    QFETCH(QByteArray, segy);
    QFETCH(QVector<int>, definition);
    QFETCH(QByteArray, index);
    open(write(QStringLiteral("hand.sgy"), segy));
    OryxHeaderDef def;
    // Only these three words are moved; copyHdrDef applies them before the index is written.
    def.setWord(OryxHeaderDef::Ffid, definition[0], definition[1]);
    def.setWord(OryxHeaderDef::ChannelNo, definition[2], definition[3]);
    def.setWord(OryxHeaderDef::Offset, definition[4], definition[5]);
    m_segy->copyHdrDef(def);
    QString indexPath = m_file.fileName() + QStringLiteral(".index");
    // The index path is the SEG-Y path with ".index" added.
    QVERIFY(m_segy->createSegyIndexFile(indexPath, nullptr, NoStop));
    QCOMPARE(contents(indexPath).toHex(), index.toHex());
    // A finished index counts as existing for this file.
    QVERIFY(m_segy->indexExist());
}

void TestOryxSegyIndex::indexBytesFromFixtureValues()
{
    // 2500 traces with varied words, the expected bytes packed from the fixture's own values.
    KvSegyFile fixture = KvSegyFile::regular(5, 2500, 3);
    // 0x8000 | i keeps the top bit set, and i stays below 0x8000, so every 2-byte offset is
    // negative once widened.
    for (int i = 0; i < fixture.traces.size(); ++i)
        fixture.traces[i].set(21, 2, 0x8000 | i);
    open(writeFixture(QStringLiteral("many.sgy"), fixture));
    OryxHeaderDef def;
    // Only the offset moves. The expected bytes take FFID and channel from the fixture's Ffid and
    // Channel positions, so the default definition must read those same words.
    def.setWord(OryxHeaderDef::Offset, 21, 2);
    m_segy->copyHdrDef(def);

    QByteArray expected;
    for (int i = 0; i < fixture.traces.size(); ++i) {
        const KvSegyTrace &trace = fixture.traces.at(i);
        putLittle(expected, fixtureWord(trace, KvSegyTrace::Ffid, 4));
        putLittle(expected, fixtureWord(trace, KvSegyTrace::Channel, 4));
        putLittle(expected, fixtureWord(trace, 21, 2));
        // Trace numbers count from 1.
        putLittle(expected, i + 1);
    }
    QString indexPath = m_dir.filePath(QStringLiteral("many.sgy.index"));
    QVERIFY(m_segy->createSegyIndexFile(indexPath, nullptr, NoStop));
    const QByteArray written = contents(indexPath);
    // 16 bytes for each of the 2500 traces.
    QCOMPARE(written.size(), 2500 * 16);
    QCOMPARE(written, expected);
}

void TestOryxSegyIndex::noTraces()
{
    KvSegyFile empty;
    empty.samplesPerTrace = 10;
    open(writeFixture(QStringLiteral("empty.sgy"), empty));
    QCOMPARE(m_segy->totalTraces(), 0);
    QString indexPath = m_file.fileName() + QStringLiteral(".index");
    QVERIFY(m_segy->createSegyIndexFile(indexPath, nullptr, NoStop));
    QVERIFY(QFileInfo::exists(indexPath));
    // An index of no traces is an empty file, and it still counts as existing.
    QCOMPARE(QFileInfo(indexPath).size(), 0);
    QVERIFY(m_segy->indexExist());

    // An empty index has no runs, and nothing is read from it.
    QFile index(indexPath);
    QVERIFY(index.open(QIODevice::ReadOnly));
    QVector<ffidIndex> runs;
    QVERIFY(m_segy->createFFIDIndex(&index, runs, NoStop));
    QVERIFY(runs.isEmpty());
    int percent = 0;
    // The header form reports 100 percent even with nothing to read.
    QVERIFY(m_segy->createFFIDIndex(runs, &percent, NoStop));
    QVERIFY(runs.isEmpty());
    QCOMPARE(percent, 100);
}

void TestOryxSegyIndex::indexExist_data()
{
    QTest::addColumn<int>("indexBytes"); // -1: no index file
    QTest::addColumn<bool>("exists");
    QTest::newRow("no file") << -1 << false;
    // 5 traces need exactly 80 bytes; one byte more, one record fewer, or an empty file all fail.
    QTest::newRow("16 bytes a trace") << 5 * 16 << true;
    QTest::newRow("one byte more") << 5 * 16 + 1 << false;
    QTest::newRow("one record short") << 4 * 16 << false;
    QTest::newRow("empty") << 0 << false;
}

void TestOryxSegyIndex::indexExist()
{
    QFETCH(int, indexBytes);
    QFETCH(bool, exists);
    const QString path = writeFixture(QStringLiteral("exist.sgy"), KvSegyFile::regular(1, 5, 4));
    // Clears an index left by an earlier row.
    QFile::remove(path + QStringLiteral(".index"));
    if (indexBytes >= 0)
        write(QStringLiteral("exist.sgy.index"), QByteArray(indexBytes, '\1'));
    open(path);
    QCOMPARE(m_segy->indexExist(), exists);
}

void TestOryxSegyIndex::stopLeavesNoFile()
{
    open(writeFixture(QStringLiteral("stop.sgy"), KvSegyFile::regular(1, 30, 4)));
    QString indexPath = m_file.fileName() + QStringLiteral(".index");
    // A stale index exists beforehand; it must be gone afterwards as well.
    write(QStringLiteral("stop.sgy.index"), QByteArray(100, 'x'));
    // The stop is raised before the call, so nothing is reported.
    const std::atomic<bool> stop{true};
    PairReceiver receiver;
    QVERIFY(!m_segy->createSegyIndexFile(indexPath, &receiver, stop));
    QVERIFY(!QFileInfo::exists(indexPath));
    QVERIFY(receiver.reports.isEmpty());
}

void TestOryxSegyIndex::stopDuringWriting()
{
    // 1000 traces give one report per percent; the receiver raises the stop at 50, so exactly 50
    // reports arrive and the half-written file is removed.
    open(writeFixture(QStringLiteral("halfway.sgy"), KvSegyFile::regular(8, 1000, 2)));
    QString indexPath = m_file.fileName() + QStringLiteral(".index");
    std::atomic<bool> stop{false};
    PairReceiver receiver;
    receiver.stopAt50 = &stop;
    QVERIFY(!m_segy->createSegyIndexFile(indexPath, &receiver, stop));
    QVERIFY(!QFileInfo::exists(indexPath));
    QCOMPARE(receiver.reports.size(), 50);
    QVERIFY(!m_segy->indexExist());
}

void TestOryxSegyIndex::cannotCreate()
{
    const QString segyPath =
        writeFixture(QStringLiteral("create.sgy"), KvSegyFile::regular(1, 3, 4));
    const QByteArray before = contents(segyPath);
    open(segyPath);
    // Folders that do not exist under the temporary folder.
    QString missingFolder = m_dir.filePath(QStringLiteral("no/such/folder/create.sgy.index"));
    QTest::ignoreMessage(
        QtDebugMsg,
        qPrintable(QStringLiteral("Error: fail to create the index file: ") + missingFolder));
    QVERIFY(!m_segy->createSegyIndexFile(missingFolder, nullptr, NoStop));

    // The SEG-Y file itself is never taken for its index.
    QString itself = segyPath;
    // The same message appears when the index path is the SEG-Y file's own, and the SEG-Y bytes
    // stay as they were.
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("Error: fail to create the index file: ") + itself));
    QVERIFY(!m_segy->createSegyIndexFile(itself, nullptr, NoStop));
    QCOMPARE(contents(segyPath), before);
}

void TestOryxSegyIndex::tracesGoneAfterOpening()
{
    // The file loses its traces after the layout was read: nothing can be indexed, and no
    // index is left that would look whole to anyone.
    const QString path = writeFixture(QStringLiteral("shrunk.sgy"), KvSegyFile::regular(1, 9, 4));
    open(path);
    // The trace count is taken when the object is made, before the file shrinks.
    QCOMPARE(m_segy->totalTraces(), 9);
    // Format 1 with 4 samples gives 256-byte traces, so two of the nine remain.
    QVERIFY(QFile::resize(path, 3600 + 2 * 256));
    QString indexPath = path + QStringLiteral(".index");
    QVERIFY(!m_segy->createSegyIndexFile(indexPath, nullptr, NoStop));
    QVERIFY(!QFileInfo::exists(indexPath));
    QVector<ffidIndex> runs;
    int percent = 0;
    QVERIFY(!m_segy->createFFIDIndex(runs, &percent, NoStop));
    QVERIFY(runs.isEmpty());
    QVERIFY(m_segy->readFailed());
}

void TestOryxSegyIndex::tracesCutWhileIndexed_data()
{
    QTest::addColumn<qint64>("cutTo");
    QTest::newRow("to nothing") << qint64(0);
    QTest::newRow("to the file header") << qint64(3600);
    // This cut falls 100 bytes into trace 2500.
    QTest::newRow("to half the traces") << qint64(3600 + 2500 * 256 + 100);
    // The file's end stays inside the last page, whose rest reads as zeros without a fault.
    const qint64 size = 3600 + 5000 * 256;
    QTest::newRow("by 100 bytes, inside the last page") << size - 100;
    QTest::newRow("by the last trace, inside the last page") << size - 256;
    QTest::newRow("by a byte") << size - 1;
}

void TestOryxSegyIndex::tracesCutWhileIndexed()
{
    // Another program cuts the file while its index is written: the writer reads zeros past
    // the cut, and leaves no index that would pass for the file's.
    QFETCH(qint64, cutTo);
    const QString path =
        writeFixture(QStringLiteral("cut.sgy"), KvSegyFile::regular(1, 5000, 4));
    open(path);
    // 256 = 240 header bytes plus 4 samples of 4 bytes.
    QCOMPARE(m_segy->trBytes(), 256);
    CuttingReceiver receiver;
    receiver.path = path;
    receiver.cutTo = cutTo;
    QString indexPath = path + QStringLiteral(".index");
    QVERIFY(!m_segy->createSegyIndexFile(indexPath, &receiver, NoStop));
    // At least one report means the cut came while the index was being written.
    QVERIFY(receiver.reports > 0);
    QVERIFY(m_segy->readFailed());
    QVERIFY(!QFileInfo::exists(indexPath));
    // The SEG-Y file keeps the size it was cut to.
    QCOMPARE(QFileInfo(path).size(), cutTo);
}

void TestOryxSegyIndex::runsOfTracesCutWhileRead()
{
    const KvSegyFile fixture = KvSegyFile::regular(1, 30, 4);
    const QString path = writeFixture(QStringLiteral("runs-cut.sgy"), fixture);
    // Made over the full-size file, which is then cut to 12 traces.
    KvShrunkFile file(path, fixture.bytes().size());
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxSegy segy(&file);
    QCOMPARE(segy.totalTraces(), 30);
    QVERIFY(QFile::resize(path, 3600 + 12 * 256));
    QVector<ffidIndex> runs;
    int percent = 0;
    // The header form also returns false once traces are missing.
    QVERIFY(!segy.createFFIDIndex(runs, &percent, NoStop));
    QVERIFY(segy.readFailed());
}

void TestOryxSegyIndex::progressReports_data()
{
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("reports");
    // Under 100 traces every trace adds a percent; from 100 on every hundredth, never past 100.
    QTest::newRow("7 traces") << 7 << 7;
    // 150 traces still give exactly 100 reports.
    QTest::newRow("150 traces") << 150 << 100;
    QTest::newRow("250 traces") << 250 << 100;
    QTest::newRow("1000 traces") << 1000 << 100;
}

void TestOryxSegyIndex::progressReports()
{
    QFETCH(int, traces);
    QFETCH(int, reports);
    open(writeFixture(QStringLiteral("progress.sgy"), KvSegyFile::regular(8, traces, 1)));
    QString indexPath = m_file.fileName() + QStringLiteral(".index");
    PairReceiver receiver;
    QVERIFY(m_segy->createSegyIndexFile(indexPath, &receiver, NoStop));
    QCOMPARE(receiver.reports.size(), reports);
    // Each report rises by exactly one percent, starting at 1.
    for (int i = 0; i < receiver.reports.size(); ++i)
        QCOMPARE(int(receiver.reports[i].percent), i + 1);
}

void TestOryxSegyIndex::progressToOtherReceivers()
{
    open(writeFixture(QStringLiteral("others.sgy"), KvSegyFile::regular(8, 300, 1)));
    QString indexPath = m_file.fileName() + QStringLiteral(".index");
    // Static because the handler lambda cannot capture a local and still convert to
    // QtMessageHandler.
    static QStringList warnings;
    warnings.clear();
    // Collects warnings to show that no warning follows when the receiver lacks the matching form.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                warnings << text;
        });
    // Receivers without the two-value form get nothing and leave no warning behind.
    OtherReceiver other;
    const bool toOther = m_segy->createSegyIndexFile(indexPath, &other, NoStop);
    const qint64 otherSize = QFileInfo(indexPath).size();
    QObject plain;
    // Same path again, so this call overwrites the first index.
    const bool toPlain = m_segy->createSegyIndexFile(indexPath, &plain, NoStop);
    // The handler is restored before any check, so a failing check cannot leave it installed.
    qInstallMessageHandler(previous);

    QVERIFY(toOther);
    QCOMPARE(other.calls, 0);
    // The index is written whole although the receiver takes no reports.
    QCOMPARE(otherSize, 300 * 16);
    QVERIFY(toPlain);
    QCOMPARE(QFileInfo(indexPath).size(), 300 * 16);
    QCOMPARE(warnings, QStringList());
}

void TestOryxSegyIndex::progressQueuedToAnotherThread()
{
    open(writeFixture(QStringLiteral("queued.sgy"), KvSegyFile::regular(8, 200, 1)));
    QString indexPath = m_file.fileName() + QStringLiteral(".index");
    QThread thread;
    PairReceiver receiver;
    // The receiver lives in another thread, so reports reach it queued.
    receiver.moveToThread(&thread);
    thread.start();
    QVERIFY(m_segy->createSegyIndexFile(indexPath, &receiver, NoStop));
    // Runs after every queued report, in the receiver's thread.
    QMetaObject::invokeMethod(
        &receiver, [] {}, Qt::BlockingQueuedConnection);
    thread.quit();
    QVERIFY(thread.wait(5000));
    // 200 traces give 100 reports, the last at 100 percent.
    QCOMPARE(receiver.reports.size(), 100);
    QCOMPARE(int(receiver.reports.last().percent), 100);
}

void TestOryxSegyIndex::runsFromIndexFile_data()
{
    QTest::addColumn<QVector<int>>("ffids");
    QTest::addColumn<int>("extraBytes");
    QTest::addColumn<QVector<ffidIndex>>("runs");
    // FFID 7 after 3 starts a new run, since runs join only consecutive equal FFIDs.
    QTest::newRow("7 7 3 7") << QVector<int>{7, 7, 3, 7} << 0
                             << runsOf({{7, 0, 1}, {3, 2, 2}, {7, 3, 3}});
    QTest::newRow("one shot") << QVector<int>{5, 5, 5} << 0 << runsOf({{5, 0, 2}});
    QTest::newRow("one record") << QVector<int>{-4} << 0 << runsOf({{-4, 0, 0}});
    // The 9 and 15 leftover bytes are less than a record and are ignored.
    QTest::newRow("a partial record at the end")
        << QVector<int>{1, 2} << 9 << runsOf({{1, 0, 0}, {2, 1, 1}});
    QTest::newRow("only a partial record") << QVector<int>{} << 15 << QVector<ffidIndex>();
    QVector<int> many;
    // The change from FFID 1 to 2 falls at record 65536.
    for (int i = 0; i < 70000; ++i)
        many.append(i < 65536 ? 1 : 2);
    QTest::newRow("beyond one read") << many << 0 << runsOf({{1, 0, 65535}, {2, 65536, 69999}});
}

void TestOryxSegyIndex::runsFromIndexFile()
{
    QFETCH(QVector<int>, ffids);
    QFETCH(int, extraBytes);
    QFETCH(QVector<ffidIndex>, runs);
    QByteArray bytes;
    for (int i = 0; i < ffids.size(); ++i) {
        putLittle(bytes, ffids[i]);
        putLittle(bytes, 1);
        putLittle(bytes, 2);
        // Channel and offset are the same in every record; trace numbers count from 1.
        putLittle(bytes, i + 1);
    }
    bytes.append(QByteArray(extraBytes, '\x7f'));
    QFile index(write(QStringLiteral("runs.index"), bytes));
    QVERIFY(index.open(QIODevice::ReadOnly));
    // The runs come from the index file given, so 70000 records are read although this SEG-Y file
    // has 2 traces.
    open(writeFixture(QStringLiteral("unrelated.sgy"), KvSegyFile::regular(1, 2, 2)));
    QVector<ffidIndex> found;
    QVERIFY(m_segy->createFFIDIndex(&index, found, NoStop));
    QVERIFY2(sameRuns(found, runs), qPrintable(describe(found)));
}

void TestOryxSegyIndex::runsFromIndexFileStopped()
{
    QByteArray bytes;
    for (int ffid : {3, 3, 4, 5}) {
        // Only the FFID word is filled; the other 12 bytes are zero.
        putLittle(bytes, ffid);
        bytes.append(QByteArray(12, '\0'));
    }
    QFile index(write(QStringLiteral("stopped.index"), bytes));
    QVERIFY(index.open(QIODevice::ReadOnly));
    open(writeFixture(QStringLiteral("unrelated.sgy"), KvSegyFile::regular(1, 2, 2)));
    QVector<ffidIndex> found;
    // Raised before either call; the runs each form leaves are checked too.
    const std::atomic<bool> stop{true};
    QVERIFY(!m_segy->createFFIDIndex(&index, found, stop));
    QVERIFY2(sameRuns(found, runsOf({{3, 0, 3}})), qPrintable(describe(found)));

    // Cleared so that the runs of the header form are checked on their own.
    found.clear();
    int percent = 0;
    open(writeFixture(QStringLiteral("stopped.sgy"), KvSegyFile::regular(1, 25, 2)));
    QVERIFY(!m_segy->createFFIDIndex(found, &percent, stop));
    QVERIFY2(sameRuns(found, runsOf({{1, 0, 24}})), qPrintable(describe(found)));
}

void TestOryxSegyIndex::runsFromIndexCutWhileRead_data()
{
    QTest::addColumn<qint64>("cutTo");
    QTest::newRow("to nothing") << qint64(0);
    QTest::newRow("inside the first record") << qint64(9);
    QTest::newRow("inside the first read") << qint64(16 * 10 + 7);
    QTest::newRow("at a record's end") << qint64(16 * 4000);
    QTest::newRow("inside the second read") << qint64(16 * (65536 + 100));
    QTest::newRow("one record short") << qint64(16 * 69999);
}

void TestOryxSegyIndex::runsFromIndexCutWhileRead()
{
    // Cut by another program after its size was taken: the records it lost are never read,
    // and the runs of those it kept do not pass for the file's.
    QFETCH(qint64, cutTo);
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i) {
        // The FFID changes every 1000 records, and the channel counts 1 to 1000 within each.
        putLittle(bytes, 1 + i / 1000);
        putLittle(bytes, 1 + i % 1000);
        putLittle(bytes, 0);
        putLittle(bytes, i + 1);
    }
    const QString path = write(QStringLiteral("cut.index"), bytes);
    // Made while the index has its full size; the cut comes after.
    KvShrunkFile index(path, bytes.size());
    QVERIFY(index.open(QIODevice::ReadOnly));
    QVERIFY(QFile::resize(path, cutTo));
    open(writeFixture(QStringLiteral("unrelated.sgy"), KvSegyFile::regular(1, 2, 2)));
    QVector<ffidIndex> found;
    // Every cut gives false, even one exactly at a record's end.
    QVERIFY(!m_segy->createFFIDIndex(&index, found, NoStop));
}

void TestOryxSegyIndex::runsFromSegy()
{
    // A shot split in the file gives two runs of one FFID, from the headers and from the index.
    KvSegyFile fixture = KvSegyFile::regular(3, 250, 2);
    // The expected runs take the regular fixture as shots of ten traces with FFIDs from 1. The
    // last 50 traces are set to FFID 1, so FFID 1 comes back after FFID 20 as a run of its own.
    for (int i = 200; i < 250; ++i)
        fixture.traces[i].ffid(1);
    // Only trace 0 gets a value at byte 189, which the 2-byte FFID case at the end reads.
    fixture.traces[0].set(189, 2, -9);
    open(writeFixture(QStringLiteral("split.sgy"), fixture));
    OryxHeaderDef def;
    def.setWord(OryxHeaderDef::Ffid, 9, 4);
    m_segy->copyHdrDef(def);

    QVector<ffidIndex> expected;
    for (int shot = 0; shot < 20; ++shot)
        expected.append({shot + 1, shot * 10, shot * 10 + 9});
    expected.append({1, 200, 249});

    QVector<ffidIndex> fromHeaders;
    int percent = 0;
    // Runs read straight from the trace headers.
    QVERIFY(m_segy->createFFIDIndex(fromHeaders, &percent, NoStop));
    QCOMPARE(percent, 100);
    QVERIFY2(sameRuns(fromHeaders, expected), qPrintable(describe(fromHeaders)));

    QString indexPath = m_file.fileName() + QStringLiteral(".index");
    // Written with the same 4-byte FFID word, so both forms must give the same runs.
    QVERIFY(m_segy->createSegyIndexFile(indexPath, nullptr, NoStop));
    QFile index(indexPath);
    QVERIFY(index.open(QIODevice::ReadOnly));
    QVector<ffidIndex> fromIndex;
    QVERIFY(m_segy->createFFIDIndex(&index, fromIndex, NoStop));
    QVERIFY2(sameRuns(fromIndex, expected), qPrintable(describe(fromIndex)));

    // A 2-byte FFID word elsewhere.
    def.setWord(OryxHeaderDef::Ffid, 189, 2);
    // The 2-byte word at 189 is -9 on trace 0 and 0 on every other trace, which makes two runs.
    m_segy->copyHdrDef(def);
    QVector<ffidIndex> moved;
    QVERIFY(m_segy->createFFIDIndex(moved, &percent, NoStop));
    QVERIFY2(sameRuns(moved, runsOf({{-9, 0, 0}, {0, 1, 249}})), qPrintable(describe(moved)));
}

KV_TEST_MAIN(TestOryxSegyIndex)
#include "TestOryxSegyIndex.moc"
