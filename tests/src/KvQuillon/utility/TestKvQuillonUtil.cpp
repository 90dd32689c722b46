/*
 * Tests KvQuillonUtil::displaySegyInfo, which reads a SEG-Y file and reports its header values in
 * one information box. Files are written into a temporary folder from KvSegyFile descriptions. A
 * KvMessageBoxRecorder captures each box request, so its icon, title, text, buttons and parent can
 * be compared with the text built by expectedText. The data rows cover format codes, sample counts
 * and intervals, a file too short to be SEG-Y, paths that are not readable files, and the Chinese
 * texts.
 */
#include "KvQuillonUtil.h"
#include "KvTranslator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "KvMessageBoxRecorder.h"
#include "KvSegyFile.h"
#include "KvTestRegistry.h"

namespace {

//! The box's text, with its fixed-width labels written out by hand.
QString expectedText(const QString &path, qint64 bytes, int interval, int lengthMs,
                     const QString &format, int traces)
{
    // The text starts with a line break and ends each line with a full stop; the interval is in
    // microseconds and the length in milliseconds.
    return QStringLiteral("\n"
                          "File:         %1.\n"
                          "File Size:    %2 Bytes.\n"
                          "Sample Rate:  %3 μs.\n"
                          "Trace Length: %4 ms.\n"
                          "Data Format:  %5.\n"
                          "Total Traces: %6.\n")
        .arg(path)
        .arg(bytes)
        .arg(interval)
        .arg(lengthMs)
        .arg(format)
        .arg(traces);
}

} // namespace

class TestKvQuillonUtil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void summary_data();
    void summary();
    void notSegy();
    void noFileNoBox_data();
    void noFileNoBox();
    void chineseTexts();

private:
    // Gives an empty path when writing fails, which callers check before using it.
    QString writeSegy(const KvSegyFile &file, const QString &name);

    QTemporaryDir m_dir;
};

void TestKvQuillonUtil::initTestCase()
{
    QVERIFY(m_dir.isValid());
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
}

void TestKvQuillonUtil::cleanup()
{
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

QString TestKvQuillonUtil::writeSegy(const KvSegyFile &file, const QString &name)
{
    const QString path = m_dir.filePath(name);
    return file.write(path) ? path : QString();
}

void TestKvQuillonUtil::summary_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("traces");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lengthMs");
    QTest::addColumn<QString>("formatText");

    // The rows fit length = (samples − 1) × interval / 1000 in integer arithmetic. For example,
    // 1001 samples at 2000 µs give 1000 × 2000 / 1000 = 2000 ms, and 11 samples at 4000 µs give 40
    // ms.
    QTest::newRow("1001 samples at 2000 us") << 1 << 1001 << 2000 << 3 << "line 7.sgy" << 2000
                                             << "4-byte IBM floating-point";
    QTest::newRow("4001 samples at 250 us") << 5 << 4001 << 250 << 2 << "a.segy" << 1000
                                            << "4-byte IEEE floating-point";
    QTest::newRow("one sample") << 3 << 1 << 2000 << 4 << "one.sgy" << 0
                                << "2-byte, two's complement integer";
    // 1.5 ms and 1.999 ms: the division truncates.
    QTest::newRow("truncated") << 8 << 4 << 500 << 1 << "t.sgy" << 1
                               << "1-byte, two's complement integer";
    QTest::newRow("truncated below 2") << 2 << 1000 << 2 << 1 << "u.sgy" << 1
                                       << "4-byte, two's complement integer";
    // Code 9 has no name in the summary, so its format text is empty.
    QTest::newRow("unknown format") << 9 << 10 << 1000 << 1 << "odd.sgy" << 9 << "";
    QTest::newRow("unicode path") << 1 << 11 << 4000 << 1 << "测线 3 — raw.sgy" << 40
                                  << "4-byte IBM floating-point";
}

void TestKvQuillonUtil::summary()
{
    QFETCH(int, format);
    QFETCH(int, samples);
    QFETCH(int, interval);
    QFETCH(int, traces);
    QFETCH(QString, name);
    QFETCH(int, lengthMs);
    QFETCH(QString, formatText);

    KvSegyFile file = KvSegyFile::regular(format, traces, samples);
    // regular lays out traces × samples; the interval is set afterwards, before writing.
    file.interval = interval;
    const QString path = writeSegy(file, name);
    QVERIFY(!path.isEmpty());

    QWidget parent;
    KvMessageBoxRecorder boxes;
    KvQuillonUtil::displaySegyInfo(path, &parent);
    QCOMPARE(boxes.requests().size(), 1);
    const KvMessageBox::Request box = boxes.last();
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.title, QStringLiteral("Segy Information"));
    // The parser refuses codes whose samples it does not decode: they hold no trace for it.
    const bool read = format == 1 || format == 3 || format == 5 || format == 8;
    // The expected size is the byte count of the generated file, so the reported size is the whole
    // file on disk.
    QCOMPARE(box.text, expectedText(path, file.bytes().size(), interval, lengthMs, formatText,
                                    read ? traces : 0));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    QCOMPARE(box.defaultButton, QMessageBox::Close);
    QCOMPARE(box.parent, &parent);
}

void TestKvQuillonUtil::notSegy()
{
    // Too short for a binary header: every value the reader gives is 0, code 0 reads as IBM.
    const QString shortFile = m_dir.filePath(QStringLiteral("notes.txt"));
    QFile text(shortFile);
    QVERIFY(text.open(QIODevice::WriteOnly));
    QCOMPARE(text.write(QByteArray(100, 'x')), qint64(100));
    text.close();

    // A header without samples per trace: no length, not a negative one.
    KvSegyFile empty = KvSegyFile::regular(1, 0, 0);
    empty.interval = 2000;
    empty.samplesPerTrace = 0;
    const QString noSamples = writeSegy(empty, QStringLiteral("empty.sgy"));

    KvMessageBoxRecorder boxes;
    KvQuillonUtil::displaySegyInfo(shortFile, nullptr);
    KvQuillonUtil::displaySegyInfo(noSamples, nullptr);
    QCOMPARE(boxes.requests().size(), 2);
    QCOMPARE(boxes.requests().at(0).text,
             expectedText(shortFile, 100, 0, 0, QStringLiteral("4-byte IBM floating-point"), 0));
    QVERIFY(!boxes.requests().at(0).parent);
    // 3600 bytes is the size of the SEG-Y textual and binary headers with no traces. Here (0 − 1)
    // × 2000 / 1000 would give −2, so the expected length is 0.
    QCOMPARE(boxes.requests().at(1).text,
             expectedText(noSamples, 3600, 2000, 0, QStringLiteral("4-byte IBM floating-point"),
                          0));
}

void TestKvQuillonUtil::noFileNoBox_data()
{
    QTest::addColumn<QString>("path");
    // A missing file, a folder and an empty path must each produce no box at all.
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("gone.sgy"));
    QTest::newRow("folder") << m_dir.path();
    QTest::newRow("empty path") << QString();
}

void TestKvQuillonUtil::noFileNoBox()
{
    QFETCH(QString, path);
    KvMessageBoxRecorder boxes;
    KvQuillonUtil::displaySegyInfo(path, nullptr);
    QVERIFY(boxes.requests().isEmpty());
}

void TestKvQuillonUtil::chineseTexts()
{
    KvSegyFile file = KvSegyFile::regular(1, 1, 1001);
    file.interval = 2000;
    const QString path = writeSegy(file, QStringLiteral("cn.sgy"));
    // The language is switched after writing and before the call, so the box's texts are
    // translated when it is built.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);

    KvMessageBoxRecorder boxes;
    KvQuillonUtil::displaySegyInfo(path, nullptr);
    const QString text = boxes.last().text;
    QCOMPARE(boxes.last().title, QStringLiteral("SEG-Y 信息"));
    // Substrings are checked rather than the whole text; each failure message prints the full
    // text.
    QVERIFY2(text.contains(QStringLiteral("2000 毫秒。")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("2000 微秒。")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("4 字节 IBM 浮点数.")), qPrintable(text));
    QVERIFY2(text.contains(path + QStringLiteral(".\n")), qPrintable(text));
}

KV_TEST_MAIN(TestKvQuillonUtil)
#include "TestKvQuillonUtil.moc"
