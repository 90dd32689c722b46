/*
 * Builds a small survey of two shots and three receivers, passes it to the QC writer's three entry
 * points, and checks both the bytes written and what the CAL and FB readers decode from them. The
 * filtered CAL writer takes a per-metre table and keeps only the records whose snr is 20 or more,
 * as the test values show. The unfiltered CAL writer writes every record. The FB writer writes
 * every record too, but marks the weak ones through their status. A Recorder stands in for the
 * report, so each test can check that nothing, or only the creation error, was reported.
 */
#include "KvLittleEndian.h"
#include "OryxCAL.h"
#include "OryxFB.h"
#include "SeisImportQcWriter.h"
#include "SeisImportReport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

// The QC first-break files of the conversion's records, read back by the library's readers
// and at the byte positions of the first-break file.

namespace {

// Collects every reported line in order. A skip adds its error followed by the "<skip>" marker, so
// a test can tell a plain error line from a skipped card.
class Recorder : public SeisImportReport
{
public:
    void writeLine(const QString &line) override { lines << line; }
    void skipCard(const QString &error) override { lines << error << QStringLiteral("<skip>"); }
    QStringList lines;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An empty result stands for a file that could not be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// These are the three tables the writer joins: each record points into sources by souIdx and into
// receivers by grpIdx.
struct Survey
{
    QVector<sgeo> sources;
    QVector<rgeo> receivers;
    QVector<trHdryd> records;
};

//! Two shots, three receivers, one record a (shot, receiver) pair with the given snr.
Survey survey(const QVector<int> &snr)
{
    Survey s;
    // Shot i has ffid 301 + i, station 60 + i, x 500.5 + i and elevation 12 + i, so any value read
    // back identifies its shot.
    for (int i = 0; i < 2; ++i) {
        sgeo source;
        source.ffid = 301 + i;
        source.s_line = 4;
        source.s_stat = 60 + i;
        source.source_x = 500.5F + i;
        source.source_y = 700.25F;
        source.s_elev = 12 + i;
        source.s_depth = -3;
        s.sources.append(source);
    }
    for (int g = 0; g < 3; ++g) {
        rgeo receiver;
        receiver.g_line = 8;
        receiver.g_stat = 100 + g;
        receiver.group_x = 525.0F + 25 * g;
        receiver.group_y = 710.0F;
        receiver.g_elev = 20 + g;
        s.receivers.append(receiver);
    }
    // Record r belongs to shot r / 3 and receiver r % 3, with offset 100 + 10r, pick 40 + r and
    // trace index 20 + r. For example, record 4 is shot 1, receiver 1, offset 140, pick 44.
    for (int r = 0; r < snr.size(); ++r) {
        trHdryd record;
        record.souIdx = r / 3;
        record.grpIdx = r % 3;
        record.offset = 100 + 10 * r;
        record.fbTime = qint16(40 + r);
        record.snr = qint16(snr.at(r));
        record.trIdx = 20 + r;
        s.records.append(record);
    }
    return s;
}

} // namespace

class TestSeisImportQcWriter : public QObject
{
    Q_OBJECT

private slots:
    void filteredCalFileKeepsStrongTraces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qc.cal"));
        // Records 2, 4 and 5 have snr 25, 20 and 30 and are kept; records 1, 3 and 6 have 5, 19
        // and 1 and are dropped. So 20 is the lowest snr that passes.
        const Survey s = survey({5, 25, 19, 20, 30, 1});
        // The table is read at offset minus the minimum offset of 100: the kept offsets 110, 130
        // and 140 read entries 10, 30 and 40.
        QVector<int> perMetre(200);
        for (int i = 0; i < perMetre.size(); ++i)
            perMetre[i] = 1000 + i;
        perMetre[40] = 70000; // kept as its low 16 bits
        Recorder report;
        SeisImportQcWriter::writeQcCalFile(report, s.sources, s.receivers, s.records, perMetre,
                                           100, 160, path);
        QVERIFY(report.lines.isEmpty());

        const QByteArray bytes = readAll(path);
        // The file is a 16-byte header of four words, followed by 84 bytes for each kept record.
        QCOMPARE(bytes.size(), 16 + 3 * 84);
        // The first header word is the count of kept records, not of all records.
        QCOMPARE(KvLittleEndian::get(bytes, 0, 4), 3);
        QCOMPARE(KvLittleEndian::get(bytes, 4, 4), 1);
        QCOMPARE(KvLittleEndian::get(bytes, 8, 4), 100);
        QCOMPARE(KvLittleEndian::get(bytes, 12, 4), 160);
        // Records 2, 4 and 5 (1-based) pass: their positions count those left out.
        const int positions[] = {2, 4, 5};
        for (int k = 0; k < 3; ++k) {
            const int at = 16 + 84 * k;
            const trHdryd &in = s.records.at(positions[k] - 1);
            // Each record holds the ffid at byte 0, the offset at 8, the source depth at 20, the
            // trace index plus one at 56, the pick as float bits at 60, and then status 2, a
            // two-byte 1, the two-byte per-metre value, and the record's 1-based position among
            // all records.
            QCOMPARE(KvLittleEndian::get(bytes, at, 4), s.sources.at(in.souIdx).ffid);
            QCOMPARE(KvLittleEndian::get(bytes, at + 4, 4), 0);
            QCOMPARE(KvLittleEndian::get(bytes, at + 8, 4), in.offset);
            QCOMPARE(KvLittleEndian::get(bytes, at + 20, 4), -3);
            QCOMPARE(KvLittleEndian::get(bytes, at + 56, 4), in.trIdx + 1);
            QCOMPARE(KvLittleEndian::get(bytes, at + 60, 4),
                     KvLittleEndian::floatBits(float(in.fbTime)));
            QCOMPARE(KvLittleEndian::get(bytes, at + 64, 4), 2);
            QCOMPARE(KvLittleEndian::get(bytes, at + 68, 2), 1);
            QCOMPARE(quint16(KvLittleEndian::get(bytes, at + 70, 2)),
                     quint16(perMetre.at(in.offset - 100)));
            QCOMPARE(KvLittleEndian::get(bytes, at + 72, 4), positions[k]);
            QCOMPARE(KvLittleEndian::get(bytes, at + 76, 8), 0);
        }
        // Record 5 has offset 140, so it reads perMetre[40]. The value 70000 does not fit in 16
        // bits, and 70000 - 65536 = 4464 is what gets stored.
        QCOMPARE(quint16(KvLittleEndian::get(bytes, 16 + 84 * 2 + 70, 2)), quint16(70000 & 0xffff));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        OryxCAL cal(&file);
        QVERIFY(cal.isValid());
        QCOMPARE(cal.fbNum(), 3);
        QCOMPARE(cal.polarity(), 1);
        // The first kept record is record 2: shot 0 (ffid 301) and receiver 1 (station 101, x 550,
        // elevation 21). Its pick is 41, and trace index 21 is written as 22.
        const calRec first = cal.fetchCalRec(0);
        QCOMPARE(first.ffid, 301);
        QCOMPARE(first.g_stat, 101);
        QCOMPARE(first.g_elev, 21);
        QCOMPARE(first.s_elev, 12);
        QCOMPARE(first.source_x, 500.5F);
        QCOMPARE(first.group_x, 550.0F);
        QCOMPARE(first.s_line, 4);
        QCOMPARE(first.s_stat, 60);
        QCOMPARE(first.g_line, 8);
        QCOMPARE(first.pick_t, 41.0F);
        QCOMPARE(first.trace_no, 22);
        QCOMPARE(first.status, 2);
        QCOMPARE(first.reserved, 2);
    }

    void filteredCalFileWithoutStrongTracesCountsZero()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qc.cal"));
        const Survey s = survey({5, 19, 1});
        Recorder report;
        SeisImportQcWriter::writeQcCalFile(report, s.sources, s.receivers, s.records,
                                           QVector<int>(100), 100, 200, path);
        // With nothing kept, only the header is written: count 0, then 1, 100 and 200 as
        // little-endian words.
        QCOMPARE(readAll(path), QByteArray::fromHex("00000000" "01000000" "64000000" "c8000000"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        OryxCAL cal(&file);
        QVERIFY(cal.isValid());
        QCOMPARE(cal.fbNum(), 0);
    }

    void calFileOfAllTraces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.cal"));
        const Survey s = survey({5, 25, 19, 20});
        Recorder report;
        // Without a per-metre table, every record is written whatever its snr, and each carries
        // its position i + 1.
        SeisImportQcWriter::writeQcCalFile(report, s.sources, s.receivers, s.records, 100, 140,
                                           path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        OryxCAL cal(&file);
        QVERIFY(cal.isValid());
        QCOMPARE(cal.fbNum(), 4);
        QCOMPARE(cal.maxOff(), 140);
        for (int i = 0; i < 4; ++i) {
            const calRec record = cal.fetchCalRec(i);
            QCOMPARE(record.status, 2);
            QCOMPARE(record.sr_t, qint16(1));
            QCOMPARE(record.ref_t, qint16(0));
            QCOMPARE(record.reserved, i + 1);
            QCOMPARE(record.offset, 100 + 10 * i);
        }
    }

    void firstBreakFileMarksWeakTraces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qc.fb"));
        const Survey s = survey({5, 25, 19, 20});
        Recorder report;
        // With 20 passed, the records of snr 5 and 19 get status 2 and those of 25 and 20 get
        // status 1.
        SeisImportQcWriter::writeQcCalFile(report, s.sources, s.receivers, s.records, 100, 140,
                                           20, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        OryxFB fb(&file);
        QVERIFY(fb.isValid());
        QCOMPARE(fb.fbNum(), 4);
        const int status[] = {2, 1, 2, 1};
        for (int i = 0; i < 4; ++i) {
            const fbRec record = fb.fetchFBRec(i);
            QCOMPARE(record.status, status[i]);
            QCOMPARE(record.model_t, 0.0F);
            QCOMPARE(record.reserved, i + 1);
            QCOMPARE(record.pick_t, float(40 + i));
            QCOMPARE(record.trace_no, 21 + i);
        }
    }

    // Each row picks one of the three writer overloads and gives the exact error it must report
    // when its file cannot be created.
    void fileThatCannotBeCreated_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("error");
        QTest::newRow("filtered") << 0 << QStringLiteral("Error: fail to create QC CAL file!");
        QTest::newRow("all") << 1 << QStringLiteral("Error: fail to create QC CAL file!");
        QTest::newRow("first breaks") << 2 << QStringLiteral("Error: fail to create QC FB file!");
    }

    void fileThatCannotBeCreated()
    {
        QFETCH(int, variant);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // The subdirectory does not exist, so creating the file fails.
        const QString path = dir.filePath(QStringLiteral("missing/qc.file"));
        const Survey s = survey({25});
        Recorder report;
        if (variant == 0)
            SeisImportQcWriter::writeQcCalFile(report, s.sources, s.receivers, s.records,
                                               QVector<int>(10), 100, 110, path);
        else if (variant == 1)
            SeisImportQcWriter::writeQcCalFile(report, s.sources, s.receivers, s.records, 100,
                                               110, path);
        else
            SeisImportQcWriter::writeQcCalFile(report, s.sources, s.receivers, s.records, 100,
                                               110, 20, path);
        // Only the error line is reported, without the skip marker, and no partial file is left
        // behind.
        QCOMPARE(report.lines, QStringList{error});
        QVERIFY(!QFile::exists(path));
    }
};

KV_TEST_MAIN(TestSeisImportQcWriter)
#include "TestSeisImportQcWriter.moc"
