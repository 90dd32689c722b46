/*
 * Checks what SeisSummaryDialog shows for files written here with chosen binary header values,
 * comparing the five value labels as one list for each row. It then checks the dialog's fixed
 * form: its size, its bold captions, and a default Close button that accepts. The US English
 * locale is set first so that the thousands separators and decimal points in the expected texts
 * match.
 */
#include "KvBigEndian.h"
#include "KvQuillonTestSupport.h"
#include "SeisSummaryDialog.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

// The summary's labels as one table, in an English locale, on files whose headers are
// written by hand: sizes, trace lengths, format codes, and damaged files.

namespace {

//! A file of \a size bytes (sparse beyond what is written) whose binary header, when the
//! file holds one, gives the interval, the samples per trace and the format code.
bool writeFile(const QString &path, qint64 size, int interval, int samples, int code)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Only the first min(size, 3600) bytes are written, all spaces. A file shorter than 3600 bytes
    // gets no binary header, and the rows expect 0 traces for it.
    QByteArray head(int(qMin<qint64>(size, 3600)), ' ');
    if (head.size() == 3600) {
        // Zeroes the 400-byte binary header, then puts the interval, samples per trace and format
        // code at 0-based offsets 3216, 3220 and 3224, which are SEG-Y bytes 3217, 3221 and 3225.
        head.replace(3200, 400, QByteArray(400, '\0'));
        KvBigEndian::put(head, 3216, 2, interval);
        KvBigEndian::put(head, 3220, 2, samples);
        KvBigEndian::put(head, 3224, 2, code);
    }
    // resize then extends the file to its full size without writing the rest.
    return file.write(head) == head.size() && file.resize(size);
}

} // namespace

class TestSeisSummaryDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labels_data();
    void labels();
    void form();

private:
    QTemporaryDir m_folder;
};

void TestSeisSummaryDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(m_folder.isValid());
}

void TestSeisSummaryDialog::labels_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("samples"); // as the 16-bit word stores it
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("shown"); // size, format, interval, length, traces

    QTest::newRow("1,024 bytes stay in Bytes; shorter than the headers: 0 traces")
        << qint64(1024) << 0 << 0 << 0
        << QStringList{"1,024 Bytes (1,024 bytes) ", "", "0 microsecond", "0 ms", "0"};
    QTest::newRow("1,025 bytes: 1.00 KB")
        << qint64(1025) << 0 << 0 << 0
        << QStringList{"1.00 KB (1,025 bytes) ", "", "0 microsecond", "0 ms", "0"};
    // Traces are (size - 3600) / (samples × bytes per sample + 240), rounded down: 1,044,976 /
    // 8240 = 126.8, shown as 126. Trace length is (samples - 1) × interval in ms, so 1999 × 2000
    // us = 3998 ms.
    QTest::newRow("1,048,576 bytes: 1024.00 KB; 2000 samples at 2000 us: 3998 ms")
        << qint64(1048576) << 2000 << 2000 << 1
        << QStringList{"1024.00 KB (1,048,576 bytes) ", "4-byte IBM floating-point",
                       "2000 microsecond", "3998 ms", "126"};
    // Code 3 uses 2 bytes a sample, so a trace is 1001 × 2 + 240 = 2242 bytes, and 1,610,609,136 /
    // 2242 gives 718,380.
    QTest::newRow("a sparse 1.5 GiB file in code 3")
        << qint64(1610612736) << 1000 << 1001 << 3
        << QStringList{"1.50 GB (1,610,612,736 bytes) ", "2-byte, two's complement integer",
                       "1000 microsecond", "1000 ms", "718,380"};
    QTest::newRow("10 traces of 1001 samples in code 1")
        << qint64(3600 + 10 * (1001 * 4 + 240)) << 4000 << 1001 << 1
        << QStringList{"44.96 KB (46,040 bytes) ", "4-byte IBM floating-point",
                       "4000 microsecond", "4000 ms", "10"};
    // The count follows the declared code, so the same 40,400 trace bytes divided into 2242-byte
    // traces give 18.
    QTest::newRow("the same file declared as code 3")
        << qint64(3600 + 10 * (1001 * 4 + 240)) << 4000 << 1001 << 3
        << QStringList{"44.96 KB (46,040 bytes) ", "2-byte, two's complement integer",
                       "4000 microsecond", "4000 ms", "18"};
    // One byte a sample makes 10 + 240 = 250 bytes a trace, so 750 / 250 = 3 traces; 9 × 500 us is
    // 4.5 ms, shown as 4.
    QTest::newRow("code 8")
        << qint64(3600 + 3 * 250) << 500 << 10 << 8
        << QStringList{"4.25 KB (4,350 bytes) ",
                       "1-byte, two's complement integer", "500 microsecond", "4 ms", "3"};
    QTest::newRow("an unknown code: no text, 240 bytes a trace")
        << qint64(3600 + 2400) << 2000 << 100 << 7
        << QStringList{"5.86 KB (6,000 bytes) ", "", "2000 microsecond", "198 ms", "10"};
    QTest::newRow("one sample: 0 ms")
        << qint64(3600 + 244) << 2000 << 1 << 5
        << QStringList{"3.75 KB (3,844 bytes) ", "4-byte IEEE floating-point",
                       "2000 microsecond", "0 ms", "1"};
    // 0xff38 is -200 as a signed 16-bit word, so the trace size -200 × 4 + 240 is negative, and
    // both length and count show 0.
    QTest::newRow("a negative sample count: 0 ms, 0 traces")
        << qint64(3600 + 2400) << 2000 << 0xff38 << 1
        << QStringList{"5.86 KB (6,000 bytes) ", "4-byte IBM floating-point",
                       "2000 microsecond", "0 ms", "0"};
    // -50 samples of 4 bytes and the 240 header bytes would make a 40-byte trace.
    QTest::newRow("a small negative sample count: 0 traces")
        << qint64(3600 + 2400) << 2000 << 0xffce << 1
        << QStringList{"5.86 KB (6,000 bytes) ", "4-byte IBM floating-point",
                       "2000 microsecond", "0 ms", "0"};
}

void TestSeisSummaryDialog::labels()
{
    QFETCH(qint64, size);
    QFETCH(int, interval);
    QFETCH(int, samples);
    QFETCH(int, code);
    QFETCH(QStringList, shown);
    // Each row's file is named from a hash of its data tag, since tags hold commas and spaces, and
    // the file is removed afterwards.
    const QString path = m_folder.filePath(QString::number(qHash(QTest::currentDataTag()))
                                           + QStringLiteral(".sgy"));
    QVERIFY(writeFile(path, size, interval, samples, code));
    const SeisSummaryDialog dialog(path);
    // Value labels are found by object name, so renaming one in the dialog needs the same change
    // here.
    const auto label = [&dialog](const char *name) {
        return dialog.findChild<QLabel *>(QLatin1String(name))->text();
    };
    QCOMPARE(label("fileNameLabel"), path);
    QCOMPARE((QStringList{label("fileSizeLabel"), label("sampleFormatLabel"),
                          label("sampleRateLabel"), label("traceLengthLabel"),
                          label("totalTracesLabel")}),
             shown);
    QFile::remove(path);
}

void TestSeisSummaryDialog::form()
{
    const QString path = m_folder.filePath(QStringLiteral("form.sgy"));
    // Two traces of 50 code-1 samples, 440 bytes each; only the form is checked here.
    QVERIFY(writeFile(path, 3600 + 2 * 440, 2000, 50, 1));
    SeisSummaryDialog dialog(path);
    QCOMPARE(dialog.objectName(), QStringLiteral("SeisSummaryDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Seis Summary"));
    QCOMPARE(dialog.size(), QSize(570, 264));
    // The captions have their own object names, separate from the value labels', and each must be
    // bold.
    const QStringList captions{"File name:", "File size:", "Sample format:",
                               "Sample interval:", "Trace length:", "Number of traces:"};
    const char *names[] = {"segyName", "fileSize", "sampleFormat",
                           "sampleRate", "traceLength", "totalTraces"};
    for (int i = 0; i < captions.size(); ++i) {
        auto *caption = dialog.findChild<QLabel *>(QLatin1String(names[i]));
        QVERIFY(caption);
        QCOMPARE(caption->text(), captions.at(i));
        QVERIFY(caption->font().bold());
    }
    auto *close = dialog.findChild<QPushButton *>(QStringLiteral("closeButton"));
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QVERIFY(close->isDefault());
    // The dialog must be exposed before the mouse click. Clicking Close must leave the Accepted
    // result, and the picture is saved as a test artifact.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.grab().save(KvQuillonTestSupport::artifact(QStringLiteral("seissummary_dialog.png")));
}

KV_TEST_MAIN(TestSeisSummaryDialog)
#include "TestSeisSummaryDialog.moc"
