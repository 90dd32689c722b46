#include "KvSegyFile.h"
#include "TraceTableShot.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

// One shot's header words of SEG-Y files written byte by byte: the rows the table shows, and
// none where the shot does not lie wholly inside the file.

Q_DECLARE_METATYPE(TraceTableShot::Result)

namespace {

// Trace i: FFID 1000 + i / 3, channel 1 + i % 3, offset 10 i, a 4-byte word 5000 + i at
// 21, a 2-byte word with its high bit set at 71 and one in the header's last two bytes.
KvSegyFile survey(int traces)
{
    KvSegyFile file;
    file.format = 3;
    for (int i = 0; i < traces; ++i) {
        KvSegyTrace trace;
        trace.ffid(1000 + i / 3).channel(1 + i % 3).offset(10 * i);
        trace.set(21, 4, 5000 + i);
        trace.set(71, 2, 0x8000 + i);
        trace.set(239, 2, 0x0100 + i);
        trace.samples = {1.0, 2.0, 3.0, 4.0};
        file.traces.append(trace);
    }
    return file;
}

} // namespace

class TestTraceTableShot : public QObject
{
    Q_OBJECT

private slots:
    void cases_data();
    void cases();
};

void TestTraceTableShot::cases_data()
{
    QTest::addColumn<int>("cutBytes");     // from the end of the file; -1: no file
    QTest::addColumn<int>("ffidAt");       // the definition's FFID word, 4 bytes
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("custom1At");
    QTest::addColumn<int>("custom1Bytes");
    QTest::addColumn<TraceTableShot::Result>("result");
    // Per row: FFID, channel, offset, custom word 1, custom word 2 (239, 2 bytes).
    QTest::addColumn<QVector<QVector<qint32>>>("rows");

    using R = TraceTableShot::Result;
    const int traceBytes = 240 + 2 * 4;
    QTest::newRow("second shot")
        << 0 << 9 << 3 << 5 << 71 << 2 << R::Read
        << QVector<QVector<qint32>>{{1001, 1, 30, -32765, 0x0103},
                                    {1001, 2, 40, -32764, 0x0104},
                                    {1001, 3, 50, -32763, 0x0105}};
    QTest::newRow("a 4-byte custom word, and FFID where the definition puts it")
        << 0 << 21 << 0 << 1 << 21 << 4 << R::Read
        << QVector<QVector<qint32>>{{5000, 1, 0, 5000, 0x0100}, {5001, 2, 10, 5001, 0x0101}};
    QTest::newRow("a byte count of 3 reads a 2-byte word")
        << 0 << 9 << 8 << 8 << 71 << 3 << R::Read
        << QVector<QVector<qint32>>{{1002, 3, 80, -32760, 0x0108}};
    QTest::newRow("the last trace cut short: no rows")
        << 1 << 9 << 6 << 8 << 71 << 2 << R::Read << QVector<QVector<qint32>>();
    QTest::newRow("the shot's traces cut from the file: no rows")
        << 3 * traceBytes << 9 << 6 << 8 << 71 << 2 << R::Read << QVector<QVector<qint32>>();
    QTest::newRow("a shot beyond the file: no rows")
        << 0 << 9 << 9 << 11 << 71 << 2 << R::Read << QVector<QVector<qint32>>();
    QTest::newRow("last before first: no rows")
        << 0 << 9 << 5 << 4 << 71 << 2 << R::Read << QVector<QVector<qint32>>();
    QTest::newRow("a negative first trace: no rows")
        << 0 << 9 << -1 << 1 << 71 << 2 << R::Read << QVector<QVector<qint32>>();
    QTest::newRow("no file") << -1 << 9 << 0 << 2 << 71 << 2 << R::NotOpened
                             << QVector<QVector<qint32>>();
}

void TestTraceTableShot::cases()
{
    QFETCH(int, cutBytes);
    QFETCH(int, ffidAt);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, custom1At);
    QFETCH(int, custom1Bytes);
    QFETCH(TraceTableShot::Result, result);
    QFETCH(QVector<QVector<qint32>>, rows);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("line.sgy"));
    if (cutBytes >= 0) {
        const QByteArray bytes = survey(9).bytes();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes.left(bytes.size() - cutBytes)),
                 qint64(bytes.size() - cutBytes));
    }
    OryxHeaderDef def;
    def.setWord(OryxHeaderDef::Ffid, ffidAt, 4);
    TraceTableShot shot;
    QCOMPARE(shot.read(path, def, first, last, {custom1At, custom1Bytes}, {239, 2}), result);
    QCOMPARE(shot.records().size(), rows.size());
    QCOMPARE(shot.customs().size(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const fbRec &record = shot.records().at(r);
        const QVector<qint32> got{record.ffid, record.channel, record.offset,
                                  shot.customs().at(r).first, shot.customs().at(r).second};
        QCOMPARE(got, rows.at(r));
    }
}

KV_TEST_MAIN(TestTraceTableShot)
#include "TestTraceTableShot.moc"
