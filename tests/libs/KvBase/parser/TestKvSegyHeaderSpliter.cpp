/*
 * Tests the SEG-Y header splitter, which runs on its own thread and writes a header file in three
 * parts. The first part is two 32-bit little-endian counts: traces T, then runs S. Next comes a
 * copy of each 240-byte trace header, then the S FFIDs of runs of consecutive traces sharing a
 * value, followed by the S trace counts of those runs. Each test builds a SEG-Y file with
 * KvSegyFile, runs the splitter through start() then wait(), and compares the bytes it left. The
 * FFID word comes from a KvTraceHeaderDefine that is either given with setTraceHeaderDefine or
 * read from the open project when the splitter is constructed. Failed or stopped runs must report
 * isWritten() false and leave any earlier output as it was.
 */
#include "KvMissingTable.h"
#include "KvSegyHeaderSpliter.h"
#include "KvTestDatabase.h"
#include "KvTraceHeaderDefineNode.h"

#include "KvSegyFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

class TestKvSegyHeaderSpliter : public QObject
{
    Q_OBJECT

private slots:
    void headerFileBytes_data();
    void headerFileBytes();
    void ffidIsReadByItsWidth();
    void definitionComesFromTheOpenProject();
    void progressRunsFromZeroToHundred();
    void stoppedSplitLeavesTheEarlierFile();
    void unreadableSegyWritesNothing_data();
    void unreadableSegyWritesNothing();
    void unreadDefinitionWritesNothing_data();
    void unreadDefinitionWritesNothing();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QByteArray split(const QString &segy, const KvTraceHeaderDefine &define, bool *written);

    // One temporary directory serves every test of the object, so helpers remove or overwrite
    // files by name before reusing them.
    QTemporaryDir m_dir;
};

namespace {

// Builds one trace per FFID with channel i + 1, offset -100 (i + 1), a signed 16-bit word -7 - i
// at byte 21 and samples j - i; e.g. ffids {1, 1, 2} give channels 1, 2, 3 and words -7, -8, -9.
KvSegyFile shots(const QList<qint32> &ffids, int format = 3, int samples = 6)
{
    KvSegyFile file;
    file.format = format;
    for (int i = 0; i < ffids.size(); ++i) {
        KvSegyTrace trace;
        trace.ffid(ffids.at(i)).channel(i + 1).offset(-100 * (i + 1));
        trace.set(21, 2, -7 - i); // a 16-bit word for the FFID test
        for (int j = 0; j < samples; ++j)
            trace.samples << j - i;
        file.traces << trace;
    }
    return file;
}

QByteArray hex(const char *text)
{
    // Lets expected bytes be written as spaced groups of hex digits; the spaces are dropped before
    // decoding.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

// Runs the splitter to completion on segy and returns what it left in out.hed, or an empty array
// when no file exists.
QByteArray TestKvSegyHeaderSpliter::split(const QString &segy, const KvTraceHeaderDefine &define,
                                          bool *written)
{
    const QString header = path(QStringLiteral("out.hed"));
    // Removed first so a file from an earlier row or test cannot pass for this run's output.
    QFile::remove(header);
    KvSegyHeaderSpliter spliter(segy, header);
    spliter.setTraceHeaderDefine(define);
    spliter.start();
    // wait() blocks until the worker thread ends, so isWritten() and the file are final when read
    // below.
    spliter.wait();
    *written = spliter.isWritten();
    QFile file(header);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestKvSegyHeaderSpliter::headerFileBytes_data()
{
    QTest::addColumn<QList<qint32>>("ffids");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("counts"); // T and S
    QTest::addColumn<QByteArray>("runs");   // the FFIDs, then the trace counts
    // Five traces in two runs: T = 5, S = 2, and the runs table holds FFIDs 1, 2 then counts 2, 3.
    QTest::newRow("two shots") << QList<qint32>{1, 1, 2, 2, 2} << 3
                               << hex("05000000 02000000")
                               << hex("01000000 02000000 02000000 03000000");
    // A run ends whenever the FFID changes, so 1, 2, 1 gives three runs of one trace even though
    // FFID 1 comes back.
    QTest::newRow("a shot in two runs") << QList<qint32>{1, 2, 1} << 1
                                        << hex("03000000 03000000")
                                        << hex("01000000 02000000 01000000"
                                               "01000000 01000000 01000000");
    // -5 is stored as fbffffff, so FFIDs keep their sign; format 8 changes the trace length but
    // not the header copies.
    QTest::newRow("one trace, 8-bit samples") << QList<qint32>{-5} << 8
                                              << hex("01000000 01000000")
                                              << hex("fbffffff 01000000");
}

void TestKvSegyHeaderSpliter::headerFileBytes()
{
    QFETCH(QList<qint32>, ffids);
    QFETCH(int, format);
    QFETCH(QByteArray, counts);
    QFETCH(QByteArray, runs);
    const KvSegyFile segy = shots(ffids, format);
    QVERIFY(segy.write(path(QStringLiteral("line.sgy"))));
    bool written = false;
    const QByteArray bytes =
        split(path(QStringLiteral("line.sgy")), KvTraceHeaderDefine(), &written);
    QVERIFY(written);

    const int traces = ffids.size();
    // 8 bytes of counts, one 240-byte copy per trace, then the runs table.
    QCOMPARE(bytes.size(), 8 + 240 * traces + runs.size());
    QCOMPARE(bytes.left(8).toHex(' '), counts.toHex(' '));
    const QByteArray file = segy.bytes();
    for (int i = 0; i < traces; ++i)
        QCOMPARE(bytes.mid(8 + 240 * i, 240), file.mid(3600 + segy.traceBytes() * i, 240));
    QCOMPARE(bytes.mid(8 + 240 * traces).toHex(' '), runs.toHex(' '));
}

void TestKvSegyHeaderSpliter::ffidIsReadByItsWidth()
{
    QVERIFY(shots({1, 1, 2}).write(path(QStringLiteral("width.sgy"))));
    KvTraceHeaderDefine define;
    // Points the FFID at the 2-byte word shots() writes, instead of the default definition.
    define.pos[KvTraceHeaderDefine::Ffid] = 21;
    define.bytes[KvTraceHeaderDefine::Ffid] = 2;
    bool written = false;
    const QByteArray bytes = split(path(QStringLiteral("width.sgy")), define, &written);
    QVERIFY(written);
    // The 16-bit words -7, -8, -9 are three runs of their own, read with their sign.
    const int tables = 8 + 240 * 3;
    QCOMPARE(bytes.mid(4, 4).toHex(), QByteArray("03000000"));
    QCOMPARE(bytes.mid(tables).toHex(' '),
             hex("f9ffffff f8ffffff f7ffffff 01000000 01000000 01000000").toHex(' '));
}

void TestKvSegyHeaderSpliter::definitionComesFromTheOpenProject()
{
    KvTestDatabase db;
    QVERIFY(db.openSession(QStringLiteral("hed")) != -1);
    KvTraceHeaderDefine define;
    // With shots() the channels are 1, 2, 3, so every trace becomes a run of its own.
    define.pos[KvTraceHeaderDefine::Ffid] = 13; // the channel word
    QVERIFY(KvTraceHeaderDefineNode().setDefine(define));
    QVERIFY(shots({4, 4, 4}).write(path(QStringLiteral("project.sgy"))));
    const QString header = path(QStringLiteral("project.hed"));
    KvSegyHeaderSpliter spliter(path(QStringLiteral("project.sgy")), header);
    // The session ends before start(), so the run can only find this definition if the splitter
    // took it at construction.
    KvTestDatabase::endSession();
    spliter.start();
    spliter.wait();
    QFile file(header);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.mid(4, 4).toHex(), QByteArray("03000000"));
    QCOMPARE(bytes.mid(8 + 240 * 3).toHex(' '),
             hex("01000000 02000000 03000000 01000000 01000000 01000000").toHex(' '));
}

void TestKvSegyHeaderSpliter::progressRunsFromZeroToHundred()
{
    QVERIFY(shots({1, 1, 2, 2, 2}).write(path(QStringLiteral("progress.sgy"))));
    KvSegyHeaderSpliter spliter(path(QStringLiteral("progress.sgy")),
                                path(QStringLiteral("progress.hed")));
    spliter.setTraceHeaderDefine(KvTraceHeaderDefine());
    QList<int> values;
    QObject receiver;
    connect(&spliter, &KvSegyHeaderSpliter::progress, &receiver,
            [&values](int percent) { values << percent; }, Qt::QueuedConnection);
    spliter.start();
    QVERIFY(spliter.wait(10000));
    QTRY_COMPARE(values, QList<int>({0, 20, 40, 60, 80, 100}));
}

void TestKvSegyHeaderSpliter::stoppedSplitLeavesTheEarlierFile()
{
    // 200 traces, so 10 % falls partway through, not at the end.
    QVERIFY(KvSegyFile::regular(3, 200, 4).write(path(QStringLiteral("stop.sgy"))));
    const QString header = path(QStringLiteral("stop.hed"));
    QFile earlier(header);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    KvSegyHeaderSpliter spliter(path(QStringLiteral("stop.sgy")), header);
    spliter.setTraceHeaderDefine(KvTraceHeaderDefine());
    // Stopped from its own thread at 10 %, so the stop comes in the middle whatever the
    // machine's speed; waiting on itself is refused with a warning.
    connect(&spliter, &KvSegyHeaderSpliter::progress, &spliter, [&spliter](int percent) {
        if (percent == 10)
            spliter.stop();
    }, Qt::DirectConnection);
    // stop() called from the worker thread makes that thread wait on itself; the warning is
    // expected, not a failure.
    QTest::ignoreMessage(QtWarningMsg, "QThread::wait: Thread tried to wait on itself");
    spliter.start();
    QVERIFY(spliter.wait(10000));
    // The stopped run must not replace the file, so the earlier content remains.
    QVERIFY(!spliter.isWritten());
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

void TestKvSegyHeaderSpliter::unreadableSegyWritesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    // A missing SEG-Y file: no output may be created at all.
    QTest::newRow("missing") << QByteArray() << false;
    // A valid file header with no traces still counts as unreadable.
    QTest::newRow("no traces") << KvSegyFile::regular(3, 0, 4).bytes() << true;
    QTest::newRow("shorter than the file header") << QByteArray(1000, '\0') << true;
}

void TestKvSegyHeaderSpliter::unreadableSegyWritesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    const QString segy = path(QStringLiteral("bad.sgy"));
    QFile::remove(segy);
    if (exists) {
        QFile file(segy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Starts true so the check below proves the splitter cleared it.
    bool written = true;
    QVERIFY(split(segy, KvTraceHeaderDefine(), &written).isEmpty());
    QVERIFY(!written);
    // split() removed out.hed beforehand, so its absence means no file was created.
    QVERIFY(!QFile::exists(path(QStringLiteral("out.hed"))));
}

void TestKvSegyHeaderSpliter::unreadDefinitionWritesNothing_data()
{
    QTest::addColumn<QByteArray>("older"); // the header file there before; empty for none
    QTest::newRow("no header file yet") << QByteArray();
    QTest::newRow("an older header file") << QByteArray("older");
}

// The project puts the FFID at byte 17; runs cut on the default word while its definition
// cannot be read would pass for its shots.
void TestKvSegyHeaderSpliter::unreadDefinitionWritesNothing()
{
    QFETCH(QByteArray, older);
    KvTestDatabase db;
    QVERIFY(db.openSession(QStringLiteral("hed")) != -1);
    KvTraceHeaderDefine project;
    project.pos[KvTraceHeaderDefine::Ffid] = 17;
    QVERIFY(KvTraceHeaderDefineNode().setDefine(project));
    const QString segy = path(QStringLiteral("a.sgy"));
    QVERIFY(KvSegyFile::ffidAtByte17(40, 3).write(segy));
    const QString header = path(QStringLiteral("a.hed"));
    QFile::remove(header);
    if (!older.isEmpty()) {
        QFile file(header);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
    }
    // Reads S from bytes 4..8 and the first and 40th FFID of the runs table, which begins after
    // 120 trace headers.
    const auto runs = [&header] {
        QFile file(header);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray bytes = file.readAll();
        const int runs = 8 + 240 * 120;
        return bytes.mid(4, 4) + bytes.mid(runs, 4) + bytes.mid(runs + 4 * 39, 4);
    };
    // S = 40 runs, the first of FFID 1001, the last of 1040.
    const QByteArray projectRuns = hex("28000000 e9030000 10040000");

    // While this object lives the table reports isMissing(), so the project definition cannot be
    // read.
    auto damaged = std::make_unique<KvMissingTable>(db, QStringLiteral("traceheaders"));
    QVERIFY(damaged->isMissing());
    KvSegyHeaderSpliter unread(segy, header);
    // Construction has already failed to read the definition.
    QVERIFY(!unread.hasTraceHeaderDefine());
    unread.start();
    unread.wait();
    QVERIFY(!unread.isWritten());
    QCOMPARE(unread.errorString(),
             QStringLiteral("Error: fail to read the trace header definition from the database: ")
                 + db.path());
    QFile file(header);
    // Without a definition the older file, or its absence, is kept.
    QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), older);
    file.close();
    // A definition given by the caller is used.
    unread.setTraceHeaderDefine(project);
    QVERIFY(unread.hasTraceHeaderDefine());
    unread.start();
    unread.wait();
    QVERIFY(unread.isWritten());
    QCOMPARE(runs().toHex(' '), projectRuns.toHex(' '));

    // Read again, the project's definition.
    damaged.reset();
    // Removing the file ensures the next comparison sees only this run's output.
    QVERIFY(QFile::remove(header));
    KvSegyHeaderSpliter read(segy, header);
    QVERIFY(read.hasTraceHeaderDefine());
    read.start();
    read.wait();
    QVERIFY(read.isWritten());
    QCOMPARE(runs().toHex(' '), projectRuns.toHex(' '));
    KvTestDatabase::endSession();
}

KV_TEST_MAIN(TestKvSegyHeaderSpliter)
#include "TestKvSegyHeaderSpliter.moc"
