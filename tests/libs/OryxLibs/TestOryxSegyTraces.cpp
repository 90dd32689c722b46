/*
 * Tests OryxSegy's trace readers against a fixture file written byte by byte by KvSegyFile, whose
 * own samples and bytes are the expected results. init writes and opens a fresh fixture before
 * every test, so a test that writes into the file or opens another fixture cannot affect the next
 * one. cleanup destroys the reader before closing the file it reads. The tests cover single and
 * multi-trace sample reads with scale, time gates, spans and steps, refusals thrown as exceptions
 * with fixed messages, the stop flag, raw byte blocks, and reads of a file cut short by another
 * program.
 */
#include "KvBigEndian.h"
#include "KvSegyFile.h"
#include "KvShrunkFile.h"
#include "KvTestRegistry.h"
#include "OryxSegy.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

class TestOryxSegyTraces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneTrace();
    void oneTraceBeyondTheEnd();
    void lastTraceCutBeforeItIsRead_data();
    void lastTraceCutBeforeItIsRead();
    void tracesLongerThanTheFile();
    void timeGate();
    void multiTraceWhole();
    void multiTraceTimeGate();
    void multiTraceSpanAndStep();
    void stopFlag();
    void unreadableFormats_data();
    void unreadableFormats();
    void rawBlocks();
    void headerBlocks();

private:
    // Opens a fixture file: 6 traces of 8 int16 samples and a partial seventh trace.
    void open(const KvSegyFile &fixture);

    // Holds every fixture file and is removed with the test object.
    QTemporaryDir m_dir;
    // The fixture last written by open; tests take their expected samples and bytes from it.
    KvSegyFile m_fixture;
    QFile m_file;
    // Reads through m_file, so it is reset before m_file is closed or reopened.
    std::unique_ptr<OryxSegy> m_segy;
};

namespace {

// Expected exception messages, compared exactly with what thrown returns.
const QString FormatError = QStringLiteral(
    "Error: fail to identify the sample format. Only 1, 3, 5, or 8 is the legal format code.");
const QString TraceError =
    QStringLiteral("Error: the start trace number is beyond the maximum value.");
const QString SampleError =
    QStringLiteral("Error: the start sample index is beyond the maximum length.");

// The message of the exception that call throws, or an empty string.
QString thrown(const std::function<void()> &call)
{
    // Only std::exception and its subclasses are caught; anything else escapes and fails the test.
    try {
        call();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// Converts the fixture's double samples to float, as the reader returns them; from and count
// follow QVector::mid, so a count of -1 means up to the end.
QVector<float> samplesOf(const KvSegyTrace &trace, int from = 0, int count = -1)
{
    QVector<float> out;
    for (double v : trace.samples.mid(from, count))
        out.append(float(v));
    return out;
}

} // namespace

void TestOryxSegyTraces::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestOryxSegyTraces::init()
{
    // Format 3, 6 traces of 8 samples: each trace is 240 header bytes plus 8 two-byte samples, 256
    // bytes in all.
    KvSegyFile fixture = KvSegyFile::regular(3, 6, 8);
    // 250 trailing bytes are less than one trace, so totalTraces stays 6 while the file still has
    // bytes after trace 5.
    fixture.partialTraceBytes = 250;
    open(fixture);
}

void TestOryxSegyTraces::cleanup()
{
    m_segy.reset();
    m_file.close();
}

void TestOryxSegyTraces::open(const KvSegyFile &fixture)
{
    // The old reader goes first, since it holds a pointer to m_file.
    m_segy.reset();
    m_file.close();
    m_fixture = fixture;
    const QString path = m_dir.filePath(QStringLiteral("traces.sgy"));
    QVERIFY(fixture.write(path));
    m_file.setFileName(path);
    // ReadWrite because rawBlocks writes a block back through the reader.
    QVERIFY(m_file.open(QIODevice::ReadWrite));
    // The reader takes the file's size when it is built, so it is made only after the file is
    // written and opened.
    m_segy.reset(new OryxSegy(&m_file));
}

void TestOryxSegyTraces::oneTrace()
{
    QCOMPARE(m_segy->totalTraces(), 6);
    // out starts with one value: the read appends the trace after it rather than replacing it.
    QVector<float> out{-1};
    m_segy->getOneTrData(4, 1, out);
    QCOMPARE(out, QVector<float>{-1} + samplesOf(m_fixture.traces[4]));
    out.clear();
    // A scale of -3 multiplies every sample, so a stored 5 comes back as -15.
    m_segy->getOneTrData(5, -3, out);
    QVector<float> scaled = samplesOf(m_fixture.traces[5]);
    for (float &v : scaled)
        v *= -3;
    QCOMPARE(out, scaled);
}

void TestOryxSegyTraces::oneTraceBeyondTheEnd()
{
    // The partial seventh trace is not a trace: reading it is refused, not read past the end.
    QVector<float> out{1, 2};
    QCOMPARE(thrown([&] { m_segy->getOneTrData(6, 1, out); }), TraceError);
    // The trace number is unsigned: uint(-1) is its largest value and must be refused like any
    // other number past the end.
    QCOMPARE(thrown([&] { m_segy->getOneTrData(uint(-1), 1, out); }), TraceError);
    QCOMPARE(thrown([&] { m_segy->getOneTrDataTG(6, 0, 1, 1, out); }), TraceError);
    // The refused reads leave out untouched.
    QCOMPARE(out, (QVector<float>{1, 2}));
}

void TestOryxSegyTraces::lastTraceCutBeforeItIsRead_data()
{
    QTest::addColumn<int>("cutBytes");
    // Whether readFailed must report a short read afterwards.
    QTest::addColumn<bool>("failed");
    // The file ends 3888 bytes into a page: a cut of up to 3888 bytes leaves its end inside
    // the last page, whose rest reads as zeros without a fault.
    QTest::newRow("not cut") << 0 << false;
    // Each cut drops cutBytes / 4 of the 1000 four-byte samples at the end of trace 1: 4 bytes
    // lose 1 sample, 100 lose 25, 640 lose 160.
    QTest::newRow("by one sample, inside the last page") << 4 << true;
    QTest::newRow("by 100 bytes, inside the last page") << 100 << true;
    QTest::newRow("by 640 bytes, inside the last page") << 640 << true;
    // 4000 bytes are all of trace 1's sample bytes and more than the 3888 bytes in the last page,
    // so the new end falls in the page before.
    QTest::newRow("by 4000 bytes, into the page before") << 4000 << true;
}

void TestOryxSegyTraces::lastTraceCutBeforeItIsRead()
{
    // Another program cuts the file after its size was read: the trace reads as its bytes up
    // to the cut and zeros after it, and the read says it failed.
    QFETCH(int, cutBytes);
    QFETCH(bool, failed);
    // Format 1, two traces of 1000 samples: 3600 + 2 × (240 + 4000) = 12080 bytes, which is 2 ×
    // 4096 + 3888.
    const KvSegyFile fixture = KvSegyFile::regular(1, 2, 1000);
    const QString path = m_dir.filePath(QStringLiteral("cut.sgy"));
    QVERIFY(fixture.write(path));
    const qint64 size = fixture.bytes().size();
    QCOMPARE(size % 4096, qint64(3888));
    KvShrunkFile file(path, size);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxSegy segy(&file);
    QCOMPARE(segy.totalTraces(), 2);
    // The cut comes after the reader has counted 2 traces, so reading trace 1 runs into bytes that
    // are gone.
    QVERIFY(QFile::resize(path, size - cutBytes));

    QVector<float> out;
    segy.getOneTrData(1, 1, out);
    QVector<float> expected = samplesOf(fixture.traces[1]);
    // Samples lost to the cut, capped at the trace's 1000; e.g. a 100-byte cut zeroes the last 25.
    const int lost = qMin(1000, cutBytes / 4);
    std::fill(expected.end() - lost, expected.end(), 0.0f);
    QCOMPARE(out, expected);
    QCOMPARE(segy.readFailed(), failed);
}

void TestOryxSegyTraces::tracesLongerThanTheFile()
{
    // The binary header promises 30000 samples a trace; the file holds two traces of 10.
    KvSegyFile fixture = KvSegyFile::regular(1, 2, 10);
    // Sets the two-byte binary header word at byte 3221, the SEG-Y samples-per-trace field, to
    // 30000.
    fixture.binaryWords.append({3221, 2, 30000});
    open(fixture);
    // Format 1 samples take 4 bytes, so one trace would need 240 + 120000 bytes, more than the
    // whole file, and no trace fits.
    QCOMPARE(m_segy->trBytes(), 240 + 4 * 30000);
    QCOMPARE(m_segy->totalTraces(), 0);
    const std::atomic<bool> stop{false};
    QVector<float> out{1};
    QVector<QVector<float>> many(1, QVector<float>{1});
    QCOMPARE(thrown([&] { m_segy->getOneTrData(0, 1, out); }), TraceError);
    QCOMPARE(thrown([&] { m_segy->getOneTrDataTG(0, 0, 10, 1, out); }), TraceError);
    QCOMPARE(thrown([&] { m_segy->getMultiTrData(0, 1, 1, many, stop); }), TraceError);
    QCOMPARE(thrown([&] { m_segy->getMultiTrDataTG(0, 1, 0, 10, 1, many, stop); }), TraceError);
    // The span form does not throw here; it returns without writing anything, as the checks below
    // show.
    m_segy->getMultiTrData(0, 1, 0, 10, 1, 1, many, stop);
    QCOMPARE(out, QVector<float>{1});
    QCOMPARE(many, QVector<QVector<float>>(1, QVector<float>{1}));
}

void TestOryxSegyTraces::timeGate()
{
    const KvSegyTrace &trace = m_fixture.traces[2];
    QVector<float> out;
    // Trace 2, from sample 3, 4 samples, scale 1: samples 3 to 6.
    m_segy->getOneTrDataTG(2, 3, 4, 1, out);
    QCOMPARE(out, samplesOf(trace, 3, 4));
    out.clear();
    // 10 samples from sample 7 are clipped to the one sample left, sample 7, which is then scaled
    // by 2.
    m_segy->getOneTrDataTG(2, 7, 10, 2, out);
    QCOMPARE(out, QVector<float>{2 * float(trace.samples[7])});
    // Sample 8 is one past the last of 8 samples, so the gate is refused.
    QCOMPARE(thrown([&] { m_segy->getOneTrDataTG(2, 8, 1, 1, out); }), SampleError);
    // The refused call leaves the one sample of the previous read in out.
    QCOMPARE(out.size(), 1);
}

void TestOryxSegyTraces::multiTraceWhole()
{
    const std::atomic<bool> stop{false};
    QVector<QVector<float>> out(5, QVector<float>(8, -1));
    // Five traces from trace 4 leave only traces 4 and 5; the reader logs how many remain and
    // still succeeds.
    QTest::ignoreMessage(QtDebugMsg, "Warning: there are 2 traces left to the end of file.");
    QVERIFY(m_segy->getMultiTrData(4, 5, 1, out, stop));
    QCOMPARE(out[0], samplesOf(m_fixture.traces[4]));
    QCOMPARE(out[1], samplesOf(m_fixture.traces[5]));
    // Rows past the traces that were read keep their -1 fill.
    for (int i = 2; i < 5; ++i)
        QCOMPARE(out[i], QVector<float>(8, -1));

    // The caller's vectors are grown where they are too small, never written past.
    QVector<QVector<float>> small;
    QVERIFY(m_segy->getMultiTrData(0, 2, 1, small, stop));
    QCOMPARE(small.size(), 2);
    QCOMPARE(small[1], samplesOf(m_fixture.traces[1]));

    QCOMPARE(thrown([&] { m_segy->getMultiTrData(6, 1, 1, out, stop); }), TraceError);
}

void TestOryxSegyTraces::multiTraceTimeGate()
{
    const std::atomic<bool> stop{false};
    QVector<QVector<float>> out(3, QVector<float>(2, -1));
    // Traces 4 to 6 from sample 6, 5 samples, scale 10: only samples 6 and 7 exist, and there is
    // no trace 6, so out[2] is not written.
    QVERIFY(m_segy->getMultiTrDataTG(4, 3, 6, 5, 10, out, stop));
    QCOMPARE(out[0], (QVector<float>{10 * float(m_fixture.traces[4].samples[6]),
                                     10 * float(m_fixture.traces[4].samples[7])}));
    QCOMPARE(out[1][1], 10 * float(m_fixture.traces[5].samples[7]));
    QCOMPARE(out[2], QVector<float>(2, -1));
    QCOMPARE(thrown([&] { m_segy->getMultiTrDataTG(6, 1, 0, 1, 1, out, stop); }), TraceError);
    QCOMPARE(thrown([&] { m_segy->getMultiTrDataTG(0, 1, 8, 1, 1, out, stop); }), SampleError);
}

void TestOryxSegyTraces::multiTraceSpanAndStep()
{
    const std::atomic<bool> stop{false};
    QVector<QVector<float>> out(2, QVector<float>{-1});
    // Traces 4 and 5, samples 1 to 6 with step 2 and scale 1: samples 1, 3 and 5 are appended
    // after each row's -1.
    m_segy->getMultiTrData(4, 2, 1, 6, 2, 1, out, stop);
    const QVector<double> &four = m_fixture.traces[4].samples;
    const QVector<float> expected{-1, float(four[1]), float(four[3]), float(four[5])};
    QCOMPARE(out[0], expected);
    // Row 1 holds trace 5's three samples after its own -1.
    QCOMPARE(out[1].size(), 4);

    // A span beyond the samples of the last trace stops at the trace's end.
    out = QVector<QVector<float>>(1);
    // From sample 6, a span of 1000 keeps only samples 6 and 7 of trace 5.
    m_segy->getMultiTrData(5, 1, 6, 1000, 1, 1, out, stop);
    QCOMPARE(out[0], samplesOf(m_fixture.traces[5], 6, 2));

    // Runs that reach into the partial trace, or past the file, leave out as it was.
    out = QVector<QVector<float>>(2);
    // Traces 5 and 6 reach into the partial trace, so nothing is written, not even trace 5.
    m_segy->getMultiTrData(5, 2, 0, 8, 1, 1, out, stop);
    m_segy->getMultiTrData(100, 1, 0, 8, 1, 1, out, stop);
    // A step of 0 is also refused without writing.
    m_segy->getMultiTrData(0, 1, 0, 8, 0, 1, out, stop);
    QCOMPARE(out, QVector<QVector<float>>(2));
}

void TestOryxSegyTraces::stopFlag()
{
    const std::atomic<bool> stop{true};
    QVector<QVector<float>> out(2, QVector<float>(8, -1));
    // A raised flag makes each multi-trace call return false before writing into out.
    QVERIFY(!m_segy->getMultiTrData(0, 2, 1, out, stop));
    QVERIFY(!m_segy->getMultiTrDataTG(0, 2, 0, 8, 1, out, stop));
    m_segy->getMultiTrData(0, 2, 0, 8, 1, 1, out, stop);
    QCOMPARE(out, QVector<QVector<float>>(2, QVector<float>(8, -1)));

    QVector<char *> blocks;
    // The header-block call allocates nothing when the flag is raised.
    QVERIFY(!m_segy->getMultiTrHdrBlocks(0, 3, 240, blocks, stop));
    QVERIFY(blocks.isEmpty());
}

void TestOryxSegyTraces::unreadableFormats_data()
{
    QTest::addColumn<int>("format");
    // Codes the sample readers refuse; all but 13 still give the reader a sample size, so it can
    // count traces.
    QTest::newRow("int32") << 2;
    QTest::newRow("fixed point") << 4;
    QTest::newRow("IEEE double, sized only") << 6;
    QTest::newRow("int24, sized only") << 7;
    QTest::newRow("unknown 13") << 13;
}

void TestOryxSegyTraces::unreadableFormats()
{
    QFETCH(int, format);
    KvSegyFile fixture = KvSegyFile::regular(format, 3, 8);
    fixture.traces[1].ffid(4242);
    open(fixture);
    const std::atomic<bool> stop{false};
    QVector<float> out;
    QVector<QVector<float>> many(3, QVector<float>(8));
    QCOMPARE(thrown([&] { m_segy->getOneTrData(0, 1, out); }), FormatError);
    QCOMPARE(thrown([&] { m_segy->getOneTrDataTG(0, 0, 1, 1, out); }), FormatError);
    QCOMPARE(thrown([&] { m_segy->getMultiTrData(0, 1, 1, many, stop); }), FormatError);
    QCOMPARE(thrown([&] { m_segy->getMultiTrDataTG(0, 1, 0, 1, 1, many, stop); }), FormatError);

    // Blocks and header words do not depend on the sample format.
    const int traces = format == 13 ? 0 : 3;
    QCOMPARE(m_segy->totalTraces(), traces);
    if (traces == 0)
        return;
    // getOneTrBlock fills trBytes bytes of the caller's buffer.
    QByteArray block(m_segy->trBytes(), '\0');
    m_segy->getOneTrBlock(1, block.data());
    QCOMPARE(block, fixture.traceBytes(fixture.traces[1]));
    QCOMPARE(m_segy->getTrHeaderPars(1).ffid, 4242);
}

void TestOryxSegyTraces::rawBlocks()
{
    const int trBytes = m_segy->trBytes();
    // 240 header bytes plus 8 two-byte samples.
    QCOMPARE(trBytes, 256);
    QByteArray one(trBytes, '\0');
    m_segy->getOneTrBlock(3, one.data());
    QCOMPARE(one, m_fixture.traceBytes(m_fixture.traces[3]));

    QByteArray run(3 * trBytes, '\0');
    m_segy->getMultiTrBlock(2, 3, run.data());
    // Trace n starts at 3600 + n × 256, after the 3600 bytes of file headers.
    QCOMPARE(run, m_fixture.bytes().mid(3600 + 2 * trBytes, 3 * trBytes));

    QByteArray header(240, '\0');
    m_segy->getOneTrHdrBlock(5, 240, header.data());
    QCOMPARE(header, m_fixture.traceBytes(m_fixture.traces[5]).left(240));
    QByteArray trimmed(100, '\0');
    // The trimmed read returns only the first 100 bytes of the trace.
    m_segy->getOneTrBlockTrim(5, 100, trimmed.data());
    QCOMPARE(trimmed, header.left(100));

    // A short read at the end keeps what the buffer held beyond the file.
    QByteArray tail(trBytes, '\x5a');
    // Trace 6 has only 250 bytes; they are copied and the rest of the buffer keeps its 0x5a fill.
    m_segy->getOneTrBlock(6, tail.data());
    QCOMPARE(tail.left(250), m_fixture.bytes().mid(3600 + 6 * trBytes));
    QCOMPARE(tail.mid(250), QByteArray(trBytes - 250, '\x5a'));

    // Writing a block replaces the trace's bytes and nothing else.
    QByteArray replacement(trBytes, '\x11');
    m_segy->putOneTrBlock(1, trBytes, replacement.data());
    // Flushed so that the separate QFile below sees the written bytes.
    m_file.flush();
    QByteArray expected = m_fixture.bytes();
    // Only trace 1's 256 bytes, at offset 3600 + 256, differ from the fixture.
    expected.replace(3600 + trBytes, trBytes, replacement);
    QFile check(m_file.fileName());
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), expected);
}

void TestOryxSegyTraces::headerBlocks()
{
    const std::atomic<bool> stop{false};
    QVector<char *> blocks;
    // Headers of traces 4, 5 and 6, 240 bytes each; the partial trace 6 has enough bytes for a
    // header, so all 3 are returned.
    QVERIFY(m_segy->getMultiTrHdrBlocks(4, 3, 240, blocks, stop));
    QCOMPARE(blocks.size(), 3);
    QCOMPARE(QByteArray(blocks[0], 240), m_fixture.traceBytes(m_fixture.traces[4]).left(240));
    // The big-endian words at bytes 8 and 12 of trace 5's header, the SEG-Y FFID and channel
    // fields, must read 1 and 6.
    QCOMPARE(KvBigEndian::get(QByteArray(blocks[1], 240), 8, 4), quint64(1));
    QCOMPARE(KvBigEndian::get(QByteArray(blocks[1], 240), 12, 4), quint64(6));
    // The partial trace has 250 bytes: its header reads whole.
    QCOMPARE(QByteArray(blocks[2], 240), m_fixture.traceBytes(m_fixture.traces[5]).left(240));
    // The reader allocated each block with new[]; the caller owns and frees them.
    for (char *block : blocks)
        delete[] block;
}

KV_TEST_MAIN(TestOryxSegyTraces)
#include "TestOryxSegyTraces.moc"
