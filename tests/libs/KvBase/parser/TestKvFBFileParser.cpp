/*
 * Tests KvFBFileParser, which reads a first-break file of a 16-byte header and fixed-size records.
 * Edits go into a working copy under KvBaseUtil::localPath()/temp until sync writes the marked
 * records back to the file. saveStatus keeps a status copy that restoreStatus can bring back. A
 * worker thread may reserve the working copy, and other threads are refused meanwhile. The error
 * view shows only records of status 2 and 3, and exports write what is shown to another file.
 * After each test, cleanup checks that no temporary file was left.
 */
#include "KvBaseUtilStartup.h"
#include "KvFBFileParser.h"
#include "KvProgressWatcher.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QtEndian>

#include <functional>

#include "KvFbFile.h"
#include "KvFileSizeLimit.h"
#include "KvMessageBoxRecorder.h"
#include "KvRunningProgram.h"
#include "KvTestRegistry.h"

class TestKvFBFileParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void missingFileShowsNothingUntilItExists();
    void readsRecords();
    void readsBlocks_data();
    void readsBlocks();
    void editsReachTheFileOnlyAtSync();
    void headerReachesTheFileAtSync();
    void errorView();
    void deleteErrorsRewritesExactlyTheOpenErrors();
    void aWorkerKeepsOtherThreadsOffTheWorkingCopy();
    void theDeleteJobHoldsTheWorkingCopyUntilItsEnd();
    void failedSyncLosesNoEdit();
    void syncIntoACutFileWritesNothing_data();
    void syncIntoACutFileWritesNothing();
    void statusRoundTrip();
    void failedSaveStatusKeepsEverything();
    void fileNameChangeDescribesTheNewFile();
    void ffidCache();
    void readOnlyFileIsReadButNotEdited();
    void exportCopiesWhatIsShown();
    void exportThatIsCancelledOrFailsLeavesTheTarget_data();
    void exportThatIsCancelledOrFailsLeavesTheTarget();
    void exportOntoItself();

private:
    QString write(const KvFbFile &file, const QString &name = QStringLiteral("a.fb"));

    QTemporaryDir m_dir;
};

namespace {

// The whole file, or empty when it cannot be opened.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes of record index: the header comes first, then the records, so record 2 starts at
// HeaderBytes + 2 * RecordBytes.
QByteArray recordBytes(const QByteArray &file, int index)
{
    return file.mid(KvFbFile::HeaderBytes + KvFbFile::RecordBytes * index, KvFbFile::RecordBytes);
}

// Records with these statuses, fields otherwise all distinct.
KvFbFile withStatuses(const QVector<qint32> &statuses)
{
    KvFbFile file = KvFbFile::regular(statuses.size(), 3);
    for (int i = 0; i < statuses.size(); ++i)
        file.records[i].status = statuses.at(i);
    // Polarity and offsets differ from a missing file's defaults, so reading them back proves they
    // came from this file.
    file.polarity = -1;
    file.minOff = 25;
    file.maxOff = 2400;
    return file;
}

// An edit of the record as the edit view makes it; on the fixture's record, for its bytes by
// the hand-written writer.
template <typename Record>
Record edit(Record record)
{
    record.fb_time = 99.25f;
    record.status = 1;
    record.fbid = 4242;
    return record;
}

// The fixture's record as the deletion of error picks leaves it: an error pick (status 2)
// becomes a deleted one (3) without its time.
KvFbRecord deleted(KvFbRecord record)
{
    if (record.status == 2) {
        record.status = 3;
        record.fb_time = 0;
    }
    return record;
}

// Lists the files in the temp folder, where the working and status copies are counted.
QStringList temporaryFiles()
{
    return QDir(KvBaseUtil::localPath() + QStringLiteral("/temp"))
        .entryList(QDir::Files | QDir::NoDotAndDotDot);
}

// progress(int) of the delete job as it reaches the GUI thread.
class JobProgress : public QObject
{
public:
    // The connections queue signals from the job's thread to the thread of this object, and
    // QTRY_VERIFY runs the event loop that delivers them.
    explicit JobProgress(KvFBFileParser &parser)
    {
        connect(&parser, &KvFBFileParser::progress, this, [this](int v) { values << v; });
        connect(&parser, &KvFBFileParser::fProgress, this, [this](float v) { fractions << v; });
    }

    // The job counts as done once 100 has arrived.
    bool ended() const { return !values.isEmpty() && values.last() == 100; }

    QList<int> values;
    QList<float> fractions;
};

// A thread that runs \a work and then waits until it may end.
class Worker : public QThread
{
public:
    explicit Worker(std::function<void()> work)
        : m_work(std::move(work))
    {
    }
    // Releases the thread in case the test did not, then joins it, so a failed check does not
    // leave the thread blocked.
    ~Worker() override
    {
        finish();
        wait();
    }

    void finish() { m_end.release(); }
    //! Waits until the work is done.
    bool done() { return m_done.tryAcquire(1, 30000); }

protected:
    // After its work the thread reports done and then blocks until finish, so it stays alive while
    // the test checks the parser under the reservation.
    void run() override
    {
        m_work();
        m_done.release();
        m_end.acquire();
    }

private:
    std::function<void()> m_work;
    QSemaphore m_done;
    QSemaphore m_end;
};

} // namespace

QString TestKvFBFileParser::write(const KvFbFile &file, const QString &name)
{
    const QString path = m_dir.filePath(name);
    return file.write(path) ? path : QString();
}

void TestKvFBFileParser::initTestCase()
{
    // Every test writes into m_dir, so a folder that could not be made would fail them all.
    QVERIFY(m_dir.isValid());
}

void TestKvFBFileParser::cleanup()
{
    // Every working and status copy went with its parser.
    QCOMPARE(temporaryFiles(), QStringList());
}

void TestKvFBFileParser::missingFileShowsNothingUntilItExists()
{
    const QString path = m_dir.filePath(QStringLiteral("later.fb"));
    KvFBFileParser parser(path);
    KvFBDefine record;
    // With no file, reads give nothing and polarity falls back to 1. Edits, touch, sync,
    // saveStatus and export are refused, and the export target is not created.
    QCOMPARE(parser.indexCount(), 0);
    QCOMPARE(parser.polarity(), 1);
    QVERIFY(!parser.getFirstBreakInfo(0, record));
    QCOMPARE(parser.fbHeader(), KvFBHeader());
    QVERIFY(parser.traceHeaders(0, 10).isEmpty());
    QVERIFY(parser.fromFBInfos().isEmpty());
    QVERIFY(!parser.touch());
    QVERIFY(!parser.setFirstBreakInfo(0, record));
    QVERIFY(!parser.sync());
    QVERIFY(!parser.saveStatus());
    QVERIFY(!parser.exportToFile(m_dir.filePath(QStringLiteral("nothing.fb"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("nothing.fb"))));

    // Once the file exists, the same parser reads it: four records, with FFID 101 in record 3.
    QVERIFY(!write(KvFbFile::regular(4, 2), QStringLiteral("later.fb")).isEmpty());
    QCOMPARE(parser.indexCount(), 4);
    QVERIFY(parser.getFirstBreakInfo(3, record));
    QCOMPARE(record.trace_id.ffid, 101);
}

void TestKvFBFileParser::readsRecords()
{
    KvFbFile fixture = withStatuses({0, 1, 2, 3, 2});
    fixture.fbNum = 99; // never used to count
    // A partial record after the last whole one does not change the count of 5.
    fixture.trailing = QByteArray(50, '\x7f');
    KvFBFileParser parser(write(fixture));
    QCOMPARE(parser.polarity(), -1);
    QCOMPARE(parser.totalFirstBreak(), 5);
    QCOMPARE(parser.indexCount(), 5);
    KvFBHeader header;
    header.fbNum = 99;
    header.polarity = -1;
    header.minOff = 25;
    header.maxOff = 2400;
    QCOMPARE(parser.fbHeader(), header);

    for (int i = 0; i < 5; ++i) {
        const KvFbRecord &r = fixture.records.at(i);
        KvFBDefine record;
        // coor_scalar is not read from the file, so the caller's 7 stays in place.
        record.trace_id.coor_scalar = 7;
        QVERIFY(parser.getFirstBreakInfo(i, record));
        const KvTraceIdHeader &id = record.trace_id;
        QCOMPARE(id.ffid, r.ffid);
        QCOMPARE(id.channel_no, r.channel);
        QCOMPARE(id.offset, r.offset);
        QCOMPARE(id.group_elev, r.g_elev);
        QCOMPARE(id.source_elev, r.s_elev);
        QCOMPARE(id.source_depth, r.s_depth);
        QCOMPARE(id.group_stat, r.g_stat);
        QCOMPARE(id.coor_scalar, 7);
        // trace_no counts from 1 in the file and from 0 in the parser.
        QCOMPARE(id.trace_no, r.trace_no - 1);
        QCOMPARE(record.group_x, r.group_x);
        QCOMPARE(record.fb_time, r.fb_time);
        QCOMPARE(record.status, r.status);
        QCOMPARE(record.sr_t, r.sr_t);
        QCOMPARE(record.ref_t, r.ref_t);
        QCOMPARE(record.fbid, r.fbid);
        QCOMPARE(record.res_two, r.res_two);
    }

    KvFBDefine untouched;
    untouched.fbid = 5;
    // An index out of range returns false and leaves the record as it was.
    for (int index : {-1, 5, 6}) {
        KvFBDefine record = untouched;
        QVERIFY(!parser.getFirstBreakInfo(index, record));
        QCOMPARE(record, untouched);
    }

    // fromFBInfos gives one point per record: offset against first-break time.
    const QPolygonF points = parser.fromFBInfos();
    QCOMPARE(points.size(), 5);
    QCOMPARE(points.at(4), QPointF(fixture.records.at(4).offset, fixture.records.at(4).fb_time));
}

void TestKvFBFileParser::readsBlocks_data()
{
    // Blocks asked of six records, with read the number returned. A count past the end is cut
    // short, and negative or empty requests give none.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("read");
    QTest::newRow("all") << 0 << 6 << 6;
    QTest::newRow("past the end") << 4 << 10 << 2;
    QTest::newRow("at the end") << 6 << 1 << 0;
    QTest::newRow("negative first") << -1 << 3 << 0;
    QTest::newRow("none") << 2 << 0 << 0;
    QTest::newRow("negative count") << 0 << -1 << 0;
}

void TestKvFBFileParser::readsBlocks()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, read);
    const KvFbFile fixture = KvFbFile::regular(6, 4);
    const KvFBFileParser parser(write(fixture));
    // records starts with 3 entries and room for 50. getFBInfoBlock replaces the contents and
    // keeps the capacity.
    QVector<KvFBDefine> records(3);
    records.reserve(50);
    parser.getFBInfoBlock(first, count, records);
    QCOMPARE(records.size(), read);
    QCOMPARE(records.capacity(), 50);
    for (int k = 0; k < read; ++k) {
        QCOMPARE(records.at(k).trace_id.ffid, fixture.records.at(first + k).ffid);
        // trace_no is the absolute index first + k, and coor_scalar is 0 in the filled entries.
        QCOMPARE(records.at(k).trace_id.trace_no, first + k);
        QCOMPARE(records.at(k).trace_id.coor_scalar, 0);
        QCOMPARE(records.at(k).res_one, fixture.records.at(first + k).res_one);
    }
}

void TestKvFBFileParser::editsReachTheFileOnlyAtSync()
{
    const KvFbFile fixture = withStatuses({0, 1, 1, 0, 1});
    const QString path = write(fixture);
    const QByteArray original = contents(path);
    KvFBFileParser parser(path);
    // A fresh parser has nothing marked to sync.
    QVERIFY(!parser.hasChanged());
    QVERIFY(!parser.sync());

    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(2, record));
    QVERIFY(parser.setFirstBreakInfo(2, edit(record)));
    // The first edit makes the working copy as one file in the temp folder and leaves the
    // first-break file as it was.
    QVERIFY(parser.temporaryFile());
    QVERIFY(parser.hasChanged());
    QCOMPARE(temporaryFiles().size(), 1);
    QCOMPARE(contents(path), original);
    KvFBDefine again;
    QVERIFY(parser.getFirstBreakInfo(2, again));
    QCOMPARE(again, edit(record));
    // Index 5 is past the five records.
    QVERIFY(!parser.setFirstBreakInfo(5, record));
    QVERIFY(!parser.setFirstBreakInfo(-1, record));

    // sync writes record 2 alone. The header and the other records keep their bytes, and record 2
    // gets the bytes KvFbRecord writes for the edit.
    QVERIFY(parser.sync());
    QVERIFY(!parser.hasChanged());
    const QByteArray synced = contents(path);
    QCOMPARE(synced.size(), original.size());
    QCOMPARE(synced.left(KvFbFile::HeaderBytes), original.left(KvFbFile::HeaderBytes));
    for (int i = 0; i < 5; ++i) {
        const QByteArray expected = i == 2 ? edit(fixture.records.at(2)).bytes()
                                           : recordBytes(original, i);
        QCOMPARE(recordBytes(synced, i).toHex(' '), expected.toHex(' '));
    }
    // Nothing is marked any more, so a second sync returns false.
    QVERIFY(!parser.sync());

    // Everything marked: the file takes the working copy whole, and stays equal.
    parser.setChangeAll();
    QVERIFY(parser.hasChanged());
    QVERIFY(parser.sync());
    QCOMPARE(contents(path), synced);
}

void TestKvFBFileParser::headerReachesTheFileAtSync()
{
    const QString path = write(withStatuses({0, 0, 0}));
    const QByteArray original = contents(path);
    KvFBFileParser parser(path);
    KvFBHeader header;
    header.fbNum = 3;
    header.polarity = 1;
    header.minOff = -50;
    header.maxOff = 75;
    // touch makes the working copy, so the header goes there and reaches the file only at sync.
    QVERIFY(parser.touch());
    QVERIFY(parser.setFBHeader(header));
    QCOMPARE(parser.fbHeader(), header);
    QVERIFY(parser.hasChanged());
    QCOMPARE(contents(path), original);
    QVERIFY(parser.sync());
    const QByteArray synced = contents(path);
    // The first 16 bytes of the file hold the new header, and the records after it are unchanged.
    QCOMPARE(synced.left(16).toHex(' '),
             QByteArray("03 00 00 00 01 00 00 00 ce ff ff ff 4b 00 00 00"));
    QCOMPARE(synced.mid(16), original.mid(16));

    // Without a working copy the header goes into the file at once.
    KvFBFileParser direct(path);
    header.maxOff = 76;
    QVERIFY(direct.setFBHeader(header));
    QVERIFY(!direct.hasChanged());
    // The changed maxOff is in the file without any sync.
    QCOMPARE(contents(path).mid(12, 4).toHex(' '), QByteArray("4c 00 00 00"));
}

void TestKvFBFileParser::errorView()
{
    QVector<qint32> statuses(10, 1);
    statuses[3] = 2;
    statuses[7] = 3;
    KvFBFileParser parser(write(withStatuses(statuses)));
    KvFitDisplayDefine display;
    // errorfb_selection switches to the error view, where positions count within the list of error
    // records: 3 and 7 here.
    display.errorfb_selection = true;
    parser.setFitDisplayDefine(display);
    QCOMPARE(parser.indexCount(), 2);
    QCOMPARE(parser.errorFBIndices(), (QVector<int>{3, 7}));
    QCOMPARE(parser.fbIndexes(0, 2), (QVector<int>{3, 7}));
    // A negative count reads to the end of the list, and a first past the list gives nothing.
    QCOMPARE(parser.fbIndexes(1, -1), (QVector<int>{7}));
    QCOMPARE(parser.fbIndexes(5, 1), QVector<int>());
    // Position 1 of the error view is record 7, whose header carries trace_no 7, its index in the
    // file.
    const QVector<KvTraceIdHeader> seven = parser.traceHeaders(1, 1);
    QCOMPARE(seven.size(), 1);
    KvTraceIdHeader expected;
    expected.ffid = 102;
    expected.channel_no = 2;
    expected.offset = -75;
    expected.trace_no = 7;
    QCOMPARE(seven.first(), expected);
    QVERIFY(parser.traceHeaders(2, 1).isEmpty());
    // indexes gives the same file indexes, cut at the end of the list.
    QCOMPARE(parser.indexes(0, 5), (QVector<int>{3, 7}));

    display.errorfb_selection = false;
    parser.setFitDisplayDefine(display);
    // Back in the full view: ten records, with positions equal to file indexes.
    QCOMPARE(parser.indexCount(), 10);
    QCOMPARE(parser.fbIndexes(8, 5), (QVector<int>{8, 9}));
    QCOMPARE(parser.traceHeaders(8, 5).size(), 2);
    QCOMPARE(parser.traceHeaders(7, 1).first(), expected);
    QVERIFY(parser.traceHeaders(0, 0).isEmpty());
    QVERIFY(parser.traceHeaders(-1, 2).isEmpty());

    // An edit does not touch the list until it is collected again.
    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(0, record));
    record.status = 3;
    QVERIFY(parser.setFirstBreakInfo(0, record));
    QCOMPARE(parser.errorFBIndices(), (QVector<int>{3, 7}));
    // touchErrorIndex collects the list again, and it now includes record 0.
    parser.touchErrorIndex();
    QCOMPARE(parser.errorFBIndices(), (QVector<int>{0, 3, 7}));
}

void TestKvFBFileParser::deleteErrorsRewritesExactlyTheOpenErrors()
{
    // Records 1, 3, 5 and 6 have status 2 and become status 3 with time 0; record 2 already has
    // status 3 and keeps its bytes.
    const KvFbFile fixture = withStatuses({1, 2, 3, 2, 0, 2, 2});
    const QString path = write(fixture);
    const QByteArray original = contents(path);
    KvFBFileParser parser(path);
    JobProgress progress(parser);
    parser.deleteTotalErrorFBs();
    QTRY_VERIFY(progress.ended());
    parser.stopSyncJobs();
    QCOMPARE(progress.values.first(), 0);
    QCOMPARE(progress.fractions.first(), 0.0f);
    QCOMPARE(progress.fractions.last(), 1.0f);

    // The job rewrites only the working copy, and the file changes at sync.
    QCOMPARE(contents(path), original);
    QVERIFY(parser.hasChanged());
    QVERIFY(parser.sync());
    const QByteArray synced = contents(path);
    for (int i = 0; i < fixture.records.size(); ++i) {
        QCOMPARE(recordBytes(synced, i).toHex(' '),
                 deleted(fixture.records.at(i)).bytes().toHex(' '));
    }
    // Only the rewritten records were marked: a second job finds nothing to do.
    QVERIFY(!parser.hasChanged());
    // The second job finds no open error and marks nothing, yet it reports 100 again.
    parser.deleteTotalErrorFBs();
    parser.stopSyncJobs();
    QTRY_VERIFY(progress.values.count(100) == 2);
    QVERIFY(!parser.hasChanged());
}

// While a worker holds the working copy, this thread's reads, edits, saves and exports
// refuse; the worker's own calls work, and what was marked before stays marked.
void TestKvFBFileParser::aWorkerKeepsOtherThreadsOffTheWorkingCopy()
{
    const KvFbFile fixture = withStatuses({1, 2, 0, 2});
    const QString path = write(fixture);
    const QByteArray original = contents(path);
    KvFBFileParser parser(path);
    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(0, record));
    // An edit before the reservation makes the working copy and marks record 0.
    QVERIFY(parser.setFirstBreakInfo(0, edit(record)));
    QFile *copy = parser.temporaryFile();
    QVERIFY(copy);

    bool workerReads = false;
    bool workerBusy = true;
    bool workerEdits = false;
    QFile *workerCopy = nullptr;
    Worker worker([&] {
        KvFBDefine mine;
        workerBusy = parser.isBusy();
        workerReads = parser.getFirstBreakInfo(2, mine);
        workerEdits = parser.setFirstBreakInfo(2, edit(mine));
        workerCopy = parser.temporaryFile();
    });
    // Reserved for the worker thread; a second reservation, even for the same thread, is refused.
    QVERIFY(parser.reserveWorkingCopy(&worker));
    QVERIFY(!parser.reserveWorkingCopy(&worker));
    worker.start();
    // The worker's calls ran on its own thread against the same working copy, and isBusy was false
    // there.
    QVERIFY(worker.done());
    QVERIFY(!workerBusy);
    QVERIFY(workerReads);
    QVERIFY(workerEdits);
    QCOMPARE(workerCopy, copy);

    QVERIFY(parser.isBusy());
    KvFBDefine refused;
    QVERIFY(!parser.getFirstBreakInfo(1, refused));
    QVERIFY(!parser.setFirstBreakInfo(1, edit(record)));
    QVector<KvFBDefine> block{KvFBDefine()};
    parser.getFBInfoBlock(0, 4, block);
    QVERIFY(block.isEmpty());
    QVERIFY(parser.traceHeaders(0, 4).isEmpty());
    // While refused, fbHeader gives a header whose fbNum is 0.
    QCOMPARE(parser.fbHeader().fbNum, 0);
    QVERIFY(!parser.temporaryFile());
    QVERIFY(!parser.touch());
    QVERIFY(parser.hasChanged());
    QVERIFY(!parser.sync());
    QVERIFY(!parser.saveStatus());
    QVERIFY(parser.errorFBIndices().isEmpty());
    QVERIFY(!parser.deleteTotalErrorFBs());
    const QString target = m_dir.filePath(QStringLiteral("refused.fb"));
    QVERIFY(!parser.exportToFile(target));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(contents(path), original);

    // After the release this thread gets the same working copy back, with the worker's edit of
    // record 2. The error list is collected from it, and sync writes records 0 and 2.
    parser.releaseWorkingCopy();
    QVERIFY(!parser.isBusy());
    QCOMPARE(parser.temporaryFile(), copy);
    QCOMPARE(parser.errorFBIndices(), (QVector<int>{1, 3}));
    QVERIFY(parser.sync());
    const QByteArray synced = contents(path);
    for (int i = 0; i < fixture.records.size(); ++i) {
        const KvFbRecord expected =
            i == 0 || i == 2 ? edit(fixture.records.at(i)) : fixture.records.at(i);
        QCOMPARE(recordBytes(synced, i).toHex(' '), expected.bytes().toHex(' '));
    }
}

// The delete job holds the copy from before its start until it reports its end; what it
// rewrote stays marked for the next sync.
void TestKvFBFileParser::theDeleteJobHoldsTheWorkingCopyUntilItsEnd()
{
    const KvFbFile fixture = withStatuses({2, 1, 2});
    const QString path = write(fixture);
    KvFBFileParser parser(path);
    QSemaphore started;
    QSemaphore goOn;
    bool busyAtEnd = true;
    // On the job's thread: it waits at its start, and looks at the copy at its end.
    connect(&parser, &KvFBFileParser::progress, &parser, [&](int value) {
        if (value == 0) {
            started.release();
            goOn.acquire();
        } else if (value == 100) {
            busyAtEnd = parser.isBusy();
        }
    }, Qt::DirectConnection);
    JobProgress progress(parser);
    QVERIFY(parser.deleteTotalErrorFBs());
    QVERIFY(started.tryAcquire(1, 30000));
    QVERIFY(parser.isBusy());
    // The job holds the copy, so sync is refused and the marks stay.
    QVERIFY(!parser.sync());
    QVERIFY(parser.hasChanged());
    goOn.release();
    QTRY_VERIFY(progress.ended());
    parser.stopSyncJobs();
    // By the time it reported 100, the job had already given the copy back.
    QVERIFY(!busyAtEnd);
    QVERIFY(!parser.isBusy());
    QVERIFY(parser.sync());
    const QByteArray synced = contents(path);
    for (int i = 0; i < fixture.records.size(); ++i) {
        QCOMPARE(recordBytes(synced, i).toHex(' '),
                 deleted(fixture.records.at(i)).bytes().toHex(' '));
    }
}

void TestKvFBFileParser::failedSyncLosesNoEdit()
{
    const KvFbFile fixture = withStatuses({0, 1, 0, 1});
    const QString path = write(fixture);
    const QByteArray original = contents(path);
    KvFBFileParser parser(path);
    KvFBDefine one;
    KvFBDefine three;
    QVERIFY(parser.getFirstBreakInfo(1, one));
    QVERIFY(parser.getFirstBreakInfo(3, three));
    QVERIFY(parser.setFirstBreakInfo(1, edit(one)));
    QVERIFY(parser.setFirstBreakInfo(3, edit(three)));
    KvFBHeader header = parser.fbHeader();
    header.maxOff = 31;
    QVERIFY(parser.setFBHeader(header));

    bool synced = true;
    {
        // No byte can be written to any file now.
        const KvFileSizeLimit noWrites(0);
        // Inside this block no byte can be written, so sync fails.
        QVERIFY(noWrites.isSet());
        synced = parser.sync();
    }
    QVERIFY(!synced);
    // The failed sync leaves the file as it was and keeps the marks and the edits. The next sync
    // writes both records and the new maxOff.
    QCOMPARE(contents(path), original);
    QVERIFY(parser.hasChanged());
    KvFBDefine kept;
    QVERIFY(parser.getFirstBreakInfo(3, kept));
    QCOMPARE(kept, edit(three));

    QVERIFY(parser.sync());
    KvFbFile expected = fixture;
    expected.records[1] = edit(fixture.records.at(1));
    expected.records[3] = edit(fixture.records.at(3));
    expected.maxOff = 31;
    QCOMPARE(contents(path).toHex(' '), expected.bytes().toHex(' '));
}

void TestKvFBFileParser::syncIntoACutFileWritesNothing_data()
{
    // The file of 4 records is cut to 2 by another program, before or after the first edit
    // made the working copy; then records 0 to 3 are edited.
    QTest::addColumn<bool>("editedBefore");
    QTest::addColumn<QVector<bool>>("taken");
    QTest::newRow("cut before any edit") << false << QVector<bool>{true, true, false, false};
    QTest::newRow("cut after the first edit") << true << QVector<bool>{true, true, true, true};
}

void TestKvFBFileParser::syncIntoACutFileWritesNothing()
{
    QFETCH(bool, editedBefore);
    QFETCH(QVector<bool>, taken);
    const KvFbFile fixture = withStatuses({0, 0, 0, 0});
    const QString path = write(fixture);
    KvFBFileParser parser(path);
    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(3, record));
    if (editedBefore)
        QVERIFY(parser.touch());
    // Another program cuts the file to the header and two records behind the parser's back.
    QVERIFY(QFile::resize(path, KvFbFile::HeaderBytes + 2 * KvFbFile::RecordBytes));
    const QByteArray cut = contents(path);
    for (int i = 0; i < 4; ++i) {
        KvFBDefine edited = edit(record);
        edited.trace_id.trace_no = i;
        // Cut before any working copy, records 2 and 3 no longer exist and their edits are
        // refused. Cut after the first edit, the working copy still holds four records and takes
        // every edit.
        QCOMPARE(parser.setFirstBreakInfo(i, edited), taken.at(i));
    }
    // An index the file never held is refused as before, and counts for nothing.
    QVERIFY(!parser.setFirstBreakInfo(4, record));

    QVERIFY(parser.hasChanged());
    QCOMPARE(parser.editedRecords(), 4);
    // sync writes nothing into the shorter file and keeps the marks, so it fails again in the same
    // way.
    QVERIFY(!parser.sync());
    QCOMPARE(contents(path), cut);
    QVERIFY(parser.hasChanged());
    QVERIFY(!parser.sync());
    QCOMPARE(contents(path), cut);
}

void TestKvFBFileParser::statusRoundTrip()
{
    const KvFbFile fixture = withStatuses({0, 2, 0, 1});
    const QString path = write(fixture);
    KvFBFileParser parser(path);
    QSignalSpy changed(&parser, &KvFBFileParser::dataChanged);
    // With no working copy yet, there is nothing to save.
    QVERIFY(!parser.saveStatus());

    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(0, record));
    QVERIFY(parser.setFirstBreakInfo(0, edit(record)));
    QVERIFY(parser.sync());
    QVERIFY(parser.saveStatus());
    // The working copy and the status copy: two temporary files.
    QCOMPARE(temporaryFiles().size(), 2);
    const KvFBDefine saved = edit(record);

    // Edits after the save, one of them written into the file.
    KvFBDefine later = saved;
    later.fb_time = 1.5f;
    QVERIFY(parser.setFirstBreakInfo(0, later));
    QVERIFY(parser.getFirstBreakInfo(2, record));
    record.status = 3;
    QVERIFY(parser.setFirstBreakInfo(2, record));
    QVERIFY(parser.sync());
    QVERIFY(!parser.hasChanged());

    // restoreStatus brings back the saved working copy, removes the status copy and emits
    // dataChanged once. Records 0 and 2 go back to their saved state, although the file already
    // holds the later edits.
    parser.restoreStatus();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(temporaryFiles().size(), 1);
    KvFBDefine read;
    QVERIFY(parser.getFirstBreakInfo(0, read));
    QCOMPARE(read, saved);
    QVERIFY(parser.getFirstBreakInfo(2, read));
    QCOMPARE(read.status, 0);
    // The error list is collected again from the restored copy, where record 1 has status 2.
    QCOMPARE(parser.errorFBIndices(), QVector<int>{1});
    // Every record counts as changed: the file takes the saved state whole.
    QVERIFY(parser.hasChanged());
    QVERIFY(parser.sync());
    KvFbFile expected = fixture;
    expected.records[0] = edit(fixture.records.at(0));
    QCOMPARE(contents(path).toHex(' '), expected.bytes().toHex(' '));

    // Without a status copy nothing happens.
    parser.restoreStatus();
    QCOMPARE(changed.count(), 1);
    QVERIFY(parser.saveStatus());
    // clearStatus removes the status copy, so the restoreStatus that follows does nothing.
    parser.clearStatus();
    QCOMPARE(temporaryFiles().size(), 1);
    parser.restoreStatus();
    QCOMPARE(changed.count(), 1);
}

void TestKvFBFileParser::failedSaveStatusKeepsEverything()
{
    const KvFbFile fixture = withStatuses({0, 0, 0});
    KvFBFileParser parser(write(fixture));
    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(1, record));
    QVERIFY(parser.setFirstBreakInfo(1, edit(record)));
    QVERIFY(parser.saveStatus());
    KvFBDefine other = edit(record);
    other.fbid = 77;
    QVERIFY(parser.setFirstBreakInfo(1, other));

    bool saved = true;
    {
        const KvFileSizeLimit noWrites(0);
        QVERIFY(noWrites.isSet());
        // The new status copy cannot be written. The working copy, its marks and the earlier
        // status copy are all kept.
        saved = parser.saveStatus();
    }
    QVERIFY(!saved);
    QCOMPARE(temporaryFiles().size(), 2);
    QVERIFY(parser.temporaryFile());
    QVERIFY(parser.hasChanged());
    KvFBDefine read;
    QVERIFY(parser.getFirstBreakInfo(1, read));
    QCOMPARE(read, other);
    // The earlier status copy is still there to go back to.
    parser.restoreStatus();
    QVERIFY(parser.getFirstBreakInfo(1, read));
    QCOMPARE(read, edit(record));
}

void TestKvFBFileParser::fileNameChangeDescribesTheNewFile()
{
    KvFbFile first = withStatuses({2, 0, 0, 0});
    KvFbFile second = withStatuses({0, 0, 3, 3, 0});
    for (int i = 0; i < second.records.size(); ++i)
        second.records[i].ffid = 500 + i / 2;
    second.polarity = 4;
    const QString firstPath = write(first, QStringLiteral("first.fb"));
    const QString secondPath = write(second, QStringLiteral("second.fb"));
    // The watcher counts progress dialogs: one FFID cache is built for each file.
    KvProgressWatcher watcher;
    KvFBFileParser parser(firstPath);
    QCOMPARE(parser.errorFBIndices(), QVector<int>{0});
    QCOMPARE(parser.ffids(), (QVector<int>{100, 101}));
    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(1, record));
    QVERIFY(parser.setFirstBreakInfo(1, edit(record)));
    QVERIFY(parser.saveStatus());
    QCOMPARE(temporaryFiles().size(), 2);

    // Changing the file drops the working and status copies without writing them, and reads the
    // polarity, error list and FFIDs of the new file.
    parser.setFileName(secondPath);
    QCOMPARE(temporaryFiles(), QStringList());
    QVERIFY(!parser.temporaryFile());
    QVERIFY(!parser.hasChanged());
    QCOMPARE(parser.polarity(), 4);
    QCOMPARE(parser.errorFBIndices(), (QVector<int>{2, 3}));
    QCOMPARE(parser.ffids(), (QVector<int>{500, 501, 502}));
    QCOMPARE(parser.ffidRange(), QVector2D(500, 502));
    QCOMPARE(watcher.shown().size(), 2);

    // A missing file brings back the defaults: polarity 1 and empty lists.
    parser.setFileName(m_dir.filePath(QStringLiteral("missing.fb")));
    QCOMPARE(parser.polarity(), 1);
    QCOMPARE(parser.errorFBIndices(), QVector<int>());
    QCOMPARE(parser.ffids(), QVector<int>());
}

void TestKvFBFileParser::ffidCache()
{
    KvFbFile fixture = withStatuses({0, 0, 2, 0, 3, 3});
    const QVector<qint32> ffids{105, 105, 101, 103, 103, 103};
    for (int i = 0; i < ffids.size(); ++i)
        fixture.records[i].ffid = ffids.at(i);
    KvProgressWatcher watcher;
    KvFBFileParser parser(write(fixture));
    // ffidRange is the smallest and largest FFID, 101 to 105. ffidAt gives the first position of
    // an FFID, 3 for 103, and -1 for an FFID not in the file. ffids keeps file order.
    QCOMPARE(parser.ffidRange(), QVector2D(101, 105));
    QCOMPARE(parser.ffidAt(103), 3);
    QCOMPARE(parser.ffidAt(104), -1);
    QCOMPARE(parser.ffids(), (QVector<int>{105, 101, 103}));
    // All three queries share one cache, built once under a single dialog.
    QCOMPARE(watcher.shown().size(), 1);
    QCOMPARE(watcher.shown().first().title, QStringLiteral("Build ffid cache"));

    // The error view: positions in the error list.
    KvFitDisplayDefine display;
    display.errorfb_selection = true;
    parser.setFitDisplayDefine(display);
    // The error records 2, 4 and 5 carry FFIDs 101, 103 and 103 at positions 0, 1 and 2, so 103
    // starts at 1 and 105 is absent. No new dialog appears.
    QCOMPARE(parser.ffids(), (QVector<int>{101, 103}));
    QCOMPARE(parser.ffidAt(103), 1);
    QCOMPARE(parser.ffidAt(105), -1);
    QCOMPARE(parser.ffidRange(), QVector2D(101, 103));
    QCOMPARE(watcher.shown().size(), 1);
}

void TestKvFBFileParser::readOnlyFileIsReadButNotEdited()
{
    // A running program stands in for a first-break file on a read-only medium.
    const QString path = m_dir.filePath(QStringLiteral("running.fb"));
    const KvRunningProgram running(path);
    if (!running.unusable().isEmpty())
        QSKIP(qPrintable(running.unusable()));

    const QByteArray bytes = contents(path);
    KvMessageBoxRecorder boxes;
    KvFBFileParser parser(path);
    // Records follow 16 header bytes at 84 bytes each, so record 1 begins at byte 100 and its
    // status sits 64 bytes into it.
    QCOMPARE(parser.totalFirstBreak(), (bytes.size() - 16) / 84);
    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(1, record));
    QCOMPARE(record.trace_id.ffid, qFromLittleEndian<qint32>(bytes.constData() + 16 + 84));
    QCOMPARE(record.status, qFromLittleEndian<qint32>(bytes.constData() + 16 + 84 + 64));

    // The edit is refused with one warning. The later refusals of touch and setFBHeader show no
    // second box.
    QVERIFY(!parser.setFirstBreakInfo(1, edit(record)));
    QVERIFY(!parser.temporaryFile());
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Warning"));
    QCOMPARE(boxes.last().text, path + QStringLiteral(" can only be read: its first breaks cannot "
                                                      "be edited."));
    QVERIFY(!parser.touch());
    QVERIFY(!parser.setFBHeader(KvFBHeader()));
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(contents(path), bytes);
    // What it shows can still be saved elsewhere.
    const QString copy = m_dir.filePath(QStringLiteral("readable copy.fb"));
    // Export still works and copies the file byte for byte.
    QVERIFY(parser.exportToFile(copy));
    QCOMPARE(contents(copy), bytes);
}

void TestKvFBFileParser::exportCopiesWhatIsShown()
{
    const KvFbFile fixture = withStatuses({0, 1, 2, 3});
    const QString path = write(fixture);
    const QByteArray original = contents(path);
    KvProgressWatcher watcher;
    KvFBFileParser parser(path);
    const QString target = m_dir.filePath(QStringLiteral("saved as.fb"));
    // With no edits the export is a byte copy, made under a dialog labelled with the target's file
    // name.
    QVERIFY(parser.exportToFile(target));
    QCOMPARE(contents(target), original);
    QCOMPARE(watcher.shown().size(), 1);
    QCOMPARE(watcher.shown().first().title, QStringLiteral("Save FB as"));
    QCOMPARE(watcher.shown().first().label, QStringLiteral("saved as.fb"));
    QCOMPARE(watcher.shown().first().cancelText, QStringLiteral("Cancel"));
    QCOMPARE(watcher.shown().first().values.last(), 100);

    // Unsynced edits go with the export, over a longer file, and not into the first-break file.
    QVERIFY(write(KvFbFile::regular(9, 3), QStringLiteral("saved as.fb")) == target);
    // The target now holds nine records and narrower permissions. The export of four records
    // replaces it whole and keeps these permissions.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner
                                              | QFile::ReadGroup));
    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(3, record));
    QVERIFY(parser.setFirstBreakInfo(3, edit(record)));
    QVERIFY(parser.exportToFile(target));
    KvFbFile expected = fixture;
    expected.records[3] = edit(fixture.records.at(3));
    QCOMPARE(contents(target).toHex(' '), expected.bytes().toHex(' '));
    const QFile::Permissions modeBits(0x7077);
    // Only the masked permission bits are compared, and they are the ones set before the export.
    QCOMPARE(QFile::permissions(target) & modeBits,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QCOMPARE(contents(path), original);
    QVERIFY(parser.hasChanged());

    // Through a link: the file it points to is written, the link stays.
    const QString link = m_dir.filePath(QStringLiteral("link.fb"));
    QVERIFY(QFile::link(target, link));
    // The export follows the link and writes target, and link is still a link.
    QVERIFY(parser.exportToFile(link));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contents(target).toHex(' '), expected.bytes().toHex(' '));

    // Nothing that is not a plain file is replaced.
    QVERIFY(!parser.exportToFile(m_dir.path()));
    // /dev/null is not a plain file, so it is refused and left in place.
    QVERIFY(!parser.exportToFile(QStringLiteral("/dev/null")));
    QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists());
}

void TestKvFBFileParser::exportThatIsCancelledOrFailsLeavesTheTarget_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancelled") << true;
    QTest::newRow("write failed") << false;
}

void TestKvFBFileParser::exportThatIsCancelledOrFailsLeavesTheTarget()
{
    QFETCH(bool, cancel);
    // A folder of its own, so its listing can show that no file of the export is left.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.fb"));
    QVERIFY(withStatuses({0, 1, 2}).write(path));
    const QString target = folder.filePath(QStringLiteral("earlier.fb"));
    const QByteArray earlier = KvFbFile::regular(7, 2).bytes();
    QVERIFY(KvFbFile::regular(7, 2).write(target));
    KvFBFileParser parser(path);
    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(0, record));
    QVERIFY(parser.setFirstBreakInfo(0, edit(record)));

    KvProgressWatcher watcher;
    // The cancel row cancels at the dialog's first value; the other row fails the write because no
    // byte may be written.
    watcher.cancelOnFirstValue(cancel);
    bool exported = true;
    if (cancel) {
        exported = parser.exportToFile(target);
    } else {
        const KvFileSizeLimit noWrites(0);
        QVERIFY(noWrites.isSet());
        exported = parser.exportToFile(target);
    }
    QVERIFY(!exported);
    QCOMPARE(contents(target), earlier);
    // Nothing of the export is left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("a.fb"), QStringLiteral("earlier.fb")}));
    // The edit is still unsynced, and the next export carries it.
    QVERIFY(parser.hasChanged());
    watcher.cancelOnFirstValue(false);
    QVERIFY(parser.exportToFile(target));
    QCOMPARE(recordBytes(contents(target), 0), edit(withStatuses({0}).records.at(0)).bytes());
}

void TestKvFBFileParser::exportOntoItself()
{
    const KvFbFile fixture = withStatuses({0, 0, 0});
    const QString path = write(fixture, QStringLiteral("itself.fb"));
    KvFBFileParser parser(path);
    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(1, record));
    QVERIFY(parser.setFirstBreakInfo(1, edit(record)));
    // Exporting onto the parser's own file writes the edit into that file.
    QVERIFY(parser.exportToFile(path));
    KvFbFile expected = fixture;
    expected.records[1] = edit(fixture.records.at(1));
    QCOMPARE(contents(path).toHex(' '), expected.bytes().toHex(' '));

    // The parser goes on with the new file: a later sync reaches it.
    QVERIFY(parser.getFirstBreakInfo(2, record));
    QVERIFY(parser.setFirstBreakInfo(2, edit(record)));
    // The next edit reaches the file through sync, so the parser goes on working with that path.
    QVERIFY(parser.sync());
    expected.records[2] = edit(fixture.records.at(2));
    QCOMPARE(contents(path).toHex(' '), expected.bytes().toHex(' '));
}

KV_TEST_MAIN(TestKvFBFileParser)
#include "TestKvFBFileParser.moc"
