/*
 * Checks OryxSegy's sample readers, sample writers, IBM encoder and normalizer against SEG-Y bytes
 * built by the KvSegyFile fixture, with one Qt Test slot per behaviour. Byte traces come from
 * wholeTrace(), which puts a 240-byte trace header before the encoded samples. Reader calls
 * therefore pass either the trace start or start + 240, depending on the form under test.
 * File-based slots write into the temporary directory that initTestCase() checks, reopen the file,
 * and then either decode it or compare it byte for byte with the fixture. Each data-driven slot
 * fetches the rows filled in by its _data function.
 */
#include "KvSegyFile.h"
#include "KvTestRegistry.h"
#include "OryxSegy.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

class TestOryxSegySamples : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ieeeOneInEveryDecoder();
    void wholeTraceForms();
    void blockFormReplacesOrOverwrites();
    void spanAndStep();
    void timeGate_data();
    void timeGate();
    void roundTrip_data();
    void roundTrip();
    void writers_data();
    void writers();
    void writersStayInsideTheTrace();
    void ibmChar();
    void normalizeWhole();
    void normalizeWindow_data();
    void normalizeWindow();

private:
    // Holds every SEG-Y file the slots write; the fixed file names mean a later write replaces an
    // earlier one.
    QTemporaryDir m_dir;
};

namespace {

// A whole trace (header and samples) of one code, built by the fixture.
QByteArray wholeTrace(int format, const QVector<double> &samples)
{
    // Only the format and the sample count are set, which is what traceBytes() needs to size and
    // encode this one trace.
    KvSegyFile file;
    file.format = format;
    file.samplesPerTrace = samples.size();
    return file.traceBytes(KvSegyTrace().withSamples(samples));
}

// Narrows each double to float so fixture samples can be compared with reader output; roundTrip
// stores values that are already float-exact, so nothing is lost there.
QVector<float> floats(const QVector<double> &values)
{
    QVector<float> out;
    for (double v : values)
        out.append(float(v));
    return out;
}

} // namespace

void TestOryxSegySamples::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestOryxSegySamples::ieeeOneInEveryDecoder()
{
    // Two big-endian IEEE words of 1.0f follow a zeroed 240-byte header, so every IEEE (format 5)
    // decoder form must yield 1.0.
    const QByteArray trace = QByteArray(240, '\0') + QByteArray::fromHex("3f800000 3f800000");
    const char *samples = trace.constData() + 240;
    QVector<float> out;
    // Block form: a pointer past the header, the format, a count of 2, and out presized to two
    // slots.
    OryxSegy::getOneTrDataMem(samples, 5, 2, out = QVector<float>(2));
    QCOMPARE(out, QVector<float>(2, 1.0f));
    // The whole-trace forms start at the header; this one and the next read the two words
    // unchanged into an emptied vector.
    OryxSegy::getOneTrDataMem(trace.constData(), 5, 2, 1, out = {});
    QCOMPARE(out, QVector<float>(2, 1.0f));
    OryxSegy::getOneTrDataMem(trace.constData(), 5, 2, 1, 1, out = {});
    QCOMPARE(out, QVector<float>(2, 1.0f));
    // The time-gate form reads one sample, starting at sample 1, into a one-slot vector.
    OryxSegy::getOneTrDataMemTG(samples, 5, 1, 1, out = QVector<float>(1));
    QCOMPARE(out, QVector<float>(1, 1.0f));
}

void TestOryxSegySamples::wholeTraceForms()
{
    // With {1, -2, 100, 0.5} in IBM, the three-argument form appends the first three samples after
    // the existing 7 and leaves 0.5 unread.
    const QByteArray ibm = wholeTrace(1, {1, -2, 100, 0.5});
    QVector<float> out{7};
    OryxSegy::getOneTrDataMem(ibm.constData(), 3, out);
    QCOMPARE(out, (QVector<float>{7, 1, -2, 100}));

    const QByteArray int16 = wholeTrace(3, {1, -2, 300});
    out = {7};
    // Int16 with count 3 and factor -2: the samples 1, -2 and 300 become -2, 4 and -600, appended
    // after the 7.
    OryxSegy::getOneTrDataMem(int16.constData(), 3, 3, -2, out);
    QCOMPARE(out, (QVector<float>{7, -2, 4, -600}));

    out = {7};
    // A count of 0 appends nothing, whatever the factor.
    OryxSegy::getOneTrDataMem(int16.constData(), 3, 0, 5, out);
    QCOMPARE(out, QVector<float>{7});
}

void TestOryxSegySamples::blockFormReplacesOrOverwrites()
{
    const QByteArray ibm = wholeTrace(1, {1, 2, 3});
    QVector<float> out(5, 9.0f);
    // An IBM block read replaces out with exactly the samples read and drops the old five nines.
    OryxSegy::getOneTrDataMem(ibm.constData() + 240, 1, 3, out);
    QCOMPARE(out, (QVector<float>{1, 2, 3}));

    const QByteArray int8 = wholeTrace(8, {-1, -2, -3});
    out = QVector<float>(5, 9.0f);
    // The int8 path overwrites in place instead: only the first three slots change and the two
    // trailing 9s stay.
    OryxSegy::getOneTrDataMem(int8.constData() + 240, 8, 3, out);
    QCOMPARE(out, (QVector<float>{-1, -2, -3, 9, 9}));

    // A vector shorter than the samples grows instead of being written past its end.
    out = QVector<float>(1, 9.0f);
    OryxSegy::getOneTrDataMem(int8.constData() + 240, 8, 3, out);
    QCOMPARE(out, (QVector<float>{-1, -2, -3}));
}

void TestOryxSegySamples::spanAndStep()
{
    QVector<double> ramp;
    for (int i = 0; i < 12; ++i)
        ramp.append(i);
    // The same ramp 0..11 goes through each code, so every decoder must give identical results.
    for (int format : {1, 3, 5, 8}) {
        const QByteArray trace = wholeTrace(format, ramp);
        QVector<float> out{-1};
        // Span 10, step 3, factor 2: indices 0, 3, 6 and 9 give 0, 6, 12 and 18, appended after
        // the -1 already there.
        OryxSegy::getOneTrDataMem(trace.constData(), format, 10, 3, 2, out);
        QCOMPARE(out, (QVector<float>{-1, 0, 6, 12, 18}));
        // A step of 0 and a span of -1 each append nothing, as the size check after both calls
        // shows.
        OryxSegy::getOneTrDataMem(trace.constData(), format, 10, 0, 2, out);
        OryxSegy::getOneTrDataMem(trace.constData(), format, -1, 3, 2, out);
        QCOMPARE(out.size(), 5);
    }
}

void TestOryxSegySamples::timeGate_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("IBM") << 1;
    QTest::newRow("int16") << 3;
    QTest::newRow("IEEE") << 5;
    QTest::newRow("int8") << 8;
}

void TestOryxSegySamples::timeGate()
{
    QFETCH(int, format);
    const QByteArray trace = wholeTrace(format, {10, 11, 12, 13, 14, 15});
    QVector<float> out(4, -1.0f);
    // Start 2 and count 3 over the samples 10..15 yield 12, 13 and 14.
    OryxSegy::getOneTrDataMemTG(trace.constData() + 240, format, 2, 3, out);
    // IBM replaces the four-slot vector with the three values; the other codes overwrite the first
    // three slots and keep the trailing -1, as in the block form.
    const QVector<float> expected =
        format == 1 ? QVector<float>{12, 13, 14} : QVector<float>{12, 13, 14, -1};
    QCOMPARE(out, expected);
}

void TestOryxSegySamples::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<bool>("integers");
    QTest::newRow("IBM") << 1 << -1e6 << 1e6 << false;
    QTest::newRow("int16") << 3 << -32768.0 << 32767.0 << true;
    QTest::newRow("IEEE") << 5 << -1e30 << 1e30 << false;
    QTest::newRow("int8") << 8 << -128.0 << 127.0 << true;
}

void TestOryxSegySamples::roundTrip()
{
    // The fixture's file in each code reads back as what went in (IBM: within its truncation),
    // and the library's own writer gives the same bytes as the fixture.
    QFETCH(int, format);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, integers);
    // Seeded with the format, so each row draws the same samples on every run.
    QRandomGenerator random{quint32(format)};
    KvSegyFile fixture;
    fixture.format = format;
    for (int t = 0; t < 3; ++t) {
        KvSegyTrace trace;
        trace.ffid(t);
        for (int j = 0; j < 257; ++j) {
            const double v = low + (high - low) * random.generateDouble();
            // Integer codes get floored values and float codes get doubles already rounded to
            // float, so an exact comparison means something.
            trace.samples.append(integers ? std::floor(v) : double(float(v)));
        }
        // The first two samples cover the edge cases: the range limits for the integer codes, and
        // +0 and -0 for the float codes.
        trace.samples[0] = integers ? low : 0.0;
        trace.samples[1] = integers ? high : -0.0;
        fixture.traces.append(trace);
    }
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.sgy"));
    QVERIFY(fixture.write(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    OryxSegy segy(&file);
    QCOMPARE(segy.totalTraces(), 3);
    for (int t = 0; t < 3; ++t) {
        QVector<float> read;
        segy.getOneTrData(uint(t), 1, read);
        const QVector<float> written = floats(fixture.traces[t].samples);
        QCOMPARE(read.size(), written.size());
        for (int j = 0; j < read.size(); ++j) {
            // IBM keeps a 24-bit fraction with a base-16 exponent, so up to three leading bits can
            // be zero and about 21 remain; a relative error of 2^-20 bounds that truncation. The
            // other codes must match exactly.
            const float tolerance = format == 1 ? std::fabs(written[j]) * 0x1p-20f : 0.0f;
            if (std::fabs(read[j] - written[j]) > tolerance)
                QFAIL(qPrintable(QStringLiteral("trace %1 sample %2: %3 read as %4")
                                     .arg(t).arg(j).arg(written[j]).arg(read[j])));
        }
    }

    // Captured before rewriting, so the final comparison shows that each library writer reproduces
    // the fixture's sample bytes and leaves the headers as they were.
    const QByteArray before = fixture.bytes();
    for (int t = 0; t < 3; ++t) {
        const QVector<float> written = floats(fixture.traces[t].samples);
        switch (format) {
        case 1: segy.write_IBM32F(t, written); break;
        case 3: segy.write_2ByteInt(t, written); break;
        case 5: segy.write_IEEE32F(t, written); break;
        // The default branch covers int8 (8), the only row left.
        default: segy.write_1ByteInt(t, written); break;
        }
    }
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestOryxSegySamples::writers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<QByteArray>("hex");
    // 300 and -300 saturate to 0x7f and 0x80 (127 and -128); -1.7 and 1.7 truncate toward zero to
    // -1 (0xff) and 1.
    QTest::newRow("1-byte: saturated, truncated")
        << 8 << QVector<float>{300, -300, -1.7f, 1.7f} << QByteArray("7f80ff01");
    // 40000 saturates to 32767 (7fff) and -2.5 truncates to -2 (fffe), each written most
    // significant byte first.
    QTest::newRow("2-byte: saturated, truncated")
        << 3 << QVector<float>{40000, -2.5f} << QByteArray("7ffffffe");
    QTest::newRow("IBM") << 1 << QVector<float>{0.15625f, -1} << QByteArray("40280000c1100000");
    QTest::newRow("IEEE") << 5 << QVector<float>{1, -2.5f} << QByteArray("3f800000c0200000");
}

void TestOryxSegySamples::writers()
{
    QFETCH(int, kind);
    QFETCH(QVector<float>, values);
    QFETCH(QByteArray, hex);
    const QString path = m_dir.filePath(QStringLiteral("writers.sgy"));
    // The offsets below read this file as 3 traces of 256 bytes each (a 240-byte header plus four
    // 4-byte samples) after 3600 bytes of file header.
    QVERIFY(KvSegyFile::regular(5, 3, 4).write(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    OryxSegy segy(&file);
    // Each writer has a form that takes a trace index and a form that writes at the file's current
    // position; the lambda picks one by kind.
    auto write = [&](bool atTrace) {
        switch (kind) {
        case 8: atTrace ? segy.write_1ByteInt(2, values) : segy.write_1ByteInt(values); break;
        case 3: atTrace ? segy.write_2ByteInt(2, values) : segy.write_2ByteInt(values); break;
        case 1: atTrace ? segy.write_IBM32F(2, values) : segy.write_IBM32F(values); break;
        default: atTrace ? segy.write_IEEE32F(2, values) : segy.write_IEEE32F(values); break;
        }
    };
    // The indexed form writes into trace 2; the seek then places the positional form at trace 0's
    // samples.
    write(true);
    QVERIFY(file.seek(3600 + 240));
    write(false);
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int n = hex.size() / 2;
    // Only the first n bytes are compared, so the 1- and 2-byte kinds are checked without any
    // claim about the rest of the 16-byte sample area.
    QCOMPARE(bytes.mid(3600 + 2 * 256 + 240, n).toHex(), hex);
    QCOMPARE(bytes.mid(3600 + 240, n).toHex(), hex);
}

void TestOryxSegySamples::writersStayInsideTheTrace()
{
    const QString path = m_dir.filePath(QStringLiteral("inside.sgy"));
    // Int16 with 3 traces of 4 samples gives 248-byte traces, so trace 1's samples start at 3600 +
    // 248 + 240.
    const KvSegyFile fixture = KvSegyFile::regular(3, 3, 4);
    QVERIFY(fixture.write(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    OryxSegy segy(&file);
    // 100 values meet a 4-sample trace: only 8 bytes of 0xffff land and the remainder is dropped.
    segy.write_2ByteInt(1, QVector<float>(100, -1));
    // A negative trace index writes nothing.
    segy.write_1ByteInt(-1, QVector<float>(4, -1));
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Every other byte must equal the fixture, which shows neither call spilled into trace 2 or
    // into the headers.
    const QByteArray expected = fixture.bytes().replace(3600 + 248 + 240, 8, QByteArray(8, '\xff'));
    QCOMPARE(bytes, expected);
}

void TestOryxSegySamples::ibmChar()
{
    QFile file;
    // The encoder is used with a file that was never opened.
    OryxSegy segy(&file);
    const char *one = segy.IBM32FChar(1.0f);
    quint32 word;
    // The four returned bytes are read as a host-order word. 1.0 encodes as exponent 0x41 (16^1)
    // times the fraction 0x100000 / 2^24 = 1/16.
    std::memcpy(&word, one, sizeof word);
    QCOMPARE(word, 0x41100000u);
    const char *minus = segy.IBM32FChar(-118.625f);
    std::memcpy(&word, minus, sizeof word);
    // -118.625 has the sign bit set, exponent 0x42 (16^2) and fraction 0x76a000 / 2^24 =
    // 0.46337890625, which times 256 gives 118.625.
    QCOMPARE(word, 0xc276a000u);
}

void TestOryxSegySamples::normalizeWhole()
{
    QVector<float> v{1, -4, 2, 8};
    // The peak magnitude 8 is scaled to the target 2, so every sample is multiplied by 2/8.
    OryxSegy::normalize(v, 2);
    QCOMPARE(v, (QVector<float>{0.25f, -1, 0.5f, 2}));
    // Without a peak there is nothing to scale to; the trace stays as it was.
    QVector<float> zeros(3, 0.0f);
    OryxSegy::normalize(zeros, 1);
    QCOMPARE(zeros, QVector<float>(3, 0.0f));
    QVector<float> empty;
    OryxSegy::normalize(empty, 1);
    QVERIFY(empty.isEmpty());
}

void TestOryxSegySamples::normalizeWindow_data()
{
    QTest::addColumn<QVector<float>>("input");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QVector<float>>("expected");
    const QVector<float> trace{1, -4, 2, 8};
    // The window peaks at 4, so samples are divided by 4 and then held within ±1: the 8 outside
    // the window becomes 1, not 2.
    QTest::newRow("window [0, 3)") << trace << 0 << 3 << QVector<float>{0.25f, -1, 0.5f, 1};
    // The window [1, 3) peaks at 4; -8 would become -2 and is clipped to -1.
    QTest::newRow("negative clipped") << QVector<float>{-8, 2, 4} << 1 << 3
                                      << QVector<float>{-1, 0.5f, 1};
    // The end is cut to the trace, so the window [2, 4) peaks at 8.
    QTest::newRow("end past the trace")
        << trace << 2 << 99 << QVector<float>{0.125f, -0.5f, 0.25f, 1};
    // A window holding no samples, or only zeros, leaves the trace untouched.
    QTest::newRow("start past the trace") << trace << 4 << 9 << trace;
    QTest::newRow("empty window") << trace << 2 << 2 << trace;
    QTest::newRow("all-zero window")
        << QVector<float>{0, 0, 5} << 0 << 2 << QVector<float>{0, 0, 5};
}

void TestOryxSegySamples::normalizeWindow()
{
    QFETCH(QVector<float>, input);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QVector<float>, expected);
    // The arguments are the window start, the exclusive end, and a target peak of 1.
    OryxSegy::normalize(input, start, end, 1);
    QCOMPARE(input, expected);
}

KV_TEST_MAIN(TestOryxSegySamples)
#include "TestOryxSegySamples.moc"
