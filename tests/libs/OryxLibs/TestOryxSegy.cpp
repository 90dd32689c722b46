/*
 * Exercises OryxSegy on SEG-Y files built by KvSegyFile and written into one temporary directory.
 * It covers the layout read at construction, files whose layout is unusable, a write-only file,
 * the text and binary header blocks, binary and trace header words, header records built from a
 * header definition, and byte swaps. Each test writes bytes with write, opens them with QFile and
 * wraps the QFile in OryxSegy. After any write it flushes and reads the whole file back with
 * contents to compare bytes. Header word positions are 1-based, as in the standard, while offsets
 * into byte arrays are 0-based.
 */
#include "KvBigEndian.h"
#include "KvSegyFile.h"
#include "KvTestRegistry.h"
#include "OryxSegy.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestOryxSegy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void unusableLayout_data();
    void unusableLayout();
    void writeOnlyFile();
    void fileHeaderBlocks();
    void binaryHeaderFields();
    void samplesInABinaryBlock_data();
    void samplesInABinaryBlock();
    void headerWordsInFile();
    void headerWordsOutsideAreNotWritten_data();
    void headerWordsOutsideAreNotWritten();
    void headerRecords();
    void byteSwaps();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QByteArray contents(const QString &path);

    // One directory serves every test; files are reused by name, so write truncates them.
    QTemporaryDir m_dir;
};

void TestOryxSegy::initTestCase()
{
    // Runs before any other slot; write and contents depend on the directory existing.
    QVERIFY(m_dir.isValid());
}

// Returns an empty path when the file cannot be written in full; opening that path then fails the
// caller's QVERIFY.
QString TestOryxSegy::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray TestOryxSegy::contents(const QString &path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestOryxSegy::layout_data()
{
    // trBytes is 240 header bytes plus samples × bytes per sample; partial is the count of bytes
    // after the last whole trace.
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("traces");
    QTest::addColumn<int>("partial");
    QTest::addColumn<int>("trBytes");
    QTest::newRow("IBM") << 1 << 100 << 3 << 0 << 640;
    QTest::newRow("int32") << 2 << 100 << 3 << 0 << 640;
    // 1000 int16 samples: 240 + 2000 = 2240 bytes per trace.
    QTest::newRow("int16, partial trace") << 3 << 1000 << 2 << 100 << 2240;
    QTest::newRow("fixed point") << 4 << 100 << 3 << 0 << 640;
    // Codes 6 and 7 cannot be decoded, but their sample size still fixes the trace length: 240 +
    // 800 and 240 + 300.
    QTest::newRow("IEEE double, sized only") << 6 << 100 << 3 << 0 << 1040;
    QTest::newRow("int24, sized only") << 7 << 100 << 3 << 5 << 540;
    QTest::newRow("IEEE, partial header") << 5 << 10 << 4 << 239 << 280;
    // 289 trailing bytes are one short of a 290-byte trace, so they count as trailing and not as a
    // trace.
    QTest::newRow("int8, one byte short") << 8 << 50 << 5 << 289 << 290;
    QTest::newRow("header only") << 1 << 0 << 0 << 0 << 0;
}

void TestOryxSegy::layout()
{
    QFETCH(int, format);
    QFETCH(int, samples);
    QFETCH(int, traces);
    QFETCH(int, partial);
    QFETCH(int, trBytes);
    KvSegyFile fixture = KvSegyFile::regular(format, traces, samples);
    fixture.interval = 2000;
    fixture.samplesPerTrace = samples;
    fixture.partialTraceBytes = partial;
    const QByteArray bytes = fixture.bytes();
    const QString path = write(QStringLiteral("layout.sgy"), bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxSegy segy(&file);
    QCOMPARE(segy.fileSize(), qint64(bytes.size()));
    QCOMPARE(int(segy.formatCode()), format);
    QCOMPARE(int(segy.samInterval()), 2000);
    QCOMPARE(int(segy.trSamples()), samples);
    // With no samples there is no trace length, and trailing bytes are not counted.
    QCOMPARE(segy.trBytes(), samples > 0 ? trBytes : 0);
    QCOMPARE(segy.totalTraces(), traces);
    QCOMPARE(segy.trailingBytes(), qint64(samples > 0 ? partial : 0));
    QVERIFY(segy.layoutError().isEmpty());
    QCOMPARE(segy.segyName(), path);
    // OryxSegy leaves the QFile it was given open.
    QVERIFY(file.isOpen());
}

void TestOryxSegy::unusableLayout_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("samples");
    KvSegyFile ok = KvSegyFile::regular(1, 4, 10);
    const QByteArray good = ok.bytes();
    // Writes a 16-bit big-endian value at a 1-based file position, hence position - 1.
    auto withField = [&](int position, int value) {
        QByteArray bytes = good;
        KvBigEndian::put(bytes, position - 1, 2, value);
        return bytes;
    };
    QTest::newRow("empty") << QByteArray() << 0 << 0;
    // One byte short of the 3600 bytes of file headers.
    QTest::newRow("3599 bytes") << good.left(3599) << 0 << 0;
    QTest::newRow("samples 0") << withField(3221, 0) << 1 << 0;
    QTest::newRow("samples negative") << withField(3221, -5) << 1 << -5;
    // 40000 stored in 16 bits reads back signed: 40000 - 65536 = -25536.
    QTest::newRow("samples above 32767") << withField(3221, 40000) << 1 << 40000 - 65536;
    QTest::newRow("format 0") << withField(3225, 0) << 0 << 10;
    QTest::newRow("format 13") << withField(3225, 13) << 13 << 10;
    QTest::newRow("format 17") << withField(3225, 17) << 17 << 10;
    QTest::newRow("format -1") << withField(3225, -1) << -1 << 10;
    QTest::newRow("extended textual header") << withField(3505, 1) << 1 << 10;
    // Format 1 with its two bytes swapped reads as 256.
    QTest::newRow("little-endian") << withField(3225, 0x0100) << 256 << 10;
}

void TestOryxSegy::unusableLayout()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    QFETCH(int, samples);
    const QString path = write(QStringLiteral("unusable.sgy"), bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    OryxSegy segy(&file);
    QCOMPARE(int(segy.formatCode()), format);
    QCOMPARE(int(segy.trSamples()), samples);
    // Every layout above must give no trace length and no traces, whatever it reads for format and
    // samples.
    QCOMPARE(segy.trBytes(), 0);
    QCOMPARE(segy.totalTraces(), 0);

    // Without a trace length, no trace can be read and no trace-numbered write lands anywhere
    // (they would all land on the first trace otherwise).
    QCOMPARE(segy.readOneHdrPar(1, 9, 4), 0);
    QCOMPARE(segy.getTrHeaderPars(1).ffid, 0);
    QByteArray block(64, '\x5a');
    segy.getOneTrBlock(1, block.data());
    // The buffer keeps its 0x5a fill, so nothing was copied into it.
    QCOMPARE(block, QByteArray(64, '\x5a'));
    segy.set4ByteHeader(1, 9, 99);
    segy.set2ByteHeader(1, 71, 99);
    segy.setTrSamples2TrHdr(1, 99);
    segy.putOneTrBlock(1, block.size(), block.data());
    segy.write_IEEE32F(1, QVector<float>(5, 1.0f));
    file.flush();
    // The file must be byte for byte as written, so none of the writes above reached it.
    QCOMPARE(contents(path), bytes);
}

void TestOryxSegy::writeOnlyFile()
{
    const QString path = m_dir.filePath(QStringLiteral("new.sgy"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    OryxSegy segy(&file);
    // A new empty file has no size, trace length or traces.
    QCOMPARE(segy.fileSize(), qint64(0));
    QCOMPARE(segy.trBytes(), 0);
    QCOMPARE(segy.totalTraces(), 0);

    QByteArray text(3200, 'T');
    QByteArray binary(400, '\0');
    // The static setters fill a 400-byte buffer in memory; only putBinBlock writes it to the file.
    OryxSegy::setFormatCode2BinBlock(binary.data(), 5);
    OryxSegy::setSamInterval2BinBlock(binary.data(), 500);
    OryxSegy::setTrSamples2BinBlock(binary.data(), 2);
    segy.putAsciiBlock(text.data());
    segy.putBinBlock(binary.data());
    QByteArray header(240, '\0');
    OryxSegy::set4ByteHeader(header.data(), 9, 77);
    // The trace header goes through the QFile directly; the checks below expect write_IEEE32F to
    // put its samples right after it, at 3840.
    file.write(header);
    segy.write_IEEE32F(QVector<float>{1.0f, -2.5f});
    file.close();

    const QByteArray bytes = contents(path);
    // 3200 text + 400 binary + 240 header + 2 samples × 4 bytes = 3848.
    QCOMPARE(bytes.size(), 3600 + 248);
    QCOMPARE(bytes.left(3200), text);
    // Offsets 3216, 3220 and 3224 hold sample interval 500, sample count 2 and format 5.
    QCOMPARE(bytes.mid(3216, 2).toHex(), QByteArray("01f4"));
    QCOMPARE(bytes.mid(3220, 2).toHex(), QByteArray("0002"));
    QCOMPARE(bytes.mid(3224, 2).toHex(), QByteArray("0005"));
    // Trace header word at position 9 sits at 3600 + 8; 77 is 0x4d.
    QCOMPARE(bytes.mid(3608, 4).toHex(), QByteArray("0000004d"));
    QCOMPARE(bytes.mid(3840).toHex(), QByteArray("3f800000c0200000"));
}

void TestOryxSegy::fileHeaderBlocks()
{
    KvSegyFile fixture = KvSegyFile::regular(1, 2, 4);
    fixture.text = "C 1 HAND MADE";
    const QString path = write(QStringLiteral("blocks.sgy"), fixture.bytes());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    OryxSegy segy(&file);

    // The caller holds the returned arrays; unique_ptr<char[]> frees them with delete[].
    std::unique_ptr<char[]> text(segy.getAsciiBlock());
    std::unique_ptr<char[]> binary(segy.getBinBlock());
    QCOMPARE(QByteArray(text.get(), 3200), fixture.bytes().left(3200));
    QCOMPARE(QByteArray(binary.get(), 400), fixture.bytes().mid(3200, 400));

    std::fill(text.get(), text.get() + 3200, '\x40');
    binary[0] = '\x01';
    segy.putAsciiBlock(text.get());
    segy.putBinBlock(binary.get());
    file.flush();
    const QByteArray bytes = contents(path);
    QCOMPARE(bytes.left(3200), QByteArray(3200, '\x40'));
    QCOMPARE(bytes.at(3200), '\x01');
    // Everything after the changed byte must stay as the fixture wrote it.
    QCOMPARE(bytes.mid(3201), fixture.bytes().mid(3201));
}

void TestOryxSegy::binaryHeaderFields()
{
    KvSegyFile fixture = KvSegyFile::regular(3, 2, 1000);
    const QString path = write(QStringLiteral("binary.sgy"), fixture.bytes());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    OryxSegy segy(&file);
    // These setters write the binary header in the file; -2 is stored as fffe.
    segy.setTrSamples(500);
    segy.setSamInterval(-2);
    segy.setFormatCode(5);
    file.flush();
    const QByteArray bytes = contents(path);
    QCOMPARE(bytes.mid(3216, 2).toHex(), QByteArray("fffe"));
    QCOMPARE(bytes.mid(3220, 2).toHex(), QByteArray("01f4"));
    QCOMPARE(bytes.mid(3224, 2).toHex(), QByteArray("0005"));
    // What was read at construction stays.
    QCOMPARE(int(segy.trSamples()), 1000);
    QCOMPARE(int(segy.samInterval()), 1000);
    QCOMPARE(int(segy.formatCode()), 3);
    QCOMPARE(segy.trBytes(), 2240);
}

void TestOryxSegy::samplesInABinaryBlock_data()
{
    // Bytes 3221-3222 (16-bit count), 3269-3272 (rev 2 32-bit count), 3501 (revision).
    QTest::addColumn<QByteArray>("extended");
    QTest::addColumn<char>("revision");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("rev 2 with the 32-bit count set") << QByteArray("00011170") << char(2)
                                                     << QByteArray("000001f4");
    QTest::newRow("rev 2 without it") << QByteArray("00000000") << char(2)
                                      << QByteArray("00000000");
    QTest::newRow("rev 1: those bytes are not a count") << QByteArray("00011170") << char(1)
                                                        << QByteArray("00011170");
}

void TestOryxSegy::samplesInABinaryBlock()
{
    QFETCH(QByteArray, extended);
    QFETCH(char, revision);
    QFETCH(QByteArray, expected);
    QByteArray block(400, '\0');
    // Block offset 68 is file bytes 3269-3272, and offset 300 is byte 3501.
    block.replace(68, 4, QByteArray::fromHex(extended));
    block[300] = revision;
    // The rows expect the 32-bit count to be rewritten only in revision 2 with a nonzero count
    // there; otherwise those bytes stay as they were.
    OryxSegy::setTrSamples2BinBlock(block.data(), 500);
    // The 16-bit count at block offset 20 is written in every case.
    QCOMPARE(block.mid(20, 2).toHex(), QByteArray("01f4"));
    QCOMPARE(block.mid(68, 4).toHex(), expected);
}

void TestOryxSegy::headerWordsInFile()
{
    KvSegyFile fixture = KvSegyFile::regular(1, 3, 10);
    // traces[1] is the second trace; words at positions 21 (16-bit, -1) and 25 (32-bit,
    // 0x80000000) test sign extension.
    fixture.traces[1].set(21, 2, -1).set(25, 4, qint64(0x80000000));
    const QString path = write(QStringLiteral("words.sgy"), fixture.bytes());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    OryxSegy segy(&file);
    // Trace numbers are 0-based, so trace 1 reads fixture.traces[1].
    QCOMPARE(segy.readOneHdrPar(1, 21, 2), -1);
    QCOMPARE(segy.readOneHdrPar(1, 25, 4), int(0x80000000));
    QCOMPARE(segy.readOneHdrPar(2, 9, 4), 1);
    QCOMPARE(segy.readOneHdrPar(2, 13, 4), 3);

    segy.set4ByteHeader(2, 9, -2);
    segy.set2ByteHeader(2, 71, -100);
    segy.setTrSamples2TrHdr(0, 321);
    segy.setSamInterval2TrHdr(0, 4000);
    file.flush();
    const QByteArray bytes = contents(path);
    // Trace 2 begins after the 3600 file-header bytes and two 280-byte traces (240 + 10 IBM
    // samples × 4).
    const int trace2 = 3600 + 2 * 280;
    QCOMPARE(bytes.mid(trace2 + 8, 4).toHex(), QByteArray("fffffffe"));
    QCOMPARE(bytes.mid(trace2 + 70, 2).toHex(), QByteArray("ff9c"));
    // Positions 115 and 117 of trace 0 hold 321 = 0x0141 and 4000 = 0x0fa0.
    QCOMPARE(bytes.mid(3600 + 114, 2).toHex(), QByteArray("0141"));
    QCOMPARE(bytes.mid(3600 + 116, 2).toHex(), QByteArray("0fa0"));
    // Header writes overwrite in place and never grow the file.
    QCOMPARE(bytes.size(), fixture.bytes().size());
    QCOMPARE(segy.readOneHdrPar(2, 9, 4), -2);
}

void TestOryxSegy::headerWordsOutsideAreNotWritten_data()
{
    QTest::addColumn<int>("trace");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("width");
    // Each row puts part of the word outside bytes 1-240 of a header: 32 bits at 238 or 16 at 240
    // end at byte 241, and trace -1 does not exist.
    QTest::newRow("position 0") << 0 << 0 << 4;
    QTest::newRow("position -4") << 1 << -4 << 2;
    QTest::newRow("32-bit at 238") << 0 << 238 << 4;
    QTest::newRow("16-bit at 240") << 0 << 240 << 2;
    QTest::newRow("position 241") << 0 << 241 << 2;
    QTest::newRow("negative trace") << -1 << 9 << 4;
}

void TestOryxSegy::headerWordsOutsideAreNotWritten()
{
    QFETCH(int, trace);
    QFETCH(int, position);
    QFETCH(int, width);
    const QByteArray bytes = KvSegyFile::regular(1, 2, 10).bytes();
    const QString path = write(QStringLiteral("outside.sgy"), bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    OryxSegy segy(&file);
    if (width == 4)
        segy.set4ByteHeader(trace, position, -1);
    else
        segy.set2ByteHeader(trace, position, -1);
    file.flush();
    QCOMPARE(contents(path), bytes);
    // Reading the same word is also expected to give 0.
    QCOMPARE(segy.readOneHdrPar(trace, position, width), 0);
}

void TestOryxSegy::headerRecords()
{
    KvSegyFile fixture = KvSegyFile::regular(5, 2, 4);
    // Only the second trace gets these values; the first keeps the fixture's defaults.
    fixture.traces[1]
        .ffid(3234)
        .channel(96)
        .offset(-950)
        .elevations(-10, -6, 2)
        .scalar(-10)
        .source(23800000, 5)
        .group(9500000, -5)
        .sourceLineStation(4, 101)
        .groupLineStation(0, 2017);
    const QString path = write(QStringLiteral("records.sgy"), fixture.bytes());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxSegy segy(&file);

    fbRec rec = segy.getTrHeaderPars(1);
    QCOMPARE(rec.ffid, 3234);
    QCOMPARE(rec.channel, 96);
    QCOMPARE(rec.offset, -950);
    QCOMPARE(rec.g_elev, -10);
    QCOMPARE(rec.s_elev, -6);
    QCOMPARE(rec.s_depth, 2);
    QCOMPARE(rec.source_x, 23800000.0f); // the standard layout leaves coordinates unscaled
    QCOMPARE(rec.s_line, 4);
    QCOMPARE(rec.s_stat, 101);
    QCOMPARE(rec.g_line, 0);
    QCOMPARE(rec.g_stat, 2017);
    // The record numbers traces from 1, so index 1 gives 2.
    QCOMPARE(rec.trace_no, 2);
    QCOMPARE(rec.pick_t, 0.0f);

    // The caller's table: scaled coordinates, receiver line by divisor 1000.
    int pairs[16][2];
    // Each of the 16 pointers points to a [position, bytes] pair taken from the standard
    // definition for that word.
    int *table[16];
    const OryxHeaderDef standard;
    for (int w = 0; w < OryxHeaderDef::WordCount; ++w) {
        pairs[w][0] = standard.position(OryxHeaderDef::Word(w));
        pairs[w][1] = standard.bytes(OryxHeaderDef::Word(w));
        table[w] = pairs[w];
    }
    pairs[OryxHeaderDef::GroupLine][0] = 1000;
    // Entry 15 is set outside the loop; with it the reads below expect coordinates scaled.
    pairs[15][0] = 1;
    table[15] = pairs[15];
    segy.copyHdrDef(table);
    // copyHdrDef takes the table into the object's own definition, which headerDef then reports.
    QCOMPARE(segy.headerDef().position(OryxHeaderDef::GroupLine), 1000);

    rec = segy.getTrHeaderPars(1);
    // Scalar -10 divides: 23800000 / 10 = 2380000, 5 / 10 = 0.5, and likewise the group
    // coordinates.
    QCOMPARE(rec.source_x, 2380000.0f);
    QCOMPARE(rec.source_y, 0.5f);
    QCOMPARE(rec.group_x, 950000.0f);
    QCOMPARE(rec.group_y, -0.5f);
    QCOMPARE(rec.g_line, 2);
    QCOMPARE(rec.g_stat, 17);

    QByteArray header(240, '\0');
    segy.getOneTrHdrBlock(1, header.size(), header.data());
    const fbRec fromMemory = segy.getTrHeaderPars(header.constData());
    // A header read from memory has no trace index, so trace_no comes back 0.
    QCOMPARE(fromMemory.trace_no, 0);
    QCOMPARE(fromMemory.group_x, rec.group_x);
    QCOMPARE(fromMemory.g_line, rec.g_line);

    // The receiver record must agree with the full record on the shared fields, from the file or
    // from memory.
    const recHeader receiver = segy.getTrRecHeaderPars(1);
    QCOMPARE(receiver.g_line, 2);
    QCOMPARE(receiver.g_stat, 17);
    QCOMPARE(receiver.group_x, 950000.0f);
    QCOMPARE(receiver.group_y, -0.5f);
    QCOMPARE(receiver.g_elev, -10);
    const recHeader receiverFromMemory = segy.getTrRecHeaderPars(header.constData());
    QCOMPARE(receiverFromMemory.g_stat, 17);

    // Beyond the last trace there is no header: every word reads 0.
    QCOMPARE(segy.getTrHeaderPars(2).ffid, 0);
    // trace_no still counts index + 1 even with no header behind it.
    QCOMPARE(segy.getTrHeaderPars(2).trace_no, 3);
}

void TestOryxSegy::byteSwaps()
{
    QCOMPARE(OryxSegy::swapInt16(short(0x1234)), short(0x3412));
    // 0x00ff swapped is 0xff00, which is -256 as a signed short.
    QCOMPARE(OryxSegy::swapInt16(short(0x00ff)), short(-256));
    QCOMPARE(OryxSegy::swapInt32(0x12345678), 0x78563412);
    QCOMPARE(OryxSegy::swapInt32(0x000000ff), int(0xff000000));

    QByteArray header = QByteArray::fromHex("ffff 0001 80000000");
    // Padded with zeros to a full 240-byte header.
    header.resize(240);
    // Positions are 1-based: ffff at 1 reads -1, 0001 at 3 reads 1, and 80000000 at 5 reads the
    // least int.
    QCOMPARE(OryxSegy::read2ByteHdrParMem(header.constData(), 1), -1);
    QCOMPARE(OryxSegy::readOneHdrParMem(header.constData(), 3, 2), 1);
    QCOMPARE(OryxSegy::read4ByteHdrParMem(header.constData(), 5), int(0x80000000));
}

KV_TEST_MAIN(TestOryxSegy)
#include "TestOryxSegy.moc"
