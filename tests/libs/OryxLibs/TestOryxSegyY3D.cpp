/*
 * Tests OryxSegy::segy2Y3D, which turns SEG-Y lines into a Y3D volume, by comparing its output
 * byte for byte with a volume that KvY3DFile builds from the same numbers the SEG-Y fixture was
 * made from. initTestCase writes the 4 × 4-trace fixture once. init reopens it read-only and lists
 * its lines as FFID, first trace and last trace, and convert runs the form that takes steps into a
 * scratch file. The tests cover sample orders, decimation, integer saturation, reading back
 * through OryxY3D, and refusals that leave the output empty.
 */
#include "KvSegyFile.h"
#include "KvTestRegistry.h"
#include "KvY3DFile.h"
#include "OryxSegy.h"
#include "OryxY3D.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

// Lets refusals_data hold QVector<ffidIndex> rows.
Q_DECLARE_METATYPE(ffidIndex)

// The Y3D writer against volumes written byte by byte by the fixture writer.
class TestOryxSegyY3D : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wholeVolume_data();
    void wholeVolume();
    void decimated();
    void integerSamplesSaturate();
    void readsBackInEveryOrder();
    void refusals_data();
    void refusals();
    void stopRaised();
    void failedWrite();
    void stepsBeyond32BitsAreRefused_data();
    void stepsBeyond32BitsAreRefused();

private:
    // Runs the writer into a new file and returns its bytes (empty when it failed).
    QByteArray convert(int order, int code, float scale, int inlineStep = 1, int xlineStep = 1,
                       int sampleStep = 1, const QVector<ffidIndex> &lines = {});

    QTemporaryDir m_dir;
    QFile m_file;
    std::unique_ptr<OryxSegy> m_segy;
    // The fixture's own lines, used by convert when it is given none.
    QVector<ffidIndex> m_lines;
    // Whether the last convert's segy2Y3D call succeeded.
    bool m_converted = false;
};

namespace {

constexpr int Lines = 4;
constexpr int PerLine = 4;
constexpr int Samples = 6;

// Sample s of trace j on line k; values run from -40 at (0, 0, 0) to 25 at (3, 3, 5) and are whole
// numbers, so they fit int8 and stay exact as float.
double valueAt(int k, int j, int s)
{
    return 16 * k + 4 * j + s - 40;
}

// Line k, trace j: FFID 10 + 5k, channel 1 + 2j, sources along x, receivers 25 m apart on
// lines 50 m apart.
KvSegyFile segyFixture()
{
    KvSegyFile file;
    // Format 5 stores IEEE floats, so the fixture's values are kept exactly.
    file.format = 5;
    file.interval = 2000;
    for (int k = 0; k < Lines; ++k) {
        for (int j = 0; j < PerLine; ++j) {
            QVector<double> samples;
            for (int s = 0; s < Samples; ++s)
                samples.append(valueAt(k, j, s));
            file.traces.append(KvSegyTrace()
                                   .ffid(10 + 5 * k)
                                   .channel(1 + 2 * j)
                                   .source(100 + 10 * k + j, 200 - j)
                                   .group(1000 + 25 * j, 2000 + 50 * k)
                                   .withSamples(samples));
        }
    }
    return file;
}

// What the writer must produce, built from the SEG-Y fixture's own numbers.
KvY3DFile expected(int order, int code, float scale, int inlineStep, int xlineStep,
                   int sampleStep)
{
    KvY3DFile y3d;
    y3d.sampleOrder = order;
    y3d.sampleCode = code;
    // The 7 and -8 that the tests pass to segy2Y3D.
    y3d.extra1 = 7;
    y3d.extra2 = -8;
    y3d.sampleInterval = 2000 * sampleStep;
    y3d.firstFfid = 10;
    y3d.firstChannel = 1;
    const int inlines = Lines / inlineStep;
    const int xlines = PerLine / xlineStep;
    // Spacing and step are set only when there are at least two traces or lines to measure
    // between; otherwise they keep their default.
    if (xlines > 1) {
        y3d.xlineSpacing = 25000 * xlineStep;
        y3d.channelStep = 2 * xlineStep;
    }
    if (inlines > 1) {
        y3d.inlineSpacing = 50000 * inlineStep;
        y3d.ffidStep = 5 * inlineStep;
    }
    y3d.volume.resize(inlines);
    for (int i = 0; i < inlines; ++i) {
        for (int x = 0; x < xlines; ++x) {
            const int k = i * inlineStep;
            const int j = x * xlineStep;
            // Trace index within the volume, then the source x and y of the kept trace.
            y3d.coordinates.append({i * xlines + x, float(100 + 10 * k + j), float(200 - j)});
            QVector<float> trace;
            for (int s = 0; s < Samples / sampleStep; ++s) {
                const double v = valueAt(k, j, s * sampleStep);
                // Integer codes take scale × v truncated toward zero, so 3.5 × -3 = -10.5 becomes
                // -10.
                trace.append(code == 5 ? float(v) : float(std::trunc(scale * v)));
            }
            y3d.volume[i].append(trace);
        }
    }
    return y3d;
}

} // namespace

void TestOryxSegyY3D::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Written once; a test that changes headers writes its own copy.
    QVERIFY(segyFixture().write(m_dir.filePath(QStringLiteral("lines.sgy"))));
}

void TestOryxSegyY3D::init()
{
    m_file.setFileName(m_dir.filePath(QStringLiteral("lines.sgy")));
    QVERIFY(m_file.open(QIODevice::ReadOnly));
    m_segy.reset(new OryxSegy(&m_file));
    m_lines.clear();
    // Line k: FFID 10 + 5k, traces 4k to 4k + 3.
    for (int k = 0; k < Lines; ++k)
        m_lines.append({10 + 5 * k, k * PerLine, k * PerLine + PerLine - 1});
}

void TestOryxSegyY3D::cleanup()
{
    m_segy.reset();
    m_file.close();
}

QByteArray TestOryxSegyY3D::convert(int order, int code, float scale, int inlineStep,
                                    int xlineStep, int sampleStep,
                                    const QVector<ffidIndex> &lines)
{
    QFile out(m_dir.filePath(QStringLiteral("volume.y3d")));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QByteArray();
    const std::atomic<bool> stop{false};
    // An empty lines argument means the fixture's own lines.
    m_converted = m_segy->segy2Y3D(&out, lines.isEmpty() ? m_lines : lines, order, code, 7, -8,
                                   scale, inlineStep, xlineStep, sampleStep, stop);
    out.close();
    if (!m_converted)
        return QByteArray();
    // Reopened read-only to return what was written.
    out.open(QIODevice::ReadOnly);
    return out.readAll();
}

void TestOryxSegyY3D::wholeVolume_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("scale");
    for (int order : {0, 1, 2}) {
        QTest::addRow("order %d, float", order) << order << 5 << 1.0f;
        QTest::addRow("order %d, int16 x 3.5", order) << order << 3 << 3.5f;
        // int8 at scale 1 holds the -40 to 25 range without saturating.
        QTest::addRow("order %d, int8", order) << order << 8 << 1.0f;
    }
}

void TestOryxSegyY3D::wholeVolume()
{
    QFETCH(int, order);
    QFETCH(int, code);
    QFETCH(float, scale);
    QFile out(m_dir.filePath(QStringLiteral("first-form.y3d")));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::atomic<bool> stop{false};
    // The form without steps, which must match steps of 1.
    QVERIFY(m_segy->segy2Y3D(&out, m_lines, order, code, 7, -8, scale, stop));
    out.close();
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    const QByteArray want = expected(order, code, scale, 1, 1, 1).bytes();
    QCOMPARE(bytes.size(), want.size());
    // The 64-byte header is compared alone first, so a header mismatch shows as a short hex diff.
    QCOMPARE(bytes.left(64).toHex(), want.left(64).toHex());
    QCOMPARE(bytes.toHex(), want.toHex());
}

void TestOryxSegyY3D::decimated()
{
    for (int order : {0, 1, 2}) {
        // Steps of 2 keep 2 lines, 2 traces and 3 samples each.
        const QByteArray bytes = convert(order, 5, 1.0f, 2, 2, 2);
        QVERIFY(m_converted);
        QCOMPARE(bytes.toHex(), expected(order, 5, 1.0f, 2, 2, 2).bytes().toHex());
    }
    // Steps that do not divide: 4 / 3 lines, 4 / 3 traces and 6 / 4 samples keep one each.
    const QByteArray one = convert(0, 5, 1.0f, 3, 3, 4);
    QCOMPARE(one.toHex(), expected(0, 5, 1.0f, 3, 3, 4).bytes().toHex());
}

void TestOryxSegyY3D::integerSamplesSaturate()
{
    const QByteArray bytes = convert(0, 8, 100.0f);
    QVERIFY(m_converted);
    // Sample 0 of line 0, trace 0 is -40: -4000 saturates to -128; line 3, trace 3, sample 5
    // is 25: 2500 saturates to 127.
    const int base = 64 + 12 * Lines * PerLine;
    QCOMPARE(quint8(bytes.at(base)), quint8(0x80));
    QCOMPARE(quint8(bytes.at(bytes.size() - 1)), quint8(0x7f));
}

void TestOryxSegyY3D::readsBackInEveryOrder()
{
    for (int order : {0, 1, 2}) {
        // Integer code 3 at scale 2 keeps the whole-number values exact.
        convert(order, 3, 2.0f);
        QFile in(m_dir.filePath(QStringLiteral("volume.y3d")));
        QVERIFY(in.open(QIODevice::ReadOnly));
        OryxY3D y3d(&in);
        QVERIFY(y3d.isValid());
        QVector<float> out;
        // Crossline 2 across every line: Lines × Samples values, grouped by line.
        y3d.getXlineData(2, 1, 1, out);
        QCOMPARE(out.size(), Lines * Samples);
        for (int k = 0; k < Lines; ++k)
            for (int s = 0; s < Samples; ++s)
                QCOMPARE(out[k * Samples + s], float(2 * valueAt(k, 2, s)));
    }
}

void TestOryxSegyY3D::refusals_data()
{
    QTest::addColumn<QVector<ffidIndex>>("lines");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("step");

    const QVector<ffidIndex> good{{10, 0, 3}, {15, 4, 7}, {20, 8, 11}, {25, 12, 15}};
    QTest::newRow("no lines") << QVector<ffidIndex>() << 0 << 1;
    QTest::newRow("a shorter line") << QVector<ffidIndex>{{10, 0, 3}, {15, 4, 6}} << 0 << 1;
    // Traces 14 to 17 run past the 16 traces in the file.
    QTest::newRow("a line beyond the file") << QVector<ffidIndex>{{10, 0, 3}, {15, 14, 17}}
                                            << 0 << 1;
    QTest::newRow("a negative first trace") << QVector<ffidIndex>{{10, -4, 3}} << 0 << 1;
    QTest::newRow("unknown sample order") << good << 3 << 1;
    QTest::newRow("step 0") << good << 0 << 0;
    // An inline step of 5 keeps 4 / 5 = 0 of the 4 lines.
    QTest::newRow("step beyond the lines") << good << 0 << 5;
}

void TestOryxSegyY3D::refusals()
{
    QFETCH(QVector<ffidIndex>, lines);
    QFETCH(int, order);
    QFETCH(int, step);
    QFile out(m_dir.filePath(QStringLiteral("refused.y3d")));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::atomic<bool> stop{false};
    // step is passed as the inline step; code 5 and scale 1 are valid here.
    QVERIFY(!m_segy->segy2Y3D(&out, lines, order, 5, 0, 0, 1.0f, step, 1, 1, stop));
    out.close();
    // The refusal comes before any byte is written.
    QCOMPARE(out.size(), qint64(0));
}

void TestOryxSegyY3D::stopRaised()
{
    QFile out(m_dir.filePath(QStringLiteral("stopped.y3d")));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::atomic<bool> stop{true};
    QVERIFY(!m_segy->segy2Y3D(&out, m_lines, 0, 5, 0, 0, 1.0f, stop));
}

void TestOryxSegyY3D::failedWrite()
{
    // /dev/full accepts the open but fails each write for lack of space.
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly))
        QSKIP("no /dev/full here");
    const std::atomic<bool> stop{false};
    QVERIFY(!m_segy->segy2Y3D(&full, m_lines, 2, 5, 0, 0, 1.0f, stop));
    QFile readOnly(m_dir.filePath(QStringLiteral("lines.sgy")));
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    // A file opened read-only refuses all writes, so the conversion fails too.
    QVERIFY(!m_segy->segy2Y3D(&readOnly, m_lines, 0, 5, 0, 0, 1.0f, stop));
}

void TestOryxSegyY3D::stepsBeyond32BitsAreRefused_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("nextTrace");
    // Byte 13 holds the channel: INT_MIN on trace 0 and 100 on trace 1 give a step of 100 -
    // INT_MIN, more than a 32-bit int holds.
    QTest::newRow("channel step") << 13 << std::numeric_limits<int>::min() << 100 << 1;
    QTest::newRow("FFID step") << 9 << std::numeric_limits<int>::max() << -5 << PerLine;
}

void TestOryxSegyY3D::stepsBeyond32BitsAreRefused()
{
    QFETCH(int, position);
    QFETCH(int, first);
    QFETCH(int, next);
    QFETCH(int, nextTrace);
    const QString path = m_dir.filePath(QStringLiteral("steps.sgy"));
    QVERIFY(segyFixture().write(path));
    QFile segyFile(path);
    QVERIFY(segyFile.open(QIODevice::ReadWrite));
    OryxSegy segy(&segyFile);
    // Only trace 0 and the next trace are changed; the rest of the fixture stays as written.
    segy.set4ByteHeader(0, position, first);
    segy.set4ByteHeader(nextTrace, position, next);
    // Flushed before the conversion reads the headers back.
    segyFile.flush();
    QFile out(m_dir.filePath(QStringLiteral("steps.y3d")));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::atomic<bool> stop{false};
    QVERIFY(!segy.segy2Y3D(&out, m_lines, 0, 5, 0, 0, 1.0f, stop));
    out.close();
    QCOMPARE(out.size(), qint64(0));
}

KV_TEST_MAIN(TestOryxSegyY3D)
#include "TestOryxSegyY3D.moc"
