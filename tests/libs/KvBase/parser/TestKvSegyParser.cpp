/*
 * Tests KvSegyParser on SEG-Y files that each test builds in memory, writes into a temporary
 * directory and opens by path. The files come from three sources: KvSegyFile, the local
 * countingFile helper (whose samples encode their own trace and sample index), or handWritten,
 * which places binary-header words at exact 1-based positions. The tests check the layout the
 * parser derives from the binary header, trace identities, time windows in milliseconds, and
 * float, windowed and raw byte blocks. They also check how failed reads leave caller buffers. One
 * data-driven test opens each file with OryxSegy and OryxSampleCodec as well, comparing the two
 * readers' layouts, messages and decoded samples.
 */
#include "KvSegyFile.h"
#include "KvSegyParser.h"
#include "OryxSampleCodec.h"
#include "OryxSegy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "KvTestRegistry.h"

// Qt Test runs the private slots as test functions; a slot with a _data partner runs once per row
// added there and reads that row through QFETCH, using the column names and types given.
class TestKvSegyParser : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void badFilesGiveNoTraces_data();
    void badFilesGiveNoTraces();
    void identityOfATrace();
    void identityRuns();
    void windows_data();
    void windows();
    void samplesAgreeWithTheFileFormatLibrary_data();
    void samplesAgreeWithTheFileFormatLibrary();
    void traceBeyondTheFileGivesZeros();
    void floatBlocks();
    void windowedBlocks();
    void windowedBlocksWriteOverTheirRows();
    void windowedBlocksGiveTheIdentities();
    void windowedBlocksDecodeIbmWordsExactly_data();
    void windowedBlocksDecodeIbmWordsExactly();
    void windowedBlocksDecodeInt16WordsExactly();
    void byteBlocksHoldTheStoredSamples();
    void fileNameChangeOpensTheNewFile();
    void readersAgreeOnDeclaredLayouts_data();
    void readersAgreeOnDeclaredLayouts();

private:
    // Both overloads write into m_dir and return the path, or an empty string when the file cannot
    // be opened or fully written. The default name is overwritten by each call, so tests that need
    // two files at once pass distinct names.
    QString write(const KvSegyFile &file, const QString &name = QStringLiteral("a.sgy"));
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("a.sgy"));

    // Holds every written file; QTemporaryDir removes the directory and its contents when the test
    // object is destroyed.
    QTemporaryDir m_dir;
};

namespace {

// A file of code 3 whose sample j of trace i is 100 * i + j (exact in int16 for what is used).
KvSegyFile countingFile(int traces, int samples, int interval)
{
    KvSegyFile file;
    file.format = 3;
    file.interval = interval;
    for (int i = 0; i < traces; ++i) {
        KvSegyTrace trace;
        // FFIDs advance every four traces and channels cycle 1 to 4: trace 5 gets FFID 11 and
        // channel 2.
        trace.ffid(10 + i / 4).channel(1 + i % 4);
        for (int j = 0; j < samples; ++j)
            trace.samples.append(qMin(100 * i + j, 32000));
        file.traces.append(trace);
    }
    return file;
}

// Builds count values from, from + step, and so on; sequence(-200, 3, -1) gives -200, -201, -202,
// the form used for traces read with polarity -1.
QVector<double> sequence(int from, int count, int step = 1)
{
    QVector<double> values;
    for (int k = 0; k < count; ++k)
        values.append(from + k * step);
    return values;
}

} // namespace

QString TestKvSegyParser::write(const KvSegyFile &file, const QString &name)
{
    // Serializes through KvSegyFile::bytes, so tests can both write a file and inspect its bytes.
    return write(file.bytes(), name);
}

QString TestKvSegyParser::write(const QByteArray &bytes, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile out(path);
    // An empty returned path makes the parser open nothing, so a failed write shows up as zero
    // traces in the comparisons that follow.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestKvSegyParser::layout_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("partial");
    QTest::addColumn<int>("bytesPerTrace");
    QTest::addColumn<int>("total");
    // Bytes per trace are the 240 header bytes plus 1000 samples at the code's width: 4 for codes
    // 1 and 5 gives 4240, 2 for code 3 gives 2240, and 1 for code 8 gives 1240. Trailing partial
    // bytes add no trace, even 4239 of 4240.
    QTest::newRow("IBM") << 1 << 10 << 0 << 4240 << 10;
    QTest::newRow("IBM, 100 bytes of an 11th trace") << 1 << 10 << 100 << 4240 << 10;
    QTest::newRow("int16") << 3 << 7 << 0 << 2240 << 7;
    QTest::newRow("IEEE") << 5 << 3 << 4239 << 4240 << 3;
    QTest::newRow("int8") << 8 << 5 << 1239 << 1240 << 5;
}

void TestKvSegyParser::layout()
{
    QFETCH(int, format);
    QFETCH(int, traces);
    QFETCH(int, partial);
    QFETCH(int, bytesPerTrace);
    QFETCH(int, total);
    // The third argument is the samples per trace, which traceLength reads back as 1000; the
    // interval is set afterwards to 2000 us.
    KvSegyFile file = KvSegyFile::regular(format, traces, 1000);
    file.interval = 2000;
    file.partialTraceBytes = partial;
    const KvSegyParser parser(write(file));
    QCOMPARE(parser.formatCode(), short(format));
    QCOMPARE(parser.sampleRate(), short(2000));
    QCOMPARE(parser.traceLength(), short(1000));
    QCOMPARE(parser.bytesPerTrace(), short(bytesPerTrace));
    QCOMPARE(parser.totalTraces(), total);
    KvTraceIdHeader id;
    // The last index reads and the next one fails, so totalTraces is the bound getTraceHeader
    // keeps.
    QVERIFY(parser.getTraceHeader(total - 1, id));
    QVERIFY(!parser.getTraceHeader(total, id));
}

void TestKvSegyParser::badFilesGiveNoTraces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("bytesPerTrace");
    // Three IBM traces of 10 samples, 280 bytes each, which the rows below cut or alter.
    const QByteArray good = KvSegyFile::regular(1, 3, 10).bytes();
    // Below the 3600 bytes of textual and binary headers nothing is read, so format, samples and
    // bytes per trace all stay 0.
    QTest::newRow("empty") << QByteArray() << 0 << 0 << 0;
    QTest::newRow("3599 bytes") << good.left(3599) << 0 << 0 << 0;
    // Headers alone give a full layout but no trace, and so does a file one byte short of its
    // first whole trace.
    QTest::newRow("headers only") << good.left(3600) << 1 << 10 << 280;
    QTest::newRow("part of one trace") << good.left(3600 + 279) << 1 << 10 << 280;
    KvSegyFile zero = KvSegyFile::regular(1, 3, 10);
    zero.samplesPerTrace = 0;
    QTest::newRow("0 samples per trace") << zero.bytes() << 1 << 0 << 0;
    QByteArray negative = good;
    // Overwrites the 16-bit samples-per-trace word (1-based bytes 3221-3222) with 0xfffb, which
    // reads as signed -5; no trace size follows from it, so bytesPerTrace is 0.
    negative[3220] = char(0xff);
    negative[3221] = char(0xfb);
    QTest::newRow("-5 samples per trace") << negative << 1 << -5 << 0;
    // 240 + 4 * 8200 bytes does not fit the 16-bit trace length.
    KvSegyFile longTraces = KvSegyFile::regular(1, 2, 8200);
    QTest::newRow("traces over 32767 bytes") << longTraces.bytes() << 1 << 8200 << 0;
}

void TestKvSegyParser::badFilesGiveNoTraces()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    QFETCH(int, samples);
    QFETCH(int, bytesPerTrace);
    const KvSegyParser parser(write(bytes));
    QCOMPARE(parser.totalTraces(), 0);
    QCOMPARE(parser.bytesPerTrace(), short(bytesPerTrace));
    QCOMPARE(parser.formatCode(), short(format));
    QCOMPARE(parser.traceLength(), short(samples));
    KvTraceIdHeader id;
    // A marker value: a failed getTraceHeader must leave its output as given.
    id.ffid = 77;
    QVERIFY(!parser.getTraceHeader(0, id));
    QCOMPARE(id.ffid, 77);
    QVector<KvTraceIdHeader> ids;
    // A count of -1 asks for every trace. The call reports whether a layout was read, which is
    // true even with no traces, and ids ends empty in both cases.
    QCOMPARE(parser.getTraceHeaders(ids, 0, -1), format != 0);
    QVERIFY(ids.isEmpty());
    // Pre-filled buffers show that failed block reads, float or raw, leave the caller's data
    // unchanged.
    QVector<float> block(4, 5.0f);
    QVERIFY(!parser.getTraceBlock(block, 0, 1, 1));
    QVERIFY(!parser.getTraceBlock(block, QVector<int>{0}, 1));
    QCOMPARE(block, QVector<float>(4, 5.0f));
    QByteArray raw("xyz");
    QVERIFY(!parser.getTraceBlock(raw, 0, 1));
    QCOMPARE(raw, QByteArray("xyz"));
    // With no trace readable, traceAt may return nothing or zeros, but no other values.
    const QVector<double> values = parser.traceAt(0, QVector2D(0, 0), 1);
    QVERIFY(values.isEmpty() || values == QVector<double>(values.size(), 0.0));
    // A path with no file behaves like an empty file: no traces and an empty trace.
    const KvSegyParser missing(m_dir.filePath(QStringLiteral("missing.sgy")));
    QCOMPARE(missing.totalTraces(), 0);
    QVERIFY(missing.traceAt(0, QVector2D(0, 0), 1).isEmpty());
}

void TestKvSegyParser::identityOfATrace()
{
    KvSegyFile file;
    file.format = 5;
    // A first trace is added so that the trace checked at index 1 does not sit at the start of the
    // trace area.
    file.traces.append(KvSegyTrace().ffid(1).withSamples({0, 0}));
    file.traces.append(KvSegyTrace()
                           .ffid(1001)
                           .channel(-1)
                           .offset(-250)
                           .elevations(120, 121, 3)
                           .scalar(-100)
                           .source(123456, 654321)
                           .group(-7, 8)
                           .sourceLineStation(12, 345)
                           .groupLineStation(13, 346)
                           .withSamples({0, 0}));
    KvSegyParser parser(write(file));
    KvTraceHeaderDefine define;
    define.scalar_coord_enabled = true;
    // Coordinate scaling is switched on here, yet the expected coordinates below are the stored
    // ones.
    parser.setTraceHeaderDefine(define);
    QCOMPARE(parser.traceHeaderDefine(), define);
    KvTraceIdHeader id;
    QVERIFY(parser.getTraceHeader(1, id));
    KvTraceIdHeader expected;
    expected.ffid = 1001;
    expected.channel_no = -1;
    expected.offset = -250;
    expected.group_elev = 120;
    expected.source_elev = 121;
    expected.source_depth = 3;
    // Coordinates as stored: the scalar is the caller's to apply.
    expected.source_x = 123456;
    expected.source_y = 654321;
    expected.group_x = -7;
    expected.group_y = 8;
    expected.source_line = 12;
    expected.source_stat = 345;
    expected.group_line = 13;
    expected.group_stat = 346;
    expected.coor_scalar = -100;
    // trace_no counts from 1, so index 1 is trace 2.
    expected.trace_no = 2;
    QCOMPARE(id, expected);

    // With the source line read from offset 0, the group line from 300 and the FFID from 238, the
    // parser gives the values checked below; source_stat, whose position is left alone, still
    // reads 345.
    define.pos[KvTraceHeaderDefine::SourceLine] = 0;
    define.pos[KvTraceHeaderDefine::GroupLine] = 300;
    define.pos[KvTraceHeaderDefine::Ffid] = 238;
    parser.setTraceHeaderDefine(define);
    QVERIFY(parser.getTraceHeader(1, id));
    QCOMPARE(id.source_line, 1);
    QCOMPARE(id.source_stat, 345);
    QCOMPARE(id.ffid, 0);
    QCOMPARE(id.group_line, 1);
    QCOMPARE(id.group_stat, 46);
}

void TestKvSegyParser::identityRuns()
{
    // More traces than one mapped chunk holds.
    KvSegyFile file;
    // Format 8 with one sample makes each trace 241 bytes, so 10300 traces stay small on disk.
    file.format = 8;
    for (int i = 0; i < 10300; ++i)
        file.traces.append(KvSegyTrace().ffid(i / 7).channel(-i).withSamples({1}));
    const KvSegyParser parser(write(file));
    QCOMPARE(parser.totalTraces(), 10300);

    QVector<KvTraceIdHeader> ids;
    QVERIFY(parser.getTraceHeaders(ids, 0, -1));
    QCOMPARE(ids.size(), 10300);
    for (int i = 0; i < ids.size(); ++i) {
        // For every trace, including those past the first mapped chunk, the FFID must be i / 7,
        // the channel -i, and the 1-based trace number i + 1.
        if (ids[i].ffid != i / 7 || ids[i].channel_no != -i || ids[i].trace_no != i + 1)
            QFAIL(qPrintable(QStringLiteral("identity %1").arg(i)));
    }
    // A run that reaches past the end is clipped: starting at 10298 with count 5 returns only
    // traces 10298 and 10299, the last numbered 10300.
    QVERIFY(parser.getTraceHeaders(ids, 10298, 5));
    QCOMPARE(ids.size(), 2);
    QCOMPARE(ids[1].trace_no, 10300);
    // Starting exactly at totalTraces succeeds with nothing read. Starting beyond it, or below 0,
    // fails, and that failure still empties ids, which is pre-sized to 3 here.
    QVERIFY(parser.getTraceHeaders(ids, 10300, 5));
    QVERIFY(ids.isEmpty());
    ids.resize(3);
    QVERIFY(!parser.getTraceHeaders(ids, 10301, 1));
    QVERIFY(ids.isEmpty());
    QVERIFY(!parser.getTraceHeaders(ids, -1, 1));
    // A count of 0 succeeds and gives an empty vector.
    QVERIFY(parser.getTraceHeaders(ids, 5, 0));
    QVERIFY(ids.isEmpty());
}

void TestKvSegyParser::windows_data()
{
    // Each window holds start and end times in milliseconds, and first and count are the sample
    // indices expected. At 2000 us, 100 ms is sample 50 and 200 ms is sample 100, so 51 samples.
    // An end of 0 runs to the last sample: 10 ms at 500 us gives samples 20 to 1000, 981 in all.
    QTest::addColumn<int>("interval");
    QTest::addColumn<QVector2D>("window");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    // 1001 samples a trace.
    QTest::newRow("2000 us, whole trace") << 2000 << QVector2D(0, 0) << 0 << 1001;
    QTest::newRow("2000 us, 100-200 ms") << 2000 << QVector2D(100, 200) << 50 << 51;
    QTest::newRow("1000 us, 100-200 ms") << 1000 << QVector2D(100, 200) << 100 << 101;
    QTest::newRow("500 us, 100-200 ms") << 500 << QVector2D(100, 200) << 200 << 201;
    QTest::newRow("250 us, 100-200 ms") << 250 << QVector2D(100, 200) << 400 << 401;
    QTest::newRow("250 us, 0.25-0.75 ms") << 250 << QVector2D(0.25f, 0.75f) << 1 << 3;
    // At 500 us, 0.1 ms is 0.2 of a sample and lands on sample 0, while 1.0 ms lands on sample 2,
    // giving 3 samples.
    QTest::newRow("500 us, 0.1 ms is sample 0") << 500 << QVector2D(0.1f, 1.0f) << 0 << 3;
    QTest::newRow("1500 us, 3-9 ms") << 1500 << QVector2D(3, 9) << 2 << 5;
    QTest::newRow("500 us, from 10 ms on") << 500 << QVector2D(10, 0) << 20 << 981;
    // Ends past the trace are cut to sample 1000, and starts before 0 are raised to 0. Windows
    // with no samples in range expect none; first is left 0 there, since it is unused when count
    // is 0.
    QTest::newRow("end beyond the trace") << 1000 << QVector2D(990, 5000) << 990 << 11;
    QTest::newRow("starts at the last sample") << 1000 << QVector2D(1000, 0) << 0 << 0;
    QTest::newRow("starts beyond") << 1000 << QVector2D(2000, 3000) << 0 << 0;
    QTest::newRow("ends before it starts") << 1000 << QVector2D(20, 10) << 0 << 0;
    QTest::newRow("starts before 0") << 1000 << QVector2D(-5, 3) << 0 << 4;
    // An interval of 0 is treated as 1 ms a sample, so 4-6 ms covers samples 4 to 6.
    QTest::newRow("interval 0 counts 1 ms") << 0 << QVector2D(4, 6) << 4 << 3;
}

void TestKvSegyParser::windows()
{
    QFETCH(int, interval);
    QFETCH(QVector2D, window);
    QFETCH(int, first);
    QFETCH(int, count);
    const KvSegyParser parser(write(countingFile(3, 1001, interval)));
    QCOMPARE(parser.sampleRate(), short(interval));
    // Trace 2 of the counting file holds 200 + j, so a window starting at first gives 200 + first
    // onward, and polarity -1 negates each value.
    QCOMPARE(parser.traceAt(2, window, 1), sequence(200 + first, count));
    QCOMPARE(parser.traceAt(2, window, -1), sequence(-200 - first, count, -1));
}

void TestKvSegyParser::samplesAgreeWithTheFileFormatLibrary_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QVector<double>>("samples");
    // The values cover zero, both signs, fractions, and large and small magnitudes. The IBM and
    // IEEE rows share one list, and the integer lists stay inside the int8 range and, with the
    // extremes added, the int16 range.
    const QVector<double> floats{0.0, 1.0, -1.0, 100.0, 0.15625, -118.0, 3.3e7, -2.5e-6, 1e30};
    const QVector<double> ints{0, 1, -1, 127, -128, 55, -2};
    QTest::newRow("1 IBM") << 1 << floats;
    QTest::newRow("5 IEEE") << 5 << floats;
    QTest::newRow("3 int16") << 3 << (ints + QVector<double>{32767, -32768, 1000});
    QTest::newRow("8 int8") << 8 << ints;
}

void TestKvSegyParser::samplesAgreeWithTheFileFormatLibrary()
{
    QFETCH(int, format);
    QFETCH(QVector<double>, samples);
    KvSegyFile file;
    file.format = format;
    file.traces.append(KvSegyTrace().withSamples(samples));
    const QByteArray bytes = file.bytes();
    const KvSegyParser parser(write(bytes));
    const int n = samples.size();
    QCOMPARE(int(parser.traceLength()), n);

    QVector<float> reference(n);
    // 3840 is the 3600 header bytes plus the first trace's 240-byte header, where the first sample
    // starts. The library's decode is the reference that both parser reads must match exactly.
    OryxSampleCodec::decode(bytes.constData() + 3840, format, reference.data(), n);
    const QVector<double> values = parser.traceAt(0, QVector2D(0, 0), 1);
    QCOMPARE(values.size(), n);
    for (int j = 0; j < n; ++j)
        QCOMPARE(values[j], double(reference[j]));
    QVector<float> block;
    QVERIFY(parser.getTraceBlock(block, 0, 1, 1));
    QCOMPARE(block, reference);
}

void TestKvSegyParser::traceBeyondTheFileGivesZeros()
{
    const KvSegyParser parser(write(countingFile(3, 1001, 1000)));
    // Traces outside the file give zeros the size of the window: 100-200 ms at 1000 us is 101
    // samples, and the whole trace is 1001.
    QCOMPARE(parser.traceAt(3, QVector2D(100, 200), 1), QVector<double>(101, 0.0));
    QCOMPARE(parser.traceAt(-1, QVector2D(0, 0), 1), QVector<double>(1001, 0.0));
}

void TestKvSegyParser::floatBlocks()
{
    const int ns = 20;
    const KvSegyParser parser(write(countingFile(6, ns, 1000)));
    auto trace = [&](int i) {
        QVector<float> values;
        for (double v : sequence(100 * i, ns))
            values.append(float(v));
        return values;
    };
    // Marks trace slots that a failed read must not write.
    const QVector<float> untouched(ns, 7.0f);

    QVector<float> block;
    // The list form reads traces in the order listed and resizes an empty block to ns floats per
    // trace; polarity -1 negates.
    QVERIFY(parser.getTraceBlock(block, QVector<int>{4, 1}, -1));
    QCOMPARE(block.size(), 2 * ns);
    QVector<float> negated = trace(4) + trace(1);
    for (float &v : negated)
        v = -v;
    QCOMPARE(block, negated);

    block.fill(7.0f, 3 * ns);
    // Index 6 is past the last of the 6 traces, so the call fails, yet it still fills the traces
    // it can read and leaves the missing slot as it was.
    QVERIFY(!parser.getTraceBlock(block, QVector<int>{5, 6, 0}, 1));
    QCOMPARE(block, trace(5) + untouched + trace(0));

    block.clear();
    QVERIFY(parser.getTraceBlock(block, 2, 3, 1));
    QCOMPARE(block, trace(2) + trace(3) + trace(4));

    block.fill(7.0f, 3 * ns);
    // A run of 3 starting at trace 5 finds only trace 5, so the call fails and the two missing
    // slots keep their 7.0 values.
    QVERIFY(!parser.getTraceBlock(block, 5, 3, 1));
    QCOMPARE(block, trace(5) + untouched + untouched);

    // A run of 0 traces and an empty list both succeed.
    QVERIFY(parser.getTraceBlock(block, 2, 0, 1));
    QVERIFY(parser.getTraceBlock(block, QVector<int>(), 1));
}

void TestKvSegyParser::windowedBlocks()
{
    // At 500 us, 100-200 ms is samples 200 to 400, 201 values, so trace i gives 100 * i + 200
    // onward.
    const KvSegyParser parser(write(countingFile(6, 1001, 500)));
    const QVector2D window(100, 200);
    // Nine stale rows: the block is resized to the number of traces asked for.
    QVector<QVector<double>> block(9, QVector<double>{1.0});
    // Trace 9 does not exist, so its row is zeros and the call fails while the other traces are
    // still read.
    QVERIFY(!parser.getTraceBlock(block, QVector<int>{3, 9, 0}, window, 1));
    QCOMPARE(block.size(), 3);
    QCOMPARE(block[0], sequence(500, 201));
    QCOMPARE(block[1], QVector<double>(201, 0.0));
    QCOMPARE(block[2], sequence(200, 201));

    QVERIFY(parser.getTraceBlock(block, 1, 2, window, -1));
    QCOMPARE(block.size(), 2);
    QCOMPARE(block[0], sequence(-300, 201, -1));
    QCOMPARE(block[1], sequence(-400, 201, -1));

    // Trace 6 does not exist, so the second row is zeros.
    QVERIFY(!parser.getTraceBlock(block, 5, 2, window, 1));
    QCOMPARE(block.size(), 2);
    QCOMPARE(block[1], QVector<double>(201, 0.0));

    // A window without samples: no vectors in the list form, empty entries in the run form.
    QVERIFY(parser.getTraceBlock(block, QVector<int>{1}, QVector2D(900, 0), 1));
    QVERIFY(block.isEmpty());
    QVERIFY(parser.getTraceBlock(block, 0, 2, QVector2D(900, 0), 1));
    QCOMPARE(block, QVector<QVector<double>>(2));
}

void TestKvSegyParser::windowedBlocksGiveTheIdentities()
{
    // Runs of consecutive traces, read in one piece each, a trace beyond the file and one
    // listed twice: each identity as read alone.
    const KvSegyParser parser(write(countingFile(6, 11, 1000)));
    // Traces 3, 4 and 5 form a consecutive run, 9 is beyond the 6 traces, and 1 is listed twice.
    // The ids vector starts at size 2 and must end with one entry per listed trace.
    const QVector<int> list{3, 4, 5, 9, 0, 1, 1};
    // At 1000 us the first window is samples 2 to 5; the second starts at sample 900 of 11, so it
    // holds no samples.
    for (const QVector2D &window : {QVector2D(2, 5), QVector2D(900, 0)}) {
        QVector<QVector<double>> block;
        QVector<KvTraceIdHeader> ids(2);
        // Only the window with samples fails on the missing trace 9; with no samples to read, the
        // call succeeds.
        QCOMPARE(parser.getTraceBlock(block, list, window, 1, &ids), window.x() > 10);
        QCOMPARE(ids.size(), list.size());
        for (int k = 0; k < list.size(); ++k) {
            KvTraceIdHeader alone;
            parser.getTraceHeader(list.at(k), alone);
            QCOMPARE(ids.at(k), alone);
        }
        // Trace 4 has FFID 10 + 4 / 4 = 11 and channel 1 + 4 % 4 = 1, and the missing trace 9 gets
        // a default identity.
        QCOMPARE(ids.at(1).ffid, 11);
        QCOMPARE(ids.at(1).channel_no, 1);
        QCOMPARE(ids.at(3), KvTraceIdHeader());
        // block.at(2) is trace 5, samples 2 to 5, which hold 502 to 505.
        if (window.x() < 10)
            QCOMPARE(block.at(2), sequence(502, 4));
    }
}

void TestKvSegyParser::windowedBlocksWriteOverTheirRows()
{
    const KvSegyParser parser(write(countingFile(6, 1001, 500)));
    const QVector2D window(100, 200);
    QVector<QVector<double>> block;
    QVERIFY(parser.getTraceBlock(block, QVector<int>{0, 1}, window, 1));
    // The row buffers are recorded so the test can check that later calls write into them in place
    // rather than allocating new rows.
    const double *rows[] = {block[0].constData(), block[1].constData()};

    // The rows of the last call hold a trace each; what is not read again must not keep it.
    QVERIFY(!parser.getTraceBlock(block, QVector<int>{2, 9}, window, 1));
    // Trace 2 fills row 0 from 400 onward, and row 1, which held trace 1 before, becomes zeros for
    // the missing trace 9.
    QCOMPARE(block[0], sequence(400, 201));
    QCOMPARE(block[1], QVector<double>(201, 0.0));
    QCOMPARE(block[0].constData(), rows[0]);
    QCOMPARE(block[1].constData(), rows[1]);

    // Trace 5 negated starts at -(500 + 200) = -700; trace 6 is missing, so row 1 is zeroed.
    QVERIFY(!parser.getTraceBlock(block, 5, 2, window, -1));
    QCOMPARE(block[0], sequence(-700, 201, -1));
    QCOMPARE(block[1], QVector<double>(201, 0.0));
    QCOMPARE(block[0].constData(), rows[0]);

    // Longer and shorter rows are cut or grown to the window; a row shared with the caller
    // is left as it was.
    QVector<QVector<double>> longer{QVector<double>(1001, 5.0), QVector<double>{5.0}};
    // kept shares longer[0]'s data through Qt's implicit sharing, so writing that row must detach
    // it and leave kept at 1001 fives.
    const QVector<double> kept = longer[0];
    QVERIFY(parser.getTraceBlock(longer, QVector<int>{1, 3}, window, 1));
    QCOMPARE(longer[0], sequence(300, 201));
    QCOMPARE(longer[1], sequence(500, 201));
    QCOMPARE(kept, QVector<double>(1001, 5.0));
}

void TestKvSegyParser::byteBlocksHoldTheStoredSamples()
{
    // Eight IBM traces of 50 samples, 440 bytes each.
    const KvSegyFile file = KvSegyFile::regular(1, 8, 50);
    const QByteArray bytes = file.bytes();
    const KvSegyParser parser(write(bytes));
    const int traceBytes = 240 + 4 * 50;
    // A trace's stored sample bytes lie past the 3600 header bytes, i whole traces and the trace's
    // own 240-byte header.
    auto samplesOf = [&](int i) { return bytes.mid(3600 + traceBytes * i + 240, 4 * 50); };

    QByteArray block;
    // Raw blocks hold the sample bytes exactly as stored, headers excluded, in run order or list
    // order.
    QVERIFY(parser.getTraceBlock(block, 4, 2));
    QCOMPARE(block, samplesOf(4) + samplesOf(5));
    block.clear();
    QVERIFY(parser.getTraceBlock(block, QVector<int>{5, 4}));
    QCOMPARE(block, samplesOf(5) + samplesOf(4));

    block = QByteArray(400, 'x');
    // Trace 8 does not exist, so the first 200 bytes take trace 7, the rest keep their 'x' bytes,
    // and the call fails.
    QVERIFY(!parser.getTraceBlock(block, 7, 2));
    QCOMPARE(block, samplesOf(7) + QByteArray(200, 'x'));
}

void TestKvSegyParser::fileNameChangeOpensTheNewFile()
{
    const QString first = write(countingFile(3, 10, 1000), QStringLiteral("first.sgy"));
    const QString second = write(countingFile(5, 10, 250), QStringLiteral("second.sgy"));
    // setFileName rereads the layout each time: 3 traces, then 5; a missing file clears traces and
    // sample rate to 0; and the first file opens again.
    KvSegyParser parser(first);
    QCOMPARE(parser.totalTraces(), 3);
    parser.setFileName(second);
    QCOMPARE(parser.totalTraces(), 5);
    QCOMPARE(parser.sampleRate(), short(250));
    parser.setFileName(m_dir.filePath(QStringLiteral("none.sgy")));
    QCOMPARE(parser.totalTraces(), 0);
    QCOMPARE(parser.sampleRate(), short(0));
    parser.setFileName(first);
    QCOMPARE(parser.totalTraces(), 3);
}

namespace {

// Binary-header bytes at their 1-based file positions (3201-3600), written as hex.
using Words = QVector<QPair<int, QByteArray>>;

// 4 IBM samples a trace at 1 ms, then the words given.
Words ibmWords(const Words &more = {})
{
    // At 1-based positions, 3217 holds the interval, 3221 the samples per trace and 3225 the
    // format code. Words passed in more come after these, so a later word at the same position
    // replaces an earlier one.
    return Words{{3217, "03e8"}, {3221, "0004"}, {3225, "0001"}} + more;
}

// Headers, `traces` traces of `traceBytes` bytes and `tail` bytes more, byte by byte: all
// zero but the words and each trace's FFID (bytes 9-12), its number from 1.
QByteArray handWritten(const Words &words, int traces, int traceBytes, int tail = 0)
{
    // All bytes start at zero, so header words that are not set read 0.
    QByteArray bytes(3600 + traces * traceBytes + tail, '\0');
    for (const auto &word : words) {
        const QByteArray value = QByteArray::fromHex(word.second);
        // Positions are 1-based, hence word.first - 1.
        bytes.replace(word.first - 1, value.size(), value);
    }
    for (int i = 0; i < traces; ++i)
        bytes[3600 + i * traceBytes + 11] = char(i + 1);
    return bytes;
}

// Bytes a sample of each code of SEG-Y rev 2 (4 for codes outside it).
int rev2Width(int code)
{
    // Sizes each format-code row so that its declared layout covers exactly two traces.
    switch (code) {
    case 3:
    case 11:
        return 2;
    case 8:
    case 16:
        return 1;
    case 7:
    case 15:
        return 3;
    case 6:
    case 9:
    case 12:
        return 8;
    default:
        return 4;
    }
}

QString expectedText(const QString &text, const QString &path)
{
    // Messages holding %1 take the file's path; the others are compared as written.
    return text.contains(QLatin1String("%1")) ? text.arg(path) : text;
}

// Messages both readers are expected to give, with %1 replaced by the path.
const char ExtendedText[] = "%1 has extended textual headers, which are not read.";
const char ExtraHeaders[] = "%1 has extra trace headers (SEG-Y rev 2), which are not read.";
const char LittleEndian[] = "%1 is a little-endian SEG-Y file, which is not read.";

} // namespace

void TestKvSegyParser::readersAgreeOnDeclaredLayouts_data()
{
    // What segyio reads (traces and samples a trace), or each reader's message. The
    // file-format library sizes every code of SEG-Y rev 2 for work on headers alone and
    // decodes only some; the base parser refuses every code it does not decode.
    QTest::addColumn<QByteArray>("bytes");
    // trailing is the byte count after the last whole trace. baseError and oryxError are each
    // reader's expected layout message, empty when the file is read. oryxDecodes says whether
    // OryxSegy decodes samples.
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("samples");
    QTest::addColumn<qint64>("trailing");
    QTest::addColumn<QString>("baseError");
    QTest::addColumn<int>("oryxTraces");
    QTest::addColumn<QString>("oryxError");
    QTest::addColumn<bool>("oryxDecodes");
    const QString none;
    const QString ext = QLatin1String(ExtendedText);
    const QString extra = QLatin1String(ExtraHeaders);
    const QString little = QLatin1String(LittleEndian);

    // Each trace is 240 header bytes plus 4 IBM samples of 4 bytes, 256 bytes in all.
    QTest::newRow("IBM, 3 traces") << handWritten(ibmWords(), 3, 256) << 3 << 4 << qint64(0)
                                   << none << 3 << none << true;
    // A nonzero extended-header count at 3505, including 0xffff read as -1, makes both readers
    // refuse the file.
    QTest::newRow("extended textual header")
        << handWritten(ibmWords({{3505, "0001"}}), 4, 256) << 0 << 4 << qint64(0) << ext << 0
        << ext << false;
    QTest::newRow("extended textual headers, count -1")
        << handWritten(ibmWords({{3505, "ffff"}}), 4, 256) << 0 << 4 << qint64(0) << ext << 0
        << ext << false;
    // A stanza where the first trace should start, its count left 0 at 3505-3506.
    QTest::newRow("undeclared extended textual header, ASCII")
        << handWritten(ibmWords({{3601, "28285345473a"}}), 0, 0, 3200 + 2 * 256) << 0 << 4
        << qint64(0) << ext << 0 << ext << false;
    // The same stanza opening in the other character set; the 3200 + 512 tail is one textual
    // stanza plus two traces' worth of bytes.
    QTest::newRow("undeclared extended textual header, EBCDIC")
        << handWritten(ibmWords({{3601, "4d4de2c5c77a"}}), 0, 0, 3200 + 2 * 256) << 0 << 4
        << qint64(0) << ext << 0 << ext << false;
    // The revision word at 3501 and a count at 3507 declare one extra trace header, making each
    // trace 496 bytes (256 plus 240); under rev 2.0 the count is held in 32 bits.
    QTest::newRow("rev 2.1, one extra trace header")
        << handWritten(ibmWords({{3501, "0201"}, {3507, "0001"}}), 3, 496) << 0 << 4
        << qint64(0) << extra << 0 << extra << false;
    QTest::newRow("rev 2.0, extra trace headers in 32 bits")
        << handWritten(ibmWords({{3501, "0200"}, {3507, "00000001"}}), 3, 496) << 0 << 4
        << qint64(0) << extra << 0 << extra << false;
    // A survey type at 3509 alone leaves the layout unchanged, and under rev 1 the word at 3507 is
    // not read.
    QTest::newRow("rev 2.1, survey type only")
        << handWritten(ibmWords({{3501, "0201"}, {3509, "0003"}}), 3, 256) << 3 << 4
        << qint64(0) << none << 3 << none << true;
    QTest::newRow("rev 1, bytes 3507-3508 unassigned")
        << handWritten(ibmWords({{3501, "0100"}, {3507, "0001"}}), 3, 256) << 3 << 4
        << qint64(0) << none << 3 << none << true;
    const QString many =
        QStringLiteral("%1 holds 60000 samples per trace, more than the 32767 that are read.");
    // 60000 exceeds the signed 16-bit range, so traceLength reads it as 60000 - 65536 = -5536, and
    // both readers refuse the file.
    QTest::newRow("60000 samples, unsigned 16 bits")
        << handWritten(ibmWords({{3221, "ea60"}}), 0, 0, 1000) << 0 << -5536 << qint64(0)
        << many << 0 << many << false;
    // Under rev 2, a nonzero 32-bit count at 3269 is used instead of the 16-bit word (4 rather
    // than 7 here); under rev 1 the 32-bit word is ignored.
    QTest::newRow("rev 2, 32-bit count 4 beside 7")
        << handWritten(ibmWords({{3221, "0007"}, {3269, "00000004"}, {3501, "0200"}}), 3, 256)
        << 3 << 4 << qint64(0) << none << 3 << none << true;
    QTest::newRow("rev 2, both counts 4")
        << handWritten(ibmWords({{3269, "00000004"}, {3501, "0200"}}), 3, 256) << 3 << 4
        << qint64(0) << none << 3 << none << true;
    const QString huge =
        QStringLiteral("%1 holds 70000 samples per trace, more than the 32767 that are read.");
    QTest::newRow("rev 2, 32-bit count 70000")
        << handWritten(ibmWords({{3269, "00011170"}, {3501, "0200"}}), 1, 256) << 0 << 4
        << qint64(0) << huge << 0 << huge << false;
    QTest::newRow("rev 1, 32-bit count not read")
        << handWritten(ibmWords({{3269, "00000009"}, {3501, "0100"}}), 3, 256) << 3 << 4
        << qint64(0) << none << 3 << none << true;
    // 100 bytes past the third trace count as trailing bytes, not as a trace; with 255 bytes and
    // no whole trace there are 0 traces.
    QTest::newRow("cut inside the fourth trace")
        << handWritten(ibmWords(), 3, 256, 100) << 3 << 4 << qint64(100) << none << 3 << none
        << true;
    QTest::newRow("shorter than one trace")
        << handWritten(ibmWords(), 0, 256, 255) << 0 << 4 << qint64(255) << none << 0 << none
        << true;
    // A byte-swapped format word or a reversed byte-order word marks a little-endian file, which
    // both readers refuse; the order 01020304 is read as big-endian.
    QTest::newRow("little-endian format word")
        << handWritten(ibmWords({{3225, "0500"}}), 3, 256) << 0 << 4 << qint64(0) << little
        << 0 << little << false;
    QTest::newRow("little-endian byte-order word")
        << handWritten(ibmWords({{3297, "04030201"}}), 3, 256) << 0 << 4 << qint64(0) << little
        << 0 << little << false;
    QTest::newRow("big-endian byte-order word")
        << handWritten(ibmWords({{3297, "01020304"}}), 3, 256) << 3 << 4 << qint64(0) << none
        << 3 << none << true;

    // Codes 0 to 17 and -1 go through both readers. OryxSampleCodec::bytesPerSample decides which
    // codes OryxSegy lays out, while the base parser decodes only 1, 3, 5 and 8.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, -1}) {
        const bool rev2 = OryxSampleCodec::bytesPerSample(code) > 0;
        const bool decoded = code == 1 || code == 3 || code == 5 || code == 8;
        const QString refused = QStringLiteral("Format code %1 is not read.").arg(code);
        // quint16 turns -1 into ffff, and every code is padded to four hex digits.
        const QByteArray hex = QByteArray::number(quint16(code), 16).rightJustified(4, '0');
        const QByteArray bytes =
            handWritten(ibmWords({{3225, hex}}), 2, 240 + 4 * rev2Width(code));
        // Where OryxSegy lays out a code it finds 2 traces, but it decodes samples only where the
        // base parser does too.
        QTest::addRow("format code %d", code)
            << bytes << (decoded ? 2 : 0) << 4 << qint64(0) << (decoded ? none : refused)
            << (rev2 ? 2 : 0) << (rev2 ? none : refused) << decoded;
    }
}

void TestKvSegyParser::readersAgreeOnDeclaredLayouts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, traces);
    QFETCH(int, samples);
    QFETCH(qint64, trailing);
    QFETCH(QString, baseError);
    QFETCH(int, oryxTraces);
    QFETCH(QString, oryxError);
    QFETCH(bool, oryxDecodes);
    const QString path = write(bytes);

    // The base parser is checked first: its message, its layout and, where it reads traces, the
    // last trace's FFID, which handWritten set to the trace count.
    const KvSegyParser parser(path);
    QCOMPARE(parser.layoutError(), expectedText(baseError, path));
    QCOMPARE(parser.totalTraces(), traces);
    QCOMPARE(int(parser.traceLength()), samples);
    KvTraceIdHeader id;
    if (traces > 0) {
        QCOMPARE(parser.trailingBytes(), trailing);
        QVERIFY(parser.getTraceHeader(traces - 1, id));
        QCOMPARE(id.ffid, traces);
        QCOMPARE(parser.traceAt(traces - 1, QVector2D(0, 0), 1).size(), samples);
    }
    QVERIFY(!parser.getTraceHeader(traces, id));
    // A partial-trace notice appears exactly when bytes trail the last whole trace.
    QCOMPARE(parser.partialTraceNotice().isEmpty(), parser.trailingBytes() == 0);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // OryxSegy reads the same file through an open QFile.
    OryxSegy segy(&file);
    QCOMPARE(segy.layoutError(), expectedText(oryxError, path));
    QCOMPARE(segy.totalTraces(), oryxTraces);
    QCOMPARE(int(segy.trSamples()), samples);
    if (oryxTraces > 0) {
        QCOMPARE(segy.trailingBytes(), trailing);
        QCOMPARE(segy.getTrHeaderPars(oryxTraces - 1).ffid, oryxTraces);
        QVector<float> values;
        bool decoded = true;
        // getOneTrData throws std::runtime_error for codes OryxSegy lays out but does not decode,
        // as the row's oryxDecodes predicts.
        try {
            segy.getOneTrData(uint(oryxTraces - 1), 1, values);
        } catch (const std::runtime_error &) {
            decoded = false;
        }
        QCOMPARE(decoded, oryxDecodes);
        QCOMPARE(values.size(), decoded ? samples : 0);
    }
    // Where both read samples, they read the same traces.
    if (traces > 0 && oryxDecodes)
        QCOMPARE(oryxTraces, traces);

    // Reopening the file checks that neither reader changed its bytes.
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
}

void TestKvSegyParser::windowedBlocksDecodeIbmWordsExactly_data()
{
    QTest::addColumn<QVector2D>("window");
    QTest::addColumn<int>("polarity");
    // Windows are in ms at 1 ms a sample, so the window's times are sample indices; an end of 0
    // runs to sample 10.
    QTest::newRow("all 11 samples") << QVector2D(0, 0) << 1;
    QTest::newRow("from sample 1, negated") << QVector2D(1, 0) << -1;
    QTest::newRow("samples 3 to 9") << QVector2D(3, 9) << 1;
}

void TestKvSegyParser::windowedBlocksDecodeIbmWordsExactly()
{
    // IBM words written by hand with their values: a screen decodes several samples at a
    // time where the processor can, and every value must keep its bits, the sign of zero too.
    const QVector<QPair<QByteArray, double>> table{
        {"00000000", 0.0},
        {"80000000", -0.0},
        {"41100000", 1.0},
        {"c276a000", -118.625},
        {"42640000", 100.0},
        {"00100000", std::ldexp(1.0, -260)},
        {"7fffffff", (1 - std::ldexp(1.0, -24)) * std::ldexp(1.0, 252)},
        {"ffffffff", -(1 - std::ldexp(1.0, -24)) * std::ldexp(1.0, 252)},
        {"3f800000", 0.03125},
        {"40000001", std::ldexp(1.0, -24)},
        {"c1200000", -2.0},
    };
    const int ns = table.size();
    const int traceBytes = 240 + 4 * ns;
    // Header words give 1000 us, 11 samples and format 1; both traces get the table's samples
    // after their 240-byte headers.
    QByteArray bytes = handWritten({{3217, "03e8"}, {3221, "000b"}, {3225, "0001"}}, 2,
                                   traceBytes);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < ns; ++j)
            bytes.replace(3600 + i * traceBytes + 240 + 4 * j, 4,
                          QByteArray::fromHex(table.at(j).first));
    }
    const KvSegyParser parser(write(bytes));
    QFETCH(QVector2D, window);
    QFETCH(int, polarity);
    const int first = int(window.x());
    // An end of 0 means the last sample, ns - 1.
    const int last = window.y() > 0 ? int(window.y()) : ns - 1;
    QVector<QVector<double>> block;
    // Traces are read in reverse order, but both hold the same samples, so every row is checked
    // the same way.
    QVERIFY(parser.getTraceBlock(block, QVector<int>{1, 0}, window, polarity));
    QCOMPARE(block.size(), 2);
    for (const QVector<double> &row : qAsConst(block)) {
        QCOMPARE(row.size(), last - first + 1);
        for (int j = first; j <= last; ++j) {
            const double expected = table.at(j).second * polarity;
            // memcmp compares bits, so a returned 0.0 fails where -0.0 is expected, which == would
            // miss.
            QVERIFY2(std::memcmp(&row.at(j - first), &expected, sizeof expected) == 0,
                     qPrintable(QStringLiteral("sample %1: %2, expected %3")
                                    .arg(j)
                                    .arg(row.at(j - first), 0, 'g', 17)
                                    .arg(expected, 0, 'g', 17)));
        }
    }
}

void TestKvSegyParser::windowedBlocksDecodeInt16WordsExactly()
{
    // 16-bit words written by hand, decoded several at a time where the processor can.
    const QVector<QPair<QByteArray, double>> table{
        {"0000", 0.0},   {"8000", -32768.0}, {"7fff", 32767.0}, {"ffff", -1.0},
        {"0001", 1.0},   {"1234", 4660.0},   {"fedc", -292.0},  {"0100", 256.0},
        {"00ff", 255.0},
    };
    const int ns = table.size();
    const int traceBytes = 240 + 2 * ns;
    // Header words give 1000 us, 9 samples and format 3, for one trace.
    QByteArray bytes = handWritten({{3217, "03e8"}, {3221, "0009"}, {3225, "0003"}}, 1,
                                   traceBytes);
    for (int j = 0; j < ns; ++j)
        bytes.replace(3600 + 240 + 2 * j, 2, QByteArray::fromHex(table.at(j).first));
    const KvSegyParser parser(write(bytes));
    // Both polarities are tried, and decoding starts at sample 0 or 1, so it begins at both an
    // even and an odd sample.
    for (int polarity : {1, -1}) {
        for (int first : {0, 1}) {
            QVector<QVector<double>> block;
            QVERIFY(parser.getTraceBlock(block, QVector<int>{0}, QVector2D(first, 0), polarity));
            QCOMPARE(block.size(), 1);
            QCOMPARE(block.at(0).size(), ns - first);
            for (int j = first; j < ns; ++j)
                QCOMPARE(block.at(0).at(j - first), table.at(j).second * polarity);
        }
    }
}

// The Q_OBJECT class is declared in this .cpp, so its moc-generated code is included after the
// macro.
KV_TEST_MAIN(TestKvSegyParser)
#include "TestKvSegyParser.moc"
