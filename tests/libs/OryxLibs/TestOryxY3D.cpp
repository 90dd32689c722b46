/*
 * Checks the OryxY3D reader against Y3D volumes that KvY3DFile builds in memory and writes to a
 * temporary file. Each test calls open(), which drops the previous reader, rewrites and reopens
 * the shared m_file, then builds a new OryxY3D on it, so only one reader exists at a time. The
 * tests cover sample byte lengths, trace coordinates, inline, crossline, slice and single-trace
 * reads across sample orders, stepping, out-of-range requests, a file cut after opening, and
 * malformed headers that must leave the reader invalid and every read empty.
 */
#include "KvTestRegistry.h"
#include "KvShrunkFile.h"
#include "KvY3DFile.h"
#include "OryxReaderFixtures.h"
#include "OryxY3D.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

class TestOryxY3D : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sampleLength_data();
    void sampleLength();
    void coordinates();
    void sections_data();
    void sections();
    void stepDropsTheRemainder();
    void outsideTheVolume();
    void volumeCutWhileRead();
    void badFiles_data();
    void badFiles();

private:
    void open(const QByteArray &bytes);

    QTemporaryDir m_dir;
    QFile m_file;
    std::unique_ptr<OryxY3D> m_y3d;
};

namespace {

// Most tests use a regular volume of 3 inlines by 4 crosslines, which is 12 traces of 5 samples
// each.
constexpr int Inlines = 3;
constexpr int Xlines = 4;
constexpr int Samples = 5;

// The fixture's value of (inline, crossline, sample); see KvY3DFile::regular.
float valueAt(int i, int j, int s)
{
    // Packs the indices into the value and negates odd samples, so a wrong index shows up in the
    // result: (1, 2, 3) gives -(100 + 20 + 3) = -123.
    return float((100 * i + 10 * j + s) * (s % 2 ? -1 : 1));
}

} // namespace

void TestOryxY3D::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestOryxY3D::open(const QByteArray &bytes)
{
    // Releases the previous reader before m_file is rewritten and reopened, so no reader is left
    // on a file whose bytes change under it.
    m_y3d.reset();
    QVERIFY(OryxReaderFixtures::writeAndOpen(
        m_file, m_dir.filePath(QStringLiteral("volume.y3d")), bytes));
    m_y3d.reset(new OryxY3D(&m_file));
}

void TestOryxY3D::sampleLength_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("length");
    // Each row maps a sample code to the bytes per sample that the reader must derive: code 3
    // gives 2 bytes, 5 gives 4, 8 gives 1, and code 1 gives 1.
    QTest::newRow("code 3") << 3 << 2;
    QTest::newRow("code 5") << 5 << 4;
    QTest::newRow("code 8") << 8 << 1;
    QTest::newRow("code 1 as 1-byte") << 1 << 1;
}

void TestOryxY3D::sampleLength()
{
    QFETCH(int, code);
    QFETCH(int, length);
    KvY3DFile file = KvY3DFile::regular(2, 2, 3);
    file.sampleCode = code;
    open(file.bytes());
    QVERIFY(m_y3d->isValid());
    QCOMPARE(m_y3d->sampleLen(), length);
    QCOMPARE(m_y3d->totalTrs(), 4);
    // A 2 by 2 volume has 4 traces, and 48 bytes of coordinates is 12 bytes per trace.
    QCOMPARE(m_y3d->cdpCoorSize(), 48);
    QCOMPARE(m_y3d->getY3DHeader().sampleCode, code);
}

void TestOryxY3D::coordinates()
{
    KvY3DFile file = KvY3DFile::regular(Inlines, Xlines, Samples);
    file.firstFfid = 1001;
    open(file.bytes());
    QCOMPARE(m_y3d->getY3DHeader().firstFfid, 1001);
    QVector<cdpCoor> all;
    m_y3d->getAllCoor(all);
    QCOMPARE(all.size(), Inlines * Xlines);
    for (int t = 0; t < all.size(); ++t) {
        QCOMPARE(all[t].index, t);
        // The fixture places trace t at x = 100 t + 0.5, y = -t, so trace 3 sits at (300.5, -3).
        QCOMPARE(all[t].x, 100.0f * t + 0.5f);
        QCOMPARE(all[t].y, -float(t));
        QCOMPARE(m_y3d->trCoor(t).x, all[t].x);
    }
    QVector<cdpCoor> line;
    m_y3d->getInlineCoor(1, line);
    QCOMPARE(line.size(), Xlines);
    // Traces are numbered inline by inline, so inline 1 starts at trace 1 * Xlines = 4.
    QCOMPARE(line.first().index, Xlines);
    m_y3d->getXlineCoor(2, line);
    QCOMPARE(line.size(), Inlines);
    // A crossline takes one trace from each inline, Xlines apart: crossline 2 gives traces 2, 6
    // and 10.
    for (int i = 0; i < Inlines; ++i)
        QCOMPARE(line[i].index, 2 + i * Xlines);
    // Asking for 5 traces from trace 10 of 12 is clipped to the two that exist, 10 and 11.
    m_y3d->getMultiCDPCoor(10, 5, line);
    QCOMPARE(line.size(), 2);
    QCOMPARE(line.last().index, 11);
}

void TestOryxY3D::sections_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("code");
    // Three sample orders times two sample codes give six rows.
    for (int order : {0, 1, 2}) {
        for (int code : {5, 3}) {
            QTest::addRow("order %d, code %d", order, code) << order << code;
        }
    }
}

void TestOryxY3D::sections()
{
    // The same volume reads the same in every sample order.
    QFETCH(int, order);
    QFETCH(int, code);
    KvY3DFile file = KvY3DFile::regular(Inlines, Xlines, Samples);
    file.sampleOrder = order;
    file.sampleCode = code;
    open(file.bytes());
    QVERIFY(m_y3d->isValid());

    QVector<float> out;
    // The arguments are inline 1, step 1 and a multiplier of 1, so every sample of each crossline
    // comes back unchanged, crossline by crossline.
    m_y3d->getInlineData(1, 1, 1, out);
    QCOMPARE(out.size(), Xlines * Samples);
    for (int j = 0; j < Xlines; ++j)
        for (int s = 0; s < Samples; ++s)
            QCOMPARE(out[j * Samples + s], valueAt(1, j, s));

    // Step 2 over 5 samples keeps 5 / 2 = 2 samples, 0 and 2, and drops the remainder; the
    // multiplier -1 flips every sign.
    m_y3d->getInlineData(2, 2, -1, out);
    QCOMPARE(out.size(), Xlines * 2);
    for (int j = 0; j < Xlines; ++j)
        for (int k = 0; k < 2; ++k)
            QCOMPARE(out[j * 2 + k], -valueAt(2, j, 2 * k));

    // Crossline 3 with step 2 returns samples 0 and 2 of each inline, in inline order.
    m_y3d->getXlineData(3, 2, 1, out);
    QCOMPARE(out.size(), Inlines * 2);
    for (int i = 0; i < Inlines; ++i)
        for (int k = 0; k < 2; ++k)
            QCOMPARE(out[i * 2 + k], valueAt(i, 3, 2 * k));

    // One value per trace at sample 3, laid out inline-major and negated by the multiplier -1.
    m_y3d->getSliceData(3, -1, out);
    QCOMPARE(out.size(), Inlines * Xlines);
    for (int i = 0; i < Inlines; ++i)
        for (int j = 0; j < Xlines; ++j)
            QCOMPARE(out[i * Xlines + j], -valueAt(i, j, 3));

    // Inline 2, crossline 1, step 1 and multiplier 3 give the whole trace scaled by 3.
    m_y3d->getTrData(2, 1, 1, 3, out);
    QCOMPARE(out.size(), Samples);
    for (int s = 0; s < Samples; ++s)
        QCOMPARE(out[s], 3 * valueAt(2, 1, s));
}

void TestOryxY3D::stepDropsTheRemainder()
{
    // Each trace has 501 samples and each sample holds its own index, so the output shows which
    // samples were kept.
    KvY3DFile file = KvY3DFile::regular(1, 2, 501);
    for (auto &trace : file.volume[0])
        for (int s = 0; s < trace.size(); ++s)
            trace[s] = float(s);
    open(file.bytes());
    QVector<float> out;
    m_y3d->getInlineData(0, 2, 1, out);
    // Step 2 over 501 samples keeps 250 per trace, not 251. The first trace therefore ends on
    // sample 498, and the second starts at index 250 with its sample 0.
    QCOMPARE(out.size(), 2 * 250);
    QCOMPARE(out[249], 498.0f);
    QCOMPARE(out[250], 0.0f);
    m_y3d->getTrData(0, 1, 2, 1, out);
    QCOMPARE(out.size(), 250);
}

void TestOryxY3D::outsideTheVolume()
{
    open(KvY3DFile::regular(Inlines, Xlines, Samples).bytes());
    // The output is filled in advance so the test can see that a rejected request clears it rather
    // than leaving it alone.
    QVector<float> out{1, 2};
    // Inline index Inlines is one past the last inline.
    m_y3d->getInlineData(Inlines, 1, 1, out);
    QVERIFY(out.isEmpty());
    out = {1};
    m_y3d->getXlineData(-1, 1, 1, out);
    QVERIFY(out.isEmpty());
    m_y3d->getSliceData(Samples, 1, out);
    QVERIFY(out.isEmpty());
    m_y3d->getTrData(0, Xlines, 1, 1, out);
    QVERIFY(out.isEmpty());
    // A step of 0 is rejected in the same way as an index out of range.
    m_y3d->getInlineData(0, 0, 1, out);
    QVERIFY(out.isEmpty());
    // A trace index out of range, above or below, gives a coordinate whose index is 0.
    QCOMPARE(m_y3d->trCoor(Inlines * Xlines).index, 0);
    QCOMPARE(m_y3d->trCoor(-1).index, 0);
}

void TestOryxY3D::volumeCutWhileRead()
{
    // Another program cuts the volume after its size was read: a section read past the cut
    // gives zeros, as one that cannot be mapped does, and the process goes on.
    const KvY3DFile fixture = KvY3DFile::regular(8, 50, 100);
    const qint64 size = fixture.bytes().size();
    const QString path = m_dir.filePath(QStringLiteral("cut.y3d"));
    QVERIFY(fixture.write(path));
    KvShrunkFile file(path, size);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxY3D y3d(&file);
    // The reader is built while the file still has its full size; only then is it cut to a
    // quarter, which leaves the last inline, 7 of 8, beyond the end.
    QVERIFY(y3d.isValid());
    QVERIFY(QFile::resize(path, size / 4));
    QVector<float> out;
    y3d.getInlineData(7, 1, 1, out);
    QCOMPARE(out, QVector<float>(50 * 100, 0.0f));
}

void TestOryxY3D::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = KvY3DFile::regular(Inlines, Xlines, Samples).bytes();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header cut short") << good.left(40);
    // 64 + 12 * 5 bytes ends the file after room for only five 12-byte coordinates, while the
    // volume has 12 traces.
    QTest::newRow("coordinates cut short") << good.left(64 + 12 * 5);
    QTest::newRow("last sample missing") << good.left(good.size() - 1);
    KvY3DFile absurd = KvY3DFile::regular(Inlines, Xlines, Samples);
    // With both counts at 2^31 - 1, the trace count overflows 32 bits, and the test expects the
    // file to be rejected.
    absurd.inlines = std::numeric_limits<qint32>::max();
    absurd.xlines = std::numeric_limits<qint32>::max();
    QTest::newRow("2^31 - 1 squared traces") << absurd.bytes();
    absurd.inlines = Inlines;
    absurd.xlines = Xlines;
    absurd.samples = std::numeric_limits<qint32>::max();
    QTest::newRow("2^31 - 1 samples") << absurd.bytes();
    absurd.samples = -5;
    QTest::newRow("negative samples") << absurd.bytes();
    KvY3DFile order = KvY3DFile::regular(Inlines, Xlines, Samples);
    // Sample order 3 lies outside the orders 0 to 2 that the sections test reads.
    order.sampleOrder = 3;
    QTest::newRow("unknown sample order") << order.bytes();
}

void TestOryxY3D::badFiles()
{
    QFETCH(QByteArray, bytes);
    open(bytes);
    // For every bad file, the reader must report invalid with a message that begins with the shown
    // prefix, count zero traces, and empty any prefilled output.
    QVERIFY(!m_y3d->isValid());
    QVERIFY2(m_y3d->errorString().startsWith(QStringLiteral("Error: the Y3D file ")),
             qPrintable(m_y3d->errorString()));
    QCOMPARE(m_y3d->totalTrs(), 0);
    QVector<float> out{1};
    m_y3d->getInlineData(0, 1, 1, out);
    QVERIFY(out.isEmpty());
    m_y3d->getSliceData(0, 1, out);
    QVERIFY(out.isEmpty());
    m_y3d->getTrData(0, 0, 1, 1, out);
    QVERIFY(out.isEmpty());
    QVector<cdpCoor> coor{cdpCoor()};
    m_y3d->getAllCoor(coor);
    QVERIFY(coor.isEmpty());
    m_y3d->getXlineCoor(0, coor);
    QVERIFY(coor.isEmpty());
}

KV_TEST_MAIN(TestOryxY3D)
#include "TestOryxY3D.moc"
