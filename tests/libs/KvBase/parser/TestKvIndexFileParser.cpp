/*
 * Exercises KvIndexFileParser over index files that indexFileBytes builds from a list of ffids,
 * one record per ffid. indexCount and traceHeaders pick up a file written after construction.
 * ffids, ffidAt and ffidRange share one ffid cache, built under a modal progress dialog that
 * KvProgressWatcher records and can cancel. The cases cover clipping of slices, trailing bytes, a
 * file that appears later, lookup by ffid, the dialog's texts and parent, a cancelled build, an
 * empty file and a change of file name.
 */
#include "KvIndexFileBytes.h"
#include "KvIndexFileParser.h"
#include "KvProgressWatcher.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvIndexFileParser : public QObject
{
    Q_OBJECT

private slots:
    void recordsAndIdentities();
    void wholeRecordsOfAnOddSize();
    void missingFileShowsNothingUntilItExists();
    void ffidPaging();
    void cacheDialog();
    void cancelledCacheIsBuiltAgain();
    void emptyFileIsCachedOnce();
    void fileNameChangeDropsTheCache();

private:
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("a.index"));

    QTemporaryDir m_dir;
};

QString TestKvIndexFileParser::write(const QByteArray &bytes, const QString &name)
{
    // Returns an empty path unless every byte was written.
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestKvIndexFileParser::recordsAndIdentities()
{
    QVector<int> ffids;
    for (int n = 0; n < 25000; ++n)
        ffids.append(100 + n / 30);
    const KvIndexFileParser parser(write(indexFileBytes(ffids)));
    QCOMPARE(parser.indexCount(), 25000);
    // A count of -1 asks for every record from the first one on.
    const QVector<KvTraceIdHeader> ids = parser.traceHeaders(0, -1);
    QCOMPARE(ids.size(), 25000);
    for (int n = 0; n < ids.size(); ++n) {
        KvTraceIdHeader expected;
        expected.ffid = 100 + n / 30;
        expected.channel_no = 1 + n;
        expected.offset = -10 * n;
        expected.trace_no = n;
        // QFAIL names the first record that differs instead of reporting the whole vector.
        if (ids[n] != expected)
            QFAIL(qPrintable(QStringLiteral("record %1").arg(n)));
    }
    // Slices are clipped at the end: from 24998, only two of five records exist. A start at or
    // past the end, a negative start or a zero count gives nothing.
    QCOMPARE(parser.traceHeaders(24998, 5).size(), 2);
    QCOMPARE(parser.traceHeaders(10, 3).at(2).trace_no, 12);
    QVERIFY(parser.traceHeaders(25000, 1).isEmpty());
    QVERIFY(parser.traceHeaders(-1, 3).isEmpty());
    QVERIFY(parser.traceHeaders(3, 0).isEmpty());
    // indexes(2, 3) lists the three record numbers starting at 2.
    QCOMPARE(parser.indexes(2, 3), (QVector<int>{2, 3, 4}));
}

void TestKvIndexFileParser::wholeRecordsOfAnOddSize()
{
    // Seven trailing bytes do not make a whole record, so only the three records from
    // indexFileBytes count.
    const KvIndexFileParser parser(write(indexFileBytes({4, 4, 5}) + QByteArray(7, '\x01')));
    QCOMPARE(parser.indexCount(), 3);
    QCOMPARE(parser.traceHeaders(0, -1).size(), 3);
    QCOMPARE(parser.traceHeaders(2, 10).first().ffid, 5);
}

void TestKvIndexFileParser::missingFileShowsNothingUntilItExists()
{
    KvProgressWatcher watcher;
    const QString path = m_dir.filePath(QStringLiteral("later.index"));
    // The parser is built before its file exists, so every query answers empty, ffidAt gives -1
    // and no dialog is shown.
    const KvIndexFileParser parser(path);
    QCOMPARE(parser.indexCount(), 0);
    QVERIFY(parser.traceHeaders(0, 10).isEmpty());
    QVERIFY(parser.ffids().isEmpty());
    QCOMPARE(parser.ffidAt(1), -1);
    QCOMPARE(parser.ffidRange(), QVector2D(0, 0));
    QVERIFY(watcher.shown().isEmpty());
    // Querying the parser does not create the file.
    QVERIFY(!QFile::exists(path));
    write(indexFileBytes({1, 2}), QStringLiteral("later.index"));
    // The same const parser sees the file written afterwards on its next calls.
    QCOMPARE(parser.indexCount(), 2);
    QCOMPARE(parser.ffids(), (QVector<int>{1, 2}));
}

void TestKvIndexFileParser::ffidPaging()
{
    const KvIndexFileParser parser(write(indexFileBytes({7, 7, 3, 3, 5, 5})));
    // ffids are unique and sorted. ffidAt gives the first record holding that ffid, so 3 first
    // appears at record 2 and 5 at record 4; an absent ffid gives -1.
    QCOMPARE(parser.ffids(), (QVector<int>{3, 5, 7}));
    QCOMPARE(parser.ffidAt(3), 2);
    QCOMPARE(parser.ffidAt(5), 4);
    QCOMPARE(parser.ffidAt(7), 0);
    QCOMPARE(parser.ffidAt(4), -1);
    QCOMPARE(parser.ffidRange(), QVector2D(3, 7));
}

void TestKvIndexFileParser::cacheDialog()
{
    // A shown, active and focused line edit provides the focus widget that the dialog is expected
    // to take as its parent.
    QLineEdit focus;
    focus.show();
    QApplication::setActiveWindow(&focus);
    focus.setFocus();
    QWidget *const parent = QApplication::focusWidget();
    KvProgressWatcher watcher;
    const KvIndexFileParser parser(write(indexFileBytes({7, 7, 3})));
    QCOMPARE(parser.ffidAt(3), 2);
    QCOMPARE(parser.ffids().size(), 2);
    QCOMPARE(parser.ffidRange(), QVector2D(3, 7));
    // One build serves every later call.
    QCOMPARE(watcher.shown().size(), 1);
    // The texts, minimum size, modality and parent of that single dialog are all checked.
    const KvProgressWatcher::Shown &shown = watcher.shown().first();
    QCOMPARE(shown.title, QStringLiteral("Build ffid cache"));
    QCOMPARE(shown.label, QStringLiteral("ffid caching"));
    QCOMPARE(shown.cancelText, QStringLiteral("Cancel"));
    QCOMPARE(shown.minimumSize, QSize(300, 80));
    QVERIFY(shown.modal);
    QCOMPARE(shown.parent, parent);
}

void TestKvIndexFileParser::cancelledCacheIsBuiltAgain()
{
    KvProgressWatcher watcher;
    watcher.cancelOnFirstValue(true);
    const KvIndexFileParser parser(write(indexFileBytes({7, 7, 3, 3, 5, 5})));
    // A cancel leaves no cache: ffids and ffidAt each start a new build and each is cancelled, so
    // two dialogs are recorded.
    QVERIFY(parser.ffids().isEmpty());
    QCOMPARE(parser.ffidAt(3), -1);
    QCOMPARE(watcher.shown().size(), 2);
    watcher.cancelOnFirstValue(false);
    // With cancelling off, the next call builds again and runs to 100.
    QCOMPARE(parser.ffids(), (QVector<int>{3, 5, 7}));
    QCOMPARE(watcher.shown().size(), 3);
    QCOMPARE(watcher.shown().last().values.last(), 100);
}

void TestKvIndexFileParser::emptyFileIsCachedOnce()
{
    KvProgressWatcher watcher;
    const KvIndexFileParser parser(write(QByteArray()));
    // An empty file still builds its cache only once: across indexCount, ffids and ffidRange a
    // single dialog is shown.
    QCOMPARE(parser.indexCount(), 0);
    QVERIFY(parser.ffids().isEmpty());
    QCOMPARE(parser.ffidRange(), QVector2D(0, 0));
    QCOMPARE(watcher.shown().size(), 1);
}

void TestKvIndexFileParser::fileNameChangeDropsTheCache()
{
    const QString first = write(indexFileBytes({1, 2}), QStringLiteral("first.index"));
    const QString second = write(indexFileBytes({9, 8, 8}), QStringLiteral("second.index"));
    KvIndexFileParser parser(first);
    QCOMPARE(parser.ffids(), (QVector<int>{1, 2}));
    // setFileName drops the cache built for the first file, so counts and ffids come from the
    // second file, where 8 first appears at record 1.
    parser.setFileName(second);
    QCOMPARE(parser.indexCount(), 3);
    QCOMPARE(parser.ffids(), (QVector<int>{8, 9}));
    QCOMPARE(parser.ffidAt(8), 1);
}

KV_TEST_MAIN(TestKvIndexFileParser)
#include "TestKvIndexFileParser.moc"
