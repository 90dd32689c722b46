#include "SeisImportTraceBlock.h"

#include "OryxSegy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "KvTestRegistry.h"

// The traces of records read a piece at a time from a file of numbered traces: close
// together and far apart, records outside the file, pieces beyond the first, and a file cut
// short under the reader.
namespace {

constexpr qint64 TraceBytes = 256;
constexpr int Traces = 600;

//! Trace t holds t in its first four bytes and t % 251 in every other byte.
QByteArray numberedFile()
{
    QByteArray bytes(int(OryxSegy::FileHeaderBytes), ' ');
    for (int t = 0; t < Traces; ++t) {
        QByteArray trace(int(TraceBytes), char(t % 251));
        qToBigEndian<qint32>(t, trace.data());
        bytes += trace;
    }
    return bytes;
}

int numberOf(const char *trace)
{
    return trace ? qFromBigEndian<qint32>(trace) : -1;
}

QVector<trHdryd> recordsOf(const QVector<int> &traces)
{
    QVector<trHdryd> records;
    for (int t : traces) {
        trHdryd record;
        record.trIdx = t;
        records.append(record);
    }
    return records;
}

} // namespace

Q_DECLARE_METATYPE(QVector<int>)

class TestSeisImportTraceBlock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void tracesOfRecords_data();
    void tracesOfRecords();
    void fileCutShort();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestSeisImportTraceBlock::init()
{
    m_path = m_dir.filePath(QStringLiteral("numbered.sgy"));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = numberedFile();
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

void TestSeisImportTraceBlock::tracesOfRecords_data()
{
    QTest::addColumn<QVector<int>>("traces");
    QTest::newRow("together, in order") << QVector<int>{10, 11, 12, 13, 14};
    QTest::newRow("together, with a gap and backwards") << QVector<int>{20, 18, 17, 21, 22};
    QTest::newRow("far apart") << QVector<int>{5, 300, 40, 599};
    QTest::newRow("outside the file") << QVector<int>{3, -1, 4, 600, 5};
    QVector<int> many;
    for (int t = 0; t < 300; ++t)
        many << t + 7;
    QTest::newRow("more than a piece") << many;
    QTest::newRow("one record") << QVector<int>{599};
}

void TestSeisImportTraceBlock::tracesOfRecords()
{
    QFETCH(QVector<int>, traces);
    QFile input(m_path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    const QVector<trHdryd> records = recordsOf(traces);
    SeisImportTraceBlock block(input, TraceBytes, Traces, records.constData());
    for (int k = 0; k < records.size(); ++k) {
        const int t = traces.at(k);
        const char *trace = block.trace(k, records.size());
        if (t < 0 || t >= Traces) {
            QVERIFY(!trace);
            continue;
        }
        QCOMPARE(numberOf(trace), t);
        QCOMPARE(trace[TraceBytes - 1], char(t % 251));
    }
    // Back to the first record: read again.
    QCOMPARE(numberOf(block.trace(0, records.size())), traces.first());
    QVERIFY(!block.failed());
}

void TestSeisImportTraceBlock::fileCutShort()
{
    // The file loses its last 100 traces after the records were made.
    QVERIFY(QFile::resize(m_path, OryxSegy::FileHeaderBytes + 500 * TraceBytes));
    QFile input(m_path);
    QVERIFY(input.open(QIODevice::ReadOnly));
    const QVector<trHdryd> together = recordsOf({497, 498, 499, 500, 501});
    SeisImportTraceBlock block(input, TraceBytes, Traces, together.constData());
    QVERIFY(!block.trace(0, together.size()));
    QVERIFY(block.failed());
    const QVector<trHdryd> apart = recordsOf({10, 550, 200});
    SeisImportTraceBlock oneByOne(input, TraceBytes, Traces, apart.constData());
    QCOMPARE(numberOf(oneByOne.trace(0, apart.size())), 10);
    QVERIFY(!oneByOne.trace(1, apart.size()));
    QCOMPARE(numberOf(oneByOne.trace(2, apart.size())), 200);
    QVERIFY(oneByOne.failed());
}

KV_TEST_MAIN(TestSeisImportTraceBlock)
#include "TestSeisImportTraceBlock.moc"
