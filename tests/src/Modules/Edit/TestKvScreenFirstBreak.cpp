/*
 * Runs the first-break screening thread on a file parser's working copy and checks what it leaves
 * behind. The checks cover the screened statuses in the copy, the original file untouched until
 * sync, the error indices, the progress steps and whether dataChanged is sent. Making the thread
 * claims the parser, so the parser stays busy until the thread is destroyed. A direct connection
 * to progress lets a test hold the run, stop it or cut the copy at a chosen step, and
 * screenedByHand gives the statuses the run should write.
 */
#include "KvScreenFirstBreak.h"

#include "KvFBFileParser.h"
#include "KvFileSizeLimit.h"
#include "KvQuillonTestSupport.h"
#include "KvTimeErrorFixture.h"

#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

using namespace KvTimeErrorFixture;

namespace {

// Statuses -1 to 5 with errors 0 to 6 ms: record i has status i - 1 and error i ms.
KvFbFile ladder()
{
    KvFbFile file;
    for (int i = 0; i < 7; ++i)
        file.records.append(record(i - 1, 20.0f + i, 20.0f));
    return file;
}

// Applies the same rule as the screening, but only to the first count whole records.
QByteArray screenedByHand(QByteArray bytes, int count, float threshold)
{
    for (int i = 0; i < qMin(count, wholeRecords(bytes)); ++i) {
        if (statusAt(bytes, i) < 3)
            putStatus(bytes, i, errorAt(bytes, i) >= threshold ? 2 : 1);
    }
    return bytes;
}

QByteArray readAll(QFile *file)
{
    // Seeks to 0 first, since the working copy's position is wherever its last use left it; a
    // missing copy gives an empty array.
    if (!file || !file->seek(0))
        return QByteArray();
    return file->readAll();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Progress : public QObject
{
public:
    explicit Progress(KvScreenFirstBreak &thread)
    {
        // When the signal comes from the worker thread the values arrive through the event loop,
        // which is why the tests wait with QTRY_VERIFY.
        connect(&thread, &KvScreenFirstBreak::progress, this, [this](int v) { values << v; });
    }
    // A run is over when its last step is 100, whatever steps came before.
    bool ended() const { return !values.isEmpty() && values.last() == 100; }
    QList<int> values;
};

// The six steps of a run that gets as far as screening; a run with nothing to do reports only 0
// and 100.
const QList<int> AllSteps{0, 20, 40, 60, 80, 100};

} // namespace

class TestKvScreenFirstBreak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void screens_data();
    void screens();
    void nothingToScreen_data();
    void nothingToScreen();
    void failingStatusCopyChangesNothing();
    void stopRestoresTheStatuses_data();
    void stopRestoresTheStatuses();
    void anotherWorkerKeepsTheCopy();
    void copyCutWhileScreened_data();
    void copyCutWhileScreened();

private:
    QString write(const KvFbFile &file);

    QTemporaryDir m_dir;
};

void TestKvScreenFirstBreak::initTestCase()
{
    QVERIFY(m_dir.isValid());
    KvQuillonTestSupport::startBaseLibrary();
    // QSignalSpy can record only arguments of registered types.
    qRegisterMetaType<QStringList>();
}

QString TestKvScreenFirstBreak::write(const KvFbFile &file)
{
    // The counter gives each call its own file, so the parsers of different rows never share one.
    static int n = 0;
    const QString path = m_dir.filePath(QStringLiteral("screen%1.fb").arg(++n));
    // Returns an empty path if the fixture cannot be written.
    return file.write(path) ? path : QString();
}

void TestKvScreenFirstBreak::screens_data()
{
    QTest::addColumn<float>("threshold");
    QTest::addColumn<int>("header");
    QTest::addColumn<int>("screened");
    // With the ladder and threshold 2, records 0 and 1 (errors 0 and 1 ms) become 1, records 2 and
    // 3 become 2, and records 4 to 6 keep statuses 3 to 5.
    QTest::newRow("an error equal to the threshold is an error") << 2.0f << 7 << 7;
    QTest::newRow("threshold 0: every status below 3 an error") << 0.0f << 7 << 7;
    QTest::newRow("above every error: all valid") << 100.0f << 7 << 7;
    QTest::newRow("header count below the records") << 2.0f << 3 << 3;
    // A count of 40 over 7 records screens none, yet the run still reports every step and one
    // dataChanged.
    QTest::newRow("header count above the records") << 2.0f << 40 << 0;
}

void TestKvScreenFirstBreak::screens()
{
    QFETCH(float, threshold);
    QFETCH(int, header);
    QFETCH(int, screened);
    KvFbFile file = ladder();
    file.fbNum = header;
    const QByteArray original = file.bytes();
    const QString path = write(file);
    KvFBFileParser parser(path);
    // touch makes the working copy that the run screens.
    QVERIFY(parser.touch());
    QSignalSpy changed(&parser, &KvFBFileParser::dataChanged);

    {
        // The thread lives in its own scope so that its destruction, which frees the parser, comes
        // before the checks that follow.
        KvScreenFirstBreak thread(&parser, threshold);
        QSignalSpy pairs(&thread, &KvScreenFirstBreak::outputPairInfos);
        // The parser is already claimed before the thread starts.
        QVERIFY(parser.isBusy());
        Progress progress(thread);
        thread.start();
        QVERIFY(thread.wait(10000));
        QTRY_VERIFY(progress.ended());
        QCOMPARE(progress.values, AllSteps);
        // A screening run sends no pair infos.
        QVERIFY(pairs.isEmpty());
        // After the end a stop changes nothing and returns at once.
        thread.stop();
    }
    QVERIFY(!parser.isBusy());
    // dataChanged is expected exactly once, after the thread has gone.
    QTRY_COMPARE(changed.size(), 1);

    const QByteArray expected = screenedByHand(original, screened, threshold);
    QVERIFY(readAll(parser.temporaryFile()) == expected);
    // The run writes only the working copy, never the file itself.
    QVERIFY(readAll(path) == original);
    QVector<int> errors;
    // For threshold 2 and header 7 this lists records 2, 3 and 4, since statuses 2 and 3 both
    // count as errors.
    for (int i = 0; i < wholeRecords(expected); ++i) {
        if (statusAt(expected, i) == 2 || statusAt(expected, i) == 3)
            errors << i;
    }
    QCOMPARE(parser.errorFBIndices(), errors);
    // Every record is written by the next save.
    QVERIFY(parser.hasChanged());
    // sync carries the screened working copy into the file.
    QVERIFY(parser.sync());
    QVERIFY(readAll(path) == expected);
}

void TestKvScreenFirstBreak::nothingToScreen_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<int>("header");
    // Without touch there is no working copy to screen.
    QTest::newRow("no working copy") << false << 7;
    // A header count of 0 or below leaves nothing to screen, so the run reports only 0 and 100 and
    // marks nothing changed.
    QTest::newRow("header count 0") << true << 0;
    QTest::newRow("negative header count") << true << -3;
}

void TestKvScreenFirstBreak::nothingToScreen()
{
    QFETCH(bool, copy);
    QFETCH(int, header);
    KvFbFile file = ladder();
    file.fbNum = header;
    const QString path = write(file);
    KvFBFileParser parser(path);
    if (copy)
        QVERIFY(parser.touch());
    KvScreenFirstBreak thread(&parser, 1.0f);
    Progress progress(thread);
    thread.start();
    QVERIFY(thread.wait(10000));
    QTRY_VERIFY(progress.ended());
    QCOMPARE(progress.values, QList<int>({0, 100}));
    QVERIFY(!parser.isBusy());
    QVERIFY(!parser.hasChanged());
    if (copy)
        QVERIFY(readAll(parser.temporaryFile()) == file.bytes());
    QVERIFY(readAll(path) == file.bytes());
}

void TestKvScreenFirstBreak::failingStatusCopyChangesNothing()
{
    const KvFbFile file = ladder();
    const QString path = write(file);
    KvFBFileParser parser(path);
    QVERIFY(parser.touch());
    KvScreenFirstBreak thread(&parser, 1.0f);
    Progress progress(thread);
    {
        // The run starts and ends while a size limit of 0 is set, which the test expects to make
        // its status copy fail and leave everything as it was.
        const KvFileSizeLimit noWrites(0);
        QVERIFY(noWrites.isSet());
        thread.start();
        QVERIFY(thread.wait(10000));
    }
    QTRY_VERIFY(progress.ended());
    QCOMPARE(progress.values, QList<int>({0, 100}));
    QVERIFY(!parser.isBusy());
    QVERIFY(!parser.hasChanged());
    QVERIFY(readAll(parser.temporaryFile()) == file.bytes());
}

void TestKvScreenFirstBreak::stopRestoresTheStatuses_data()
{
    QTest::addColumn<int>("at");
    // Steps 20 and 80 come before and after the statuses are written back, and a stop at either
    // must restore the copy.
    QTest::newRow("before the write-back") << 20;
    QTest::newRow("after the write-back") << 80;
}

void TestKvScreenFirstBreak::stopRestoresTheStatuses()
{
    QFETCH(int, at);
    const KvFbFile file = ladder();
    const QString path = write(file);
    KvFBFileParser parser(path);
    QVERIFY(parser.touch());
    QSignalSpy changed(&parser, &KvFBFileParser::dataChanged);
    // Made on the heap so it can be deleted right after the stop, before the check that the parser
    // is free again.
    auto *thread = new KvScreenFirstBreak(&parser, 2.0f);
    Progress progress(*thread);
    // The run waits at the step until the stop has been asked for (or half a second).
    QSemaphore reached;
    QSemaphore never;
    // DirectConnection runs the lambda in the worker at the moment of the signal, which is what
    // lets it hold the run there; with the thread as context object, the connection ends with it.
    connect(thread, &KvScreenFirstBreak::progress, thread,
            [&](int value) {
                if (value == at) {
                    reached.release();
                    never.tryAcquire(1, 500);
                }
            },
            Qt::DirectConnection);
    thread->start();
    QVERIFY(reached.tryAcquire(1, 10000));
    // Meanwhile the GUI thread cannot write through the parser.
    QVERIFY(parser.isBusy());
    // sync is refused while the thread holds the parser.
    QVERIFY(!parser.sync());
    thread->stop();
    // stop returns only once the thread has finished.
    QVERIFY(thread->isFinished());
    QTRY_VERIFY(progress.ended());
    // A stopped run still reports every step up to 100.
    QCOMPARE(progress.values, AllSteps);
    delete thread;

    QVERIFY(!parser.isBusy());
    // The copy put back is announced once.
    QCOMPARE(changed.size(), 1);
    // The stop puts back the original statuses, even after they had been written.
    QVERIFY(readAll(parser.temporaryFile()) == file.bytes());
    QVERIFY(parser.sync());
    QVERIFY(readAll(path) == file.bytes());
}

void TestKvScreenFirstBreak::anotherWorkerKeepsTheCopy()
{
    const KvFbFile file = ladder();
    const QString path = write(file);
    KvFBFileParser parser(path);
    QVERIFY(parser.touch());
    {
        // first claims the parser and is never started, so second cannot claim it and ends at once
        // with only 0 and 100.
        KvScreenFirstBreak first(&parser, 1.0f);
        KvScreenFirstBreak second(&parser, 1.0f);
        Progress progress(second);
        second.start();
        QVERIFY(second.wait(10000));
        QTRY_VERIFY(progress.ended());
        QCOMPARE(progress.values, QList<int>({0, 100}));
        // The first never ran and still holds the copy.
        QVERIFY(parser.isBusy());
    }
    // Destroying both threads frees the parser and leaves the copy unchanged.
    QVERIFY(!parser.isBusy());
    QVERIFY(readAll(parser.temporaryFile()) == file.bytes());
    QVERIFY(!parser.hasChanged());
}

void TestKvScreenFirstBreak::copyCutWhileScreened_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<qint64>("keep");
    QTest::newRow("before the write-back, to the header") << 20 << qint64(16);
    // 16 + 84 * 3 + 10 cuts ten bytes into the fourth record, while 16 alone leaves no record at
    // all.
    QTest::newRow("before the write-back, inside a record") << 40 << qint64(16 + 84 * 3 + 10);
    QTest::newRow("after the write-back, to the header") << 80 << qint64(16);
    // 16 + 84 * 6 leaves six of the seven records.
    QTest::newRow("after the write-back, one record short") << 80 << qint64(16 + 84 * 6);
}

void TestKvScreenFirstBreak::copyCutWhileScreened()
{
    // Another program cuts the working copy while the run screens it: the run puts the
    // statuses back as after a stop, and no change of the records is announced.
    QFETCH(int, at);
    QFETCH(qint64, keep);
    const KvFbFile file = ladder();
    const QString path = write(file);
    KvFBFileParser parser(path);
    QVERIFY(parser.touch());
    // The copy's path is taken now so the direct lambda can cut the copy from the worker thread.
    const QString copyPath = parser.temporaryFile()->fileName();
    // The error indices before the run, which a run on a cut copy must leave as they were.
    const QVector<int> errors = parser.errorFBIndices();
    QSignalSpy changed(&parser, &KvFBFileParser::dataChanged);
    {
        KvScreenFirstBreak thread(&parser, 2.0f);
        Progress progress(thread);
        connect(&thread, &KvScreenFirstBreak::progress, &thread,
                [&](int value) {
                    // Resizing in the worker at this step cuts the copy between the run's own
                    // reads and writes.
                    if (value == at)
                        QFile::resize(copyPath, keep);
                },
                Qt::DirectConnection);
        thread.start();
        QVERIFY(thread.wait(10000));
        QTRY_VERIFY(progress.ended());
        QCOMPARE(progress.values, AllSteps);
    }
    QVERIFY(!parser.isBusy());
    QCOMPARE(changed.size(), 0);
    QVERIFY(readAll(parser.temporaryFile()) == file.bytes());
    QCOMPARE(parser.errorFBIndices(), errors);
    QVERIFY(parser.sync());
    QVERIFY(readAll(path) == file.bytes());
}

KV_TEST_MAIN(TestKvScreenFirstBreak)
#include "TestKvScreenFirstBreak.moc"
