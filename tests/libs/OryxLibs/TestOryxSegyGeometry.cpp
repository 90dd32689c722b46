/*
 * Checks the binary geometry file that OryxSegy builds from SEG-Y trace headers, and the routines
 * that read it back, export it as text and estimate the group interval. That file is
 * little-endian: two int32 counts, then one 36-byte record per source run, then one 28-byte record
 * per distinct receiver. Most tests build a small SEG-Y fixture with KvSegyFile and pass it to
 * open(), which rewrites line.sgy and replaces m_segy. They then call createGeometryFile and
 * compare the output byte by byte using the int32At, int16At and floatAt helpers. Other tests
 * write geometry files by hand with write() to feed the readers and the text export.
 */
#include "KvSegyFile.h"
#include "KvShrunkFile.h"
#include "KvTestRegistry.h"
#include "OryxSegy.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

// Lets QVector<rgeo> serve as a QTest data column in groupInterval_data.
Q_DECLARE_METATYPE(QVector<rgeo>)

namespace {

// Records every report of the one-argument form.
class IntReceiver : public QObject
{
    Q_OBJECT

public:
    // Percentages in the order they arrive.
    QVector<int> reports;
    // When set, the flag is raised on the report of 50. stopLeavesNoFile passes the same atomic as
    // the stop flag, so generation halts right after that report.
    std::atomic<bool> *stopAt50 = nullptr;

    // Q_INVOKABLE makes the method reachable by name through the meta-object system, the only way
    // the receiver is handed over, as a plain QObject pointer.
    Q_INVOKABLE void progress(int percent)
    {
        reports.append(percent);
        if (stopAt50 && percent == 50)
            *stopAt50 = true;
    }
};

// Offers only a two-argument progress method. progressInTens checks that it is never called.
class PairReceiver : public QObject
{
    Q_OBJECT

public:
    int calls = 0;
    Q_INVOKABLE void progress(quint8, quint32) { ++calls; }
};

} // namespace

// QTest runs the private slots in declaration order, with initTestCase first. Every file lives in
// m_dir. m_segy is declared after m_file, so it is destroyed first and never outlives the device
// it reads.
class TestOryxSegyGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void repeatedShotsAndReceivers();
    void sortedSources();
    void textExport();
    void textExportWithStatics();
    void receiversByStationAlone();
    void progressOnlyForLargeFiles();
    void progressInTens();
    void stopLeavesNoFile();
    void tracesCutWhileRead();
    void cannotCreate();
    void readHandWrittenFile();
    void corruptFilesAreRefused_data();
    void corruptFilesAreRefused();
    void exportFailures();
    void groupInterval_data();
    void groupInterval();

private:
    void open(const KvSegyFile &fixture);
    QString write(const QString &name, const QByteArray &bytes);
    QByteArray contents(const QString &path);

    QTemporaryDir m_dir;
    QFile m_file;
    // Built on &m_file, so it must be reset before m_file is closed or reopened.
    std::unique_ptr<OryxSegy> m_segy;
};

namespace {

// A stop flag that is never raised, for runs expected to finish.
const std::atomic<bool> NoStop{false};

struct Shot
{
    int ffid;
    int line;
    int station;
    int xWord; // decimetres
    int yWord;
    int elevation;
    // Written as a 16-bit field. ShotA's 70000 reads back as its low 16 bits, 70000 - 65536 =
    // 4464, which the text export prints.
    int depth;
};

// Shot 11 at traces 0-2 and again at 6-7; shot 12 at 3-5 records receiver (2, 5) twice.
const Shot ShotA{11, 1, 101, 10005, 20005, 30, 70000};
// Station 99 sorts before ShotA's 101. The negative elevation checks that sign survives.
const Shot ShotB{12, 1, 99, 12000, 20000, -12, 3};
// Each entry is an ffid with its first and last trace, inclusive. Three runs give three source
// records, although only two ffids occur.
const QVector<ffidIndex> Runs{{11, 0, 2}, {12, 3, 5}, {11, 6, 7}};
// Line and station of the receiver on each trace. Five distinct pairs occur. Traces 3 and 4, both
// in shot 12, share (2, 5).
const int ReceiverOf[8][2] = {{2, 5}, {2, 3}, {1, 7}, {2, 5}, {2, 5}, {1, 8}, {1, 7}, {3, 1}};

// Receiver coordinates and elevation differ from trace to trace, so the record shows which
// trace filled it.
int groupXWord(int trace)
{
    // Trace 6 gives 10065 decimetres, which becomes 1006.50 after the scalar -10.
    return 10000 + 10 * trace + 5;
}
int groupYWord(int trace)
{
    // Trace 6 gives 29940, printed as 2994.00.
    return 30000 - 10 * trace;
}
int groupElevation(int trace)
{
    // Trace 6 gives 106.
    return 100 + trace;
}

// Eight traces of two samples each in format 8. Traces 3-5 carry ShotB and the rest ShotA, so shot
// 11 appears in two runs.
KvSegyFile geometryFixture()
{
    KvSegyFile fixture;
    fixture.format = 8;
    fixture.samplesPerTrace = 2;
    for (int t = 0; t < 8; ++t) {
        const Shot &shot = (t >= 3 && t <= 5) ? ShotB : ShotA;
        KvSegyTrace trace;
        // Every trace has scalar -10, so with scaledDefinition the tests expect each coordinate
        // word divided by ten.
        trace.ffid(shot.ffid)
            .channel(t + 1)
            .scalar(-10)
            .elevations(groupElevation(t), shot.elevation, shot.depth)
            .source(shot.xWord, shot.yWord)
            .group(groupXWord(t), groupYWord(t))
            .sourceLineStation(shot.line, shot.station)
            .groupLineStation(ReceiverOf[t][0], ReceiverOf[t][1]);
        fixture.traces.append(trace);
    }
    return fixture;
}

// With this definition, the tests expect coordinate words scaled by the trace scalar.
OryxHeaderDef scaledDefinition()
{
    OryxHeaderDef def;
    def.setScalarFlag(1);
    return def;
}

// Little-endian fields of the file, read by hand.
qint32 int32At(const QByteArray &b, int at)
{
    // Builds the value byte by byte, so the result does not depend on host byte order. The quint8
    // cast stops a negative char from sign-extending into the higher bytes.
    return qint32(quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8
                  | quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24);
}

qint16 int16At(const QByteArray &b, int at)
{
    return qint16(quint16(quint8(b[at])) | quint16(quint8(b[at + 1])) << 8);
}

float floatAt(const QByteArray &b, int at)
{
    const quint32 bits = quint32(int32At(b, at));
    float value;
    // memcpy reinterprets the 32 bits as a float without breaking strict aliasing.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Checks one 36-byte source record: ffid, line and station as int32, then x and y as float and
// elevation as int32. Next comes depth as int16 at 24, then three int16 words the generator leaves
// zero, then dupFlag at 32 and dupTraceFlag at 34. textExportWithStatics shows that the words at
// 26 and 28 are printed as sRefSt and sDatSt.
void verifySource(const QByteArray &geo, int index, const Shot &shot, int dupFlag, int dupTraceFlag)
{
    // Records start after the 8-byte counts; index 2 begins at byte 80.
    const int at = 8 + 36 * index;
    QCOMPARE(int32At(geo, at), shot.ffid);
    QCOMPARE(int32At(geo, at + 4), shot.line);
    QCOMPARE(int32At(geo, at + 8), shot.station);
    // The expected value is rounded to float like the stored one, so exact comparison holds. For
    // example, 10005 becomes 1000.5.
    QCOMPARE(floatAt(geo, at + 12), float(shot.xWord / 10.0));
    QCOMPARE(floatAt(geo, at + 16), float(shot.yWord / 10.0));
    QCOMPARE(int32At(geo, at + 20), shot.elevation);
    QCOMPARE(int16At(geo, at + 24), qint16(shot.depth & 0xffff));
    QCOMPARE(int16At(geo, at + 26), qint16(0));
    QCOMPARE(int16At(geo, at + 28), qint16(0));
    QCOMPARE(int16At(geo, at + 30), qint16(0));
    QCOMPARE(int16At(geo, at + 32), qint16(dupFlag));
    QCOMPARE(int16At(geo, at + 34), qint16(dupTraceFlag));
}

// Checks one 28-byte receiver record: line and station as int32, x and y as float, elevation as
// int32. Bytes 20-27 hold rRefSt and rDatSt as int16 and four more bytes, all zero when generated.
void verifyReceiver(const QByteArray &geo, int sources, int index, int trace)
{
    // Receivers follow every source record. With 3 sources, index 4 starts at 8 + 108 + 112 = 228.
    const int at = 8 + 36 * sources + 28 * index;
    QCOMPARE(int32At(geo, at), ReceiverOf[trace][0]);
    QCOMPARE(int32At(geo, at + 4), ReceiverOf[trace][1]);
    QCOMPARE(floatAt(geo, at + 8), float(groupXWord(trace) / 10.0));
    QCOMPARE(floatAt(geo, at + 12), float(groupYWord(trace) / 10.0));
    QCOMPARE(int32At(geo, at + 16), groupElevation(trace));
    QCOMPARE(geo.mid(at + 20, 8), QByteArray(8, '\0'));
}

// Returns the message of a thrown std::exception, or an empty string when the call returns
// normally. Other exception types pass through.
QString thrown(const std::function<void()> &call)
{
    try {
        call();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// Each row holds line, x and y. Only those three fields are set, which is all groupInterval is
// given to work with here.
QVector<rgeo> groupsOf(const QVector<QVector<double>> &rows) // line, x, y
{
    QVector<rgeo> out;
    for (const QVector<double> &row : rows) {
        rgeo g;
        g.g_line = int(row[0]);
        g.group_x = float(row[1]);
        g.group_y = float(row[2]);
        out.append(g);
    }
    return out;
}

} // namespace

void TestOryxSegyGeometry::initTestCase()
{
    // Every test writes into this directory, so stop at once if it could not be made.
    QVERIFY(m_dir.isValid());
}

void TestOryxSegyGeometry::open(const KvSegyFile &fixture)
{
    // m_segy refers to m_file, so it goes before the file is closed.
    m_segy.reset();
    m_file.close();
    // Each test reuses line.sgy, overwriting the fixture of the test before.
    m_file.setFileName(m_dir.filePath(QStringLiteral("line.sgy")));
    QVERIFY(fixture.write(m_file.fileName()));
    QVERIFY(m_file.open(QIODevice::ReadOnly));
    m_segy.reset(new OryxSegy(&m_file));
}

// Returns an empty string if the file cannot be opened or the write is short. Truncate drops any
// older content at that path.
QString TestOryxSegyGeometry::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QByteArray TestOryxSegyGeometry::contents(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestOryxSegyGeometry::repeatedShotsAndReceivers()
{
    open(geometryFixture());
    m_segy->copyHdrDef(scaledDefinition());
    QString geoName = m_dir.filePath(QStringLiteral("line.geo"));
    int sources = -1;
    int groups = -1;
    // With the sort flag false, sources keep run order.
    QVERIFY(
        m_segy->createGeometryFile(Runs, false, true, geoName, &sources, &groups, nullptr, NoStop));
    QCOMPARE(sources, 3);
    QCOMPARE(groups, 5);

    const QByteArray geo = contents(geoName);
    // 8 + 108 + 140 = 256 bytes, with nothing after the last receiver.
    QCOMPARE(geo.size(), 8 + 3 * 36 + 5 * 28);
    QCOMPARE(int32At(geo, 0), 3);
    QCOMPARE(int32At(geo, 4), 5);
    // Sources in run order; the second run of shot 11 is marked, shot 12 repeats a receiver.
    verifySource(geo, 0, ShotA, 0, 0);
    // dupTraceFlag is 1 because traces 3 and 4 of this run hit the same receiver (2, 5).
    verifySource(geo, 1, ShotB, 0, 1);
    // dupFlag is 1 on the second run of ffid 11.
    verifySource(geo, 2, ShotA, 1, 0);
    // Receivers by line and station, each from the last trace that carries it.
    verifyReceiver(geo, 3, 0, 6); // (1, 7), also on trace 2
    verifyReceiver(geo, 3, 1, 5); // (1, 8)
    verifyReceiver(geo, 3, 2, 1); // (2, 3)
    verifyReceiver(geo, 3, 3, 4); // (2, 5), also on traces 0 and 3
    verifyReceiver(geo, 3, 4, 7); // (3, 1)

    QVector<sgeo> sourceTable;
    QVector<rgeo> groupTable;
    QVERIFY(OryxSegy::readGeometry(geoName, sourceTable, groupTable));
    QCOMPARE(sourceTable.size(), 3);
    QCOMPARE(groupTable.size(), 5);
    // The records read back match the file bytes exactly, so sgeo spans 36 bytes and rgeo 28 with
    // no padding.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(sourceTable.constData()), 3 * 36),
             geo.mid(8, 3 * 36));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(groupTable.constData()), 5 * 28),
             geo.mid(8 + 3 * 36));
}

void TestOryxSegyGeometry::sortedSources()
{
    open(geometryFixture());
    m_segy->copyHdrDef(scaledDefinition());
    QString geoName = m_dir.filePath(QStringLiteral("sorted.geo"));
    int sources = 0;
    int groups = 0;
    QVERIFY(
        m_segy->createGeometryFile(Runs, true, true, geoName, &sources, &groups, nullptr, NoStop));
    const QByteArray geo = contents(geoName);
    // Station 99 before 101; the marks travel with their records.
    verifySource(geo, 0, ShotB, 0, 1);
    verifySource(geo, 1, ShotA, 0, 0);
    // The two station-101 records keep their run order, the unmarked one first.
    verifySource(geo, 2, ShotA, 1, 0);
}

void TestOryxSegyGeometry::textExport()
{
    open(geometryFixture());
    m_segy->copyHdrDef(scaledDefinition());
    QString geoName = m_dir.filePath(QStringLiteral("export.geo"));
    int sources = 0;
    int groups = 0;
    QVERIFY(
        m_segy->createGeometryFile(Runs, false, true, geoName, &sources, &groups, nullptr, NoStop));
    QString textName = geoName + QStringLiteral(".txt");
    // False leaves out the statics columns.
    QVERIFY(OryxSegy::exportGeometry(geoName, textName, false));

    // Columns have fixed widths and coordinates two decimals. Lines end in trailing spaces, and a
    // line of seven spaces closes the source table.
    const QByteArray golden = "Number of sources: 3\n"
                              "Number of groups: 5\n"
                              "\n"
                              "Source data: \n"
                              "       ffid     s_line     s_stat    source_x    source_y"
                              "  s_elev s_depth       \n"
                              "         11          1        101     1000.50     2000.50"
                              "      30    4464       \n"
                              "         12          1         99     1200.00     2000.00"
                              "     -12       3       \n"
                              "         11          1        101     1000.50     2000.50"
                              "      30    4464       \n"
                              "       \n"
                              "Group data:        \n"
                              "     g_line     g_stat     group_x     group_y  g_elev       \n"
                              "          1          7     1006.50     2994.00     106       \n"
                              "          1          8     1005.50     2995.00     105       \n"
                              "          2          3     1001.50     2999.00     101       \n"
                              "          2          5     1004.50     2996.00     104       \n"
                              "          3          1     1007.50     2993.00     107       \n";
    QFile text(textName);
    // Text mode turns any CRLF into \n, so the comparison does not depend on the platform.
    QVERIFY(text.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(text.readAll(), golden);
}

void TestOryxSegyGeometry::textExportWithStatics()
{
    // One source and one group, written by hand, with statics and counts filled in.
    const QByteArray geo = QByteArray::fromHex("01000000 01000000"
                                               "ffffffff 00000000 0a000000" // -1, 0, 10
                                               "00002841 000070c1"          // 10.5, -15.0
                                               "00000000"                   // elevation 0
                                               "0000 0700 0800 0000 0000 0000"
                                               "ffffff7f 01000000" // 2147483647, 1
                                               "0000c842 0000c8c2" // 100.0, -100.0
                                               "f6ffffff"          // -10
                                               "fdff 0400 00000000");
    QString geoName = write(QStringLiteral("statics.geo"), geo);
    QString textName = m_dir.filePath(QStringLiteral("statics.txt"));
    // True adds sRefSt and sDatSt after s_depth, and rRefSt and rDatSt after g_elev, taken from
    // the words the generator leaves zero.
    QVERIFY(OryxSegy::exportGeometry(geoName, textName, true));
    // 2147483647 fills the 11-character column exactly, so no leading space is left beyond the one
    // that opens the line.
    const QByteArray golden =
        "Number of sources: 1\n"
        "Number of groups: 1\n"
        "\n"
        "Source data: \n"
        "       ffid     s_line     s_stat    source_x    source_y  s_elev s_depth  sRefSt  "
        "sDatSt       \n"
        "         -1          0         10       10.50      -15.00       0       0       7"
        "       8       \n"
        "       \n"
        "Group data:        \n"
        "     g_line     g_stat     group_x     group_y  g_elev  rRefSt  rDatSt       \n"
        " 2147483647          1      100.00     -100.00     -10      -3       4       \n";
    QFile text(textName);
    QVERIFY(text.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(text.readAll(), golden);
}

void TestOryxSegyGeometry::receiversByStationAlone()
{
    // With the receiver line a divisor of the station word, the station word alone tells
    // receivers apart: line words 1 and 2 under one station word are one receiver.
    KvSegyFile fixture;
    fixture.format = 8;
    fixture.samplesPerTrace = 2;
    // set(41, 4, n) writes n to the four bytes at 41, which the checks at at + 16 read back as
    // receiver elevation. Each trace gets its own value, so the record shows which trace filled
    // it.
    fixture.traces << KvSegyTrace().ffid(1).groupLineStation(1, 2005).set(41, 4, 1)
                   << KvSegyTrace().ffid(1).groupLineStation(2, 2005).set(41, 4, 2)
                   << KvSegyTrace().ffid(2).groupLineStation(2, 3001).set(41, 4, 3);
    open(fixture);
    OryxHeaderDef def;
    def.setWord(OryxHeaderDef::GroupLine, 1000, 4);
    m_segy->copyHdrDef(def);
    QString geoName = m_dir.filePath(QStringLiteral("stations.geo"));
    int sources = 0;
    int groups = 0;
    const QVector<ffidIndex> runs{{1, 0, 1}, {2, 2, 2}};
    QVERIFY(
        m_segy->createGeometryFile(runs, false, true, geoName, &sources, &groups, nullptr, NoStop));
    // Two receivers: the shared word 2005 and 3001.
    QCOMPARE(groups, 2);
    const QByteArray geo = contents(geoName);
    // The first source is marked as repeating a receiver, because both its traces give 2005.
    QCOMPARE(int16At(geo, 8 + 34), qint16(1));
    QCOMPARE(int16At(geo, 8 + 36 + 34), qint16(0));
    const int at = 8 + 2 * 36;
    QCOMPARE(int32At(geo, at), 2);      // 2005 / 1000
    QCOMPARE(int32At(geo, at + 4), 5);  // 2005 % 1000
    QCOMPARE(int32At(geo, at + 16), 2); // from the later trace
    QCOMPARE(int32At(geo, at + 28), 3); // 3001 / 1000
    QCOMPARE(int32At(geo, at + 28 + 4), 1);
}

void TestOryxSegyGeometry::progressOnlyForLargeFiles()
{
    open(geometryFixture());
    QString geoName = m_dir.filePath(QStringLiteral("small.geo"));
    int sources = 0;
    int groups = 0;
    IntReceiver receiver;
    QVector<ffidIndex> many;
    for (int i = 0; i < 8; ++i)
        many.append({i, i, i});
    QVERIFY(m_segy->createGeometryFile(many, false, true, geoName, &sources, &groups, &receiver,
                                       NoStop));
    // No report at all on this small input.
    QVERIFY(receiver.reports.isEmpty());
}

void TestOryxSegyGeometry::progressInTens()
{
    // Reports depend on the runs alone: twenty runs whose last trace index is 1,000,000 (the
    // traces beyond this small file are not read).
    open(geometryFixture());
    QVector<ffidIndex> runs;
    // i % 8 keeps these runs inside the eight fixture traces, so all of them are read.
    for (int i = 0; i < 19; ++i)
        runs.append({i, i % 8, i % 8});
    // This run alone pushes the last trace index to 1,000,000.
    runs.append({19, 7, 1000000});
    QString geoName = m_dir.filePath(QStringLiteral("large.geo"));
    int sources = 0;
    int groups = 0;
    IntReceiver receiver;
    QVERIFY(m_segy->createGeometryFile(runs, false, true, geoName, &sources, &groups, &receiver,
                                       NoStop));
    QCOMPARE(receiver.reports, (QVector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    QCOMPARE(sources, 20);
    // Twenty runs give twenty sources. The traces read are still the eight of the fixture, so
    // there are the same five receivers.
    QCOMPARE(groups, 5);

    // A receiver of the other form only is looked up and skipped.
    PairReceiver pair;
    QVERIFY(
        m_segy->createGeometryFile(runs, false, true, geoName, &sources, &groups, &pair, NoStop));
    QCOMPARE(pair.calls, 0);
}

void TestOryxSegyGeometry::stopLeavesNoFile()
{
    open(geometryFixture());
    QVector<ffidIndex> runs;
    for (int i = 0; i < 19; ++i)
        runs.append({i, i % 8, i % 8});
    runs.append({19, 7, 1000000});
    // An older file at the target path, to show a stopped run removes it.
    QString geoName = write(QStringLiteral("stopped.geo"), QByteArray("an older file"));
    int sources = -1;
    int groups = -1;
    std::atomic<bool> stop{false};
    IntReceiver receiver;
    receiver.stopAt50 = &stop;
    QVERIFY(!m_segy->createGeometryFile(runs, false, true, geoName, &sources, &groups, &receiver,
                                        stop));
    // Reporting ends at 50, where the receiver raised the stop flag.
    QCOMPARE(receiver.reports, (QVector<int>{10, 20, 30, 40, 50}));
    QVERIFY(!QFileInfo::exists(geoName));
    // The counts keep their prior values when the run is stopped.
    QCOMPARE(sources, -1);
    QCOMPARE(groups, -1);

    // A flag raised before the call: the run fails at once, writes no file and leaves the counts
    // alone.
    const std::atomic<bool> stopped{true};
    QVERIFY(!m_segy->createGeometryFile(Runs, false, true, geoName, &sources, &groups, nullptr,
                                        stopped));
    QVERIFY(!QFileInfo::exists(geoName));
    QCOMPARE(sources, -1);
}

void TestOryxSegyGeometry::tracesCutWhileRead()
{
    // The traces are cut away by another program after the layout was read: the receiver
    // scan reads zeros where they were, and the geometry is refused, an older file kept.
    const KvSegyFile fixture = geometryFixture();
    const QString path = write(QStringLiteral("cut.sgy"), fixture.bytes());
    // Opened while the file still has all its bytes.
    KvShrunkFile file(path, fixture.bytes().size());
    QVERIFY(file.open(QIODevice::ReadOnly));
    OryxSegy segy(&file);
    // The trace count is taken while the file is whole.
    QCOMPARE(segy.totalTraces(), fixture.traces.size());
    // Keeps the 3600 bytes of SEG-Y text and binary headers plus half of traceBytes().
    QVERIFY(QFile::resize(path, 3600 + fixture.traceBytes() / 2));
    QString geoName = write(QStringLiteral("cut.geo"), QByteArray("an older file"));
    QString error;
    try {
        // Null count pointers and a null receiver are accepted.
        segy.createGeometryFile(Runs, false, true, geoName, nullptr, nullptr, nullptr, NoStop);
    } catch (const std::exception &failure) {
        error = QString::fromUtf8(failure.what());
    }
    QCOMPARE(error, QStringLiteral("Error: fail to read the file: ") + path);
    QVERIFY(segy.readFailed());
    // Unlike a stopped run, a failed read leaves the older file in place.
    QCOMPARE(contents(geoName), QByteArray("an older file"));
}

void TestOryxSegyGeometry::cannotCreate()
{
    open(geometryFixture());
    int sources = 0;
    int groups = 0;
    // The folder does not exist, so the file cannot be created.
    QString missing = m_dir.filePath(QStringLiteral("no/folder/line.geo"));
    QCOMPARE(thrown([&] {
                 m_segy->createGeometryFile(Runs, false, true, missing, &sources, &groups, nullptr,
                                            NoStop);
             }),
             QStringLiteral("Error: fail to create the file: ") + missing);

    // The SEG-Y file is never replaced by its geometry.
    const QByteArray before = contents(m_file.fileName());
    // The target is the SEG-Y file that m_segy has open.
    QString itself = m_file.fileName();
    QCOMPARE(thrown([&] {
                 m_segy->createGeometryFile(Runs, false, true, itself, &sources, &groups, nullptr,
                                            NoStop);
             }),
             QStringLiteral("Error: fail to create the file: ") + itself);
    // The refused call left the SEG-Y bytes unchanged.
    QCOMPARE(contents(m_file.fileName()), before);
}

void TestOryxSegyGeometry::readHandWrittenFile()
{
    // One source and two groups. The hex fields match the values checked below.
    const QByteArray geo = QByteArray::fromHex("01000000 02000000"
                                               "e9030000 05000000 65000000"
                                               "0000803f 00000040 9cffffff"
                                               "0300 0000 0000 0000 0100 0000"
                                               "06000000 c9000000 00004040 00008040"
                                               "0a000000 0000 0000 00000000"
                                               "07000000 ca000000 0000a040 0000c040"
                                               "0b000000 0000 0000 00000000");
    QString geoName = write(QStringLiteral("hand.geo"), geo);
    QVector<sgeo> sources;
    // Pre-filled with seven records, to show readGeometry replaces the contents instead of
    // appending.
    QVector<rgeo> groups(7);
    QVERIFY(OryxSegy::readGeometry(geoName, sources, groups));
    QCOMPARE(sources.size(), 1);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(sources[0].ffid, 1001);
    QCOMPARE(sources[0].s_stat, 101);
    QCOMPARE(sources[0].source_y, 2.0f);
    QCOMPARE(sources[0].s_elev, -100);
    QCOMPARE(sources[0].s_depth, qint16(3));
    QCOMPARE(sources[0].dupFlag, qint16(1));
    QCOMPARE(groups[0].g_stat, 201);
    QCOMPARE(groups[0].group_y, 4.0f);
    QCOMPARE(groups[1].g_line, 7);
    QCOMPARE(groups[1].group_x, 5.0f);
    QCOMPARE(groups[1].g_elev, 11);
}

void TestOryxSegyGeometry::corruptFilesAreRefused_data()
{
    // Each row is a file that readGeometry must refuse. With missing true, no file is written at
    // all.
    QTest::addColumn<QByteArray>("bytes"); // empty with "missing": no file at all
    QTest::addColumn<bool>("missing");
    const QByteArray valid =
        QByteArray::fromHex("01000000 01000000") + QByteArray(36, '\1') + QByteArray(28, '\2');
    QTest::newRow("missing") << QByteArray() << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("counts cut short") << valid.left(7) << false;
    // Counts that need far more bytes than the file holds.
    QTest::newRow("huge source count") << QByteArray::fromHex("ffffff7f 00000000") << false;
    QTest::newRow("huge group count")
        << (QByteArray::fromHex("00000000 ffffff7f") + QByteArray(28, '\0')) << false;
    // A count of -1 with otherwise valid records.
    QTest::newRow("negative count")
        << QByteArray::fromHex("ffffffff 01000000") + valid.mid(8) << false;
    // The size must equal 8 + 36 * sources + 28 * groups exactly, so one byte less or more is
    // refused.
    QTest::newRow("one byte short") << valid.left(valid.size() - 1) << false;
    QTest::newRow("one byte more") << valid + '\0' << false;
}

void TestOryxSegyGeometry::corruptFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, missing);
    QString geoName = m_dir.filePath(QStringLiteral("corrupt.geo"));
    // Clears the file left by an earlier row, so the missing row really has none.
    QFile::remove(geoName);
    if (!missing)
        QVERIFY(!write(QStringLiteral("corrupt.geo"), bytes).isEmpty());
    QVector<sgeo> sources;
    QVector<rgeo> groups;
    // Every row throws the same open message.
    QCOMPARE(thrown([&] { OryxSegy::readGeometry(geoName, sources, groups); }),
             QStringLiteral("Error: fail to open the file: ") + geoName);
    // The output vectors stay empty after a refusal.
    QVERIFY(sources.isEmpty());
    QVERIFY(groups.isEmpty());

    QString textName = write(QStringLiteral("corrupt.txt"), "kept");
    QVERIFY(!OryxSegy::exportGeometry(geoName, textName, false));
    // A failed export leaves an existing text file untouched.
    QCOMPARE(contents(textName), QByteArray("kept"));
}

void TestOryxSegyGeometry::exportFailures()
{
    // Zero sources and zero groups, a valid file.
    const QByteArray geo = QByteArray::fromHex("00000000 00000000");
    QString geoName = write(QStringLiteral("empty.geo"), geo);
    QString folderMissing = m_dir.filePath(QStringLiteral("no/folder/empty.txt"));
    QVERIFY(!OryxSegy::exportGeometry(geoName, folderMissing, false));
    QString itself = geoName;
    // Exporting onto the geometry file itself fails and leaves it unchanged.
    QVERIFY(!OryxSegy::exportGeometry(geoName, itself, false));
    QCOMPARE(contents(geoName), geo);

    QString textName = m_dir.filePath(QStringLiteral("empty.txt"));
    QVERIFY(OryxSegy::exportGeometry(geoName, textName, false));
    // Empty tables still give eight lines: two counts, a blank, Source data, its header, the
    // seven-space line, Group data and its header.
    QCOMPARE(contents(textName).count('\n'), 8);
}

void TestOryxSegyGeometry::groupInterval_data()
{
    QTest::addColumn<QVector<rgeo>>("groups");
    QTest::addColumn<float>("interval");
    QTest::newRow("none") << QVector<rgeo>() << 0.0f;
    QTest::newRow("one record") << groupsOf({{1, 0, 0}}) << 0.0f;
    QTest::newRow("no neighbours on one line")
        << groupsOf({{1, 0, 0}, {2, 10, 0}, {1, 20, 0}}) << 0.0f;
    // A spacing of 100 is excluded from the mean.
    QTest::newRow("100 m apart is ignored") << groupsOf({{1, 0, 0}, {1, 100, 0}}) << 0.0f;
    QTest::newRow("mean over lines") << groupsOf(
        {{1, 0, 0}, {1, 25, 0}, {1, 75, 0}, {2, 75, 0}, {2, 175, 0}, {2, 175, 30}, {2, 175, 70}})
                                     << 36.25f;
    QVector<rgeo> spaced;
    for (int i = 0; i < 1000; ++i)
        spaced += groupsOf({{1, 10.0 * i, 0}});
    // Record 1001 would add a gap of 50 after 9990. Only the first 1000 records are used, so the
    // mean stays 10.
    spaced += groupsOf({{1, 9990 + 50, 0}});
    QTest::newRow("first 1000 records only") << spaced << 10.0f;
}

void TestOryxSegyGeometry::groupInterval()
{
    QFETCH(QVector<rgeo>, groups);
    QFETCH(float, interval);
    // Exact float comparison, since each expected value is exactly representable.
    QCOMPARE(OryxSegy::groupInterval(groups), interval);
}

// The .moc include below supplies the meta-object code for the Q_OBJECT classes declared in this
// file.
KV_TEST_MAIN(TestOryxSegyGeometry)
#include "TestOryxSegyGeometry.moc"
