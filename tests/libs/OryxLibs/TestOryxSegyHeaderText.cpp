/*
 * Tests the text OryxSegy produces about a file and its header definition. showSeisSummary returns
 * ten strings, a label and then its value, for file size, sample format, interval, samples per
 * trace and trace count. showHdrDef returns sixteen "name: position,bytes" lines, ending with the
 * scalar flag. setHdrDef reads a definition text file and either replaces the whole table, or,
 * when the file is refused, keeps the table set earlier by copyHdrDef and prints a debug message.
 * The locale is pinned to US English for the run, so grouped digits read with commas.
 */
#include "KvSegyFile.h"
#include "KvTestRegistry.h"
#include "OryxSegy.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestOryxSegyHeaderText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sizeTexts_data();
    void sizeTexts();
    void summaryOfAFile();
    void formatTexts_data();
    void formatTexts();
    void listing();
    void loadDefinition_data();
    void loadDefinition();
    void missingDefinitionFile();

private:
    void open(const QString &path);

    QTemporaryDir m_dir;
    // Reopened under a new name by open() for each test.
    QFile m_file;
    // Made over m_file, so it is dropped before that file is closed.
    std::unique_ptr<OryxSegy> m_segy;
};

namespace {

// The listing of the standard layout, coordinates unscaled.
const QStringList StandardListing{
    "         ffid: 9,4",   "      channel: 13,4",  "       offset: 37,4",  "  g_elevation: 41,4",
    "  s_elevation: 45,4",  "      s_depth: 49,4",  "     source_x: 73,4",  "     source_y: 77,4",
    "      group_x: 81,4",  "      group_y: 85,4",  "       s_line: 181,4", "    s_station: 185,4",
    "       g_line: 189,4", "    g_station: 193,4", "  coor_scalar: 71,2",  "enable_scalar: no",
};

// Lines 2 to 17 of a definition file for the standard layout.
const QStringList StandardPairs{"9,4",  "13,4", "37,4",  "41,4",  "45,4",  "49,4",  "73,4", "77,4",
                                "81,4", "85,4", "181,4", "185,4", "189,4", "193,4", "71,2", "0,4"};

// Title line first, then one line per pair, each ended by lineEnd. With StandardPairs the last
// pair is the scalar flag line: "0,4" lists as no and "1,2" as yes.
QByteArray definitionFile(const QStringList &pairs, const QByteArray &lineEnd = "\n")
{
    QByteArray text = "header definition" + lineEnd;
    for (const QString &pair : pairs)
        text += pair.toLatin1() + lineEnd;
    return text;
}

// Takes the list by value, so the constant lists stay as they are.
QStringList replaced(QStringList list, int index, const QString &value)
{
    list[index] = value;
    return list;
}

// Printed as a debug message whenever a definition file is refused.
const char RefusedMessage[] = "Error: the textual file of header definition is not correct.";

} // namespace

void TestOryxSegyHeaderText::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Sizes and counts are grouped with commas, as the expected strings need.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestOryxSegyHeaderText::cleanupTestCase()
{
    m_segy.reset();
    // The object goes before the default locale is given back.
    QLocale::setDefault(QLocale::system());
}

void TestOryxSegyHeaderText::open(const QString &path)
{
    m_segy.reset();
    m_file.close();
    m_file.setFileName(path);
    QVERIFY(m_file.open(QIODevice::ReadOnly));
    m_segy.reset(new OryxSegy(&m_file));
}

void TestOryxSegyHeaderText::sizeTexts_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    // Up to 1024 bytes the size stays in bytes, and 1025 already shows as 1.00 KB; each text ends
    // with a space after the exact count.
    QTest::newRow("0") << qint64(0) << "0 Bytes (0 bytes) ";
    QTest::newRow("1,024") << qint64(1024) << "1,024 Bytes (1,024 bytes) ";
    QTest::newRow("1,025") << qint64(1025) << "1.00 KB (1,025 bytes) ";
    QTest::newRow("1,572,864") << qint64(1572864) << "1.50 MB (1,572,864 bytes) ";
    // 1,048,576 still shows in KB, as 1024.00; MB starts above it, as 1,572,864 gives 1.50 MB.
    QTest::newRow("1 MiB") << qint64(1048576) << "1024.00 KB (1,048,576 bytes) ";
    // The cast to qint64 comes before the shift, because 5 << 30 needs more than 32 bits.
    QTest::newRow("5 GiB") << (qint64(5) << 30) << "5.00 GB (5,368,709,120 bytes) ";
}

void TestOryxSegyHeaderText::sizeTexts()
{
    QFETCH(qint64, size);
    QFETCH(QString, text);
    const QString path = m_dir.filePath(QStringLiteral("sized.sgy"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.resize(size)); // sparse: no disk space for the large sizes
    }
    open(path);
    const QStringList summary = m_segy->showSeisSummary();
    // Ten strings whatever the size, even for an empty file.
    QCOMPARE(summary.size(), 10);
    QCOMPARE(summary.at(1), text);
    m_segy.reset();
    m_file.close();
    // Removes the sparse file, which can be gigabytes in size, before the next row.
    QFile::remove(path);
}

void TestOryxSegyHeaderText::summaryOfAFile()
{
    // Format 3 has 2-byte samples, so each trace is 240 + 100 * 2 = 440 bytes and the file is 3600
    // + 1234 * 440 = 546,560 bytes; 546,560 / 1024 = 533.75 KB.
    KvSegyFile fixture = KvSegyFile::regular(3, 1234, 100);
    fixture.interval = 2000;
    const QString path = m_dir.filePath(QStringLiteral("summary.sgy"));
    QVERIFY(fixture.write(path));
    open(path);
    const QStringList expected{"File size",         "533.75 KB (546,560 bytes) ",
                               "Sample format",     "2-byte, two's complement integer",
                               "Sample interval",   "2000 microsecond",
                               "Samples per trace", "100",
                               "Number of traces",  "1,234"};
    QCOMPARE(m_segy->showSeisSummary(), expected);
}

void TestOryxSegyHeaderText::formatTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "4-byte IBM floating-point";
    QTest::newRow("2") << 2 << "4-byte, two's complement integer";
    QTest::newRow("3") << 3 << "2-byte, two's complement integer";
    QTest::newRow("4") << 4 << "4-byte fixed-point with gain";
    QTest::newRow("5") << 5 << "4-byte IEEE floating-point";
    QTest::newRow("8") << 8 << "1-byte, two's complement integer";
    // Codes without a name give an empty string at index 3; the entry is still there.
    QTest::newRow("7") << 7 << "";
    QTest::newRow("0") << 0 << "";
}

void TestOryxSegyHeaderText::formatTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    KvSegyFile fixture = KvSegyFile::regular(code, 2, 10);
    const QString path = m_dir.filePath(QStringLiteral("format.sgy"));
    QVERIFY(fixture.write(path));
    open(path);
    const QStringList summary = m_segy->showSeisSummary();
    QCOMPARE(summary.size(), 10);
    QCOMPARE(summary.at(3), text);
    // The other strings are there whatever the code.
    for (int i = 0; i < summary.size(); ++i) {
        if (i != 3)
            QVERIFY(!summary.at(i).isEmpty());
    }
    // The regular fixture's interval reads as 1000 microseconds, whatever the format.
    QCOMPARE(summary.at(5), QStringLiteral("1000 microsecond"));
}

void TestOryxSegyHeaderText::listing()
{
    const QString path = m_dir.filePath(QStringLiteral("listing.sgy"));
    // A freshly opened file starts from the standard table.
    QVERIFY(KvSegyFile::regular(1, 1, 1).write(path));
    open(path);
    QCOMPARE(m_segy->showHdrDef(), StandardListing);

    OryxHeaderDef def;
    def.setWord(OryxHeaderDef::SourceLine, 1000, 4);
    def.setWord(OryxHeaderDef::CoorScalar, 69, 4);
    // Flag 2 also lists as yes.
    def.setScalarFlag(2);
    m_segy->copyHdrDef(def);
    QStringList expected = StandardListing;
    // Index 10 is s_line, 14 the scalar word and 15 the flag.
    expected[10] = QStringLiteral("       s_line: 1000,4");
    expected[14] = QStringLiteral("  coor_scalar: 69,4");
    expected[15] = QStringLiteral("enable_scalar: yes");
    QCOMPARE(m_segy->showHdrDef(), expected);
}

void TestOryxSegyHeaderText::loadDefinition_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("listing"); // empty: refused, the table stays

    // Expected table once the FFID pair is 5,2 and the flag line is 1,2.
    QStringList moved = StandardListing;
    moved[0] = QStringLiteral("         ffid: 5,2");
    moved[15] = QStringLiteral("enable_scalar: yes");
    QTest::newRow("accepted") << definitionFile(
        replaced(replaced(StandardPairs, 0, "5,2"), 15, "1,2"))
                              << moved;
    // Blanks around the numbers and CR LF line ends are accepted.
    QTest::newRow("Windows line ends, blanks")
        << definitionFile(replaced(replaced(StandardPairs, 0, " 5 , 2 "), 15, "1,2"), "\r\n")
        << moved;
    QTest::newRow("standard, scalar off") << definitionFile(StandardPairs) << StandardListing;
    // A four-digit position is accepted for the source line.
    QTest::newRow("source line a divisor")
        << definitionFile(replaced(StandardPairs, 10, "1000,4"))
        << replaced(StandardListing, 10, "       s_line: 1000,4");
    // Position 0 is accepted for the group line, though it is refused for the FFID below.
    QTest::newRow("no group line") << definitionFile(replaced(StandardPairs, 12, "0,4"))
                                   << replaced(StandardListing, 12, "       g_line: 0,4");
    // 239 with 2 bytes ends at 240, the last header byte, and is accepted; 238 with 4 bytes would
    // end at 241 and is refused.
    QTest::newRow("last two bytes") << definitionFile(replaced(StandardPairs, 2, "239,2"))
                                    << replaced(StandardListing, 2, "       offset: 239,2");
    // Parts after the second number, and lines after the last pair, are ignored.
    QTest::newRow("extra parts and lines")
        << definitionFile(replaced(StandardPairs, 1, "13,4,ignored") << "more"
                                                                     << "")
        << StandardListing;

    QTest::newRow("offset at 241")
        << definitionFile(replaced(StandardPairs, 2, "241,4")) << QStringList();
    QTest::newRow("four bytes from 238")
        << definitionFile(replaced(StandardPairs, 2, "238,4")) << QStringList();
    QTest::newRow("FFID at 0") << definitionFile(replaced(StandardPairs, 0, "0,4"))
                               << QStringList();
    QTest::newRow("group line across the end")
        << definitionFile(replaced(StandardPairs, 12, "239,4")) << QStringList();
    QTest::newRow("3 bytes") << definitionFile(replaced(StandardPairs, 5, "49,3")) << QStringList();
    QTest::newRow("scalar line 1,3")
        << definitionFile(replaced(StandardPairs, 15, "1,3")) << QStringList();
    // Only 15 pairs after the title, one fewer than the table has entries.
    QTest::newRow("16 lines") << definitionFile(StandardPairs.mid(0, 15)) << QStringList();
    QTest::newRow("no comma") << definitionFile(replaced(StandardPairs, 7, "77 4"))
                              << QStringList();
    QTest::newRow("empty byte count")
        << definitionFile(replaced(StandardPairs, 7, "77,")) << QStringList();
    QTest::newRow("not a number") << definitionFile(replaced(StandardPairs, 7, "x77,4"))
                                  << QStringList();
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void TestOryxSegyHeaderText::loadDefinition()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, listing);
    const QString segyPath = m_dir.filePath(QStringLiteral("definition.sgy"));
    QVERIFY(KvSegyFile::regular(1, 1, 1).write(segyPath));
    open(segyPath);
    // A table other than the standard one, so that "unchanged" cannot pass for "reset".
    OryxHeaderDef before;
    // The channel word at 17,2 differs from the standard 13,4.
    before.setWord(OryxHeaderDef::ChannelNo, 17, 2);
    m_segy->copyHdrDef(before);
    const QStringList unchanged = m_segy->showHdrDef();

    QString name = m_dir.filePath(QStringLiteral("definition.txt"));
    {
        QFile text(name);
        QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The written byte count must equal the data's, so that the loader sees the whole text.
        QCOMPARE(text.write(file), qint64(file.size()));
    }
    if (listing.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, RefusedMessage);
    m_segy->setHdrDef(name);
    // An accepted file replaces every entry, including the channel word set before.
    QCOMPARE(m_segy->showHdrDef(), listing.isEmpty() ? unchanged : listing);
}

void TestOryxSegyHeaderText::missingDefinitionFile()
{
    const QString segyPath = m_dir.filePath(QStringLiteral("definition.sgy"));
    QVERIFY(KvSegyFile::regular(1, 1, 1).write(segyPath));
    open(segyPath);
    OryxHeaderDef before;
    before.setScalarFlag(1);
    m_segy->copyHdrDef(before);
    QString name = m_dir.filePath(QStringLiteral("no such definition.txt"));
    // Both debug messages are expected, in this order.
    QTest::ignoreMessage(QtDebugMsg,
                         "Warning: fail to open the textual file of header definition.");
    QTest::ignoreMessage(QtDebugMsg, "The header definition keeps the default setting.");
    m_segy->setHdrDef(name);
    // The flag set by copyHdrDef survives the failed load.
    QCOMPARE(m_segy->showHdrDef().last(), QStringLiteral("enable_scalar: yes"));
}

KV_TEST_MAIN(TestOryxSegyHeaderText)
#include "TestOryxSegyHeaderText.moc"
