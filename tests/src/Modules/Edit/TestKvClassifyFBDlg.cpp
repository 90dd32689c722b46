/*
 * Tests the dialog that screens first breaks by time error. When built over a parser, the dialog
 * audits the file. The time error of a record is its first-break time minus its model time, taken
 * as an absolute value, and only records of status below 4 count. The dialog shows the total, the
 * count above an integer threshold with its percentage, a histogram, and a zone from the threshold
 * to the largest error. The threshold spin box, a zone drag, the tracker, the max-scale button, OK
 * (which starts a screening job), and the threaded audit with its progress dialog are each driven
 * here. Every expected number comes from the fixture's own byte reading or from plain arithmetic
 * on tenErrors.
 */
#include "KvClassifyFBDlg.h"

#include "KvFBFileParser.h"
#include "KvQuillonTestSupport.h"
#include "KvScreenFirstBreak.h"
#include "KvTimeErrorFixture.h"
#include "KvZonePicker.h"

#include <qwt_plot.h>
#include <qwt_plot_histogram.h>
#include <qwt_plot_zoneitem.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <qwt_text.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

#include "KvTestRegistry.h"

using namespace KvTimeErrorFixture;

namespace {

// Errors 0.5, 1.5, ... 9.5 ms on statuses 0 to 3, and two excluded records.
KvFbFile tenErrors()
{
    KvFbFile file;
    // Record i has error 0.5 + i ms; record 3, for instance, has time 33.5 against a model time of
    // 30.
    for (int i = 0; i < 10; ++i)
        file.records.append(record(i % 4, 30.0f + 0.5f + i, 30.0f));
    // Statuses 4 and 5 carry 80 ms errors that must stay out of the total of 10 and out of the
    // maximum of 9.5.
    file.records.append(record(4, 90.0f, 10.0f));
    file.records.append(record(5, 90.0f, 10.0f));
    return file;
}

QString text(QWidget &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QLatin1String(name))->text();
}

QSpinBox *box(QWidget &dialog, const char *name)
{
    return dialog.findChild<QSpinBox *>(QLatin1String(name));
}

QwtPlot *plot(QWidget &dialog)
{
    return dialog.findChild<QwtPlot *>(QStringLiteral("plot"));
}

template <typename Item>
Item *item(QWidget &dialog)
{
    // The first plot item of the wanted type, or null when there is none.
    for (QwtPlotItem *it : plot(dialog)->itemList()) {
        if (auto *found = dynamic_cast<Item *>(it))
            return found;
    }
    return nullptr;
}

// The picker's tracker text at the plot x \a x.
QString tracker(QWidget &dialog, double x)
{
    auto *picker = plot(dialog)->canvas()->findChild<KvZonePicker *>();
    const QwtScaleMap map = plot(dialog)->canvasMap(QwtPlot::xBottom);
    // The plot x becomes a canvas pixel through the bottom scale map; the y pixel 20 is arbitrary.
    const QPoint at(qRound(map.transform(x)), 20);
    return static_cast<QwtPicker *>(picker)->trackerText(at).text();
}

int progressDialogs()
{
    int count = 0;
    // topLevelWidgets lists hidden widgets too, so zero means every progress dialog is deleted,
    // not just closed.
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<QProgressDialog *>(widget) ? 1 : 0;
    return count;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which fails any byte comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestKvClassifyFBDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void showsTheAudit();
    void thresholdMovesTheZone();
    void zoneDragMovesTheThreshold();
    void trackerText();
    void maxIsClamped_data();
    void maxIsClamped();
    void withoutTimeErrors();
    void okScreensWithTheThreshold();
    void okWhileAnotherWorkerKeepsTheCopy();
    void threadedAudit_data();
    void threadedAudit();
    void picture();

private:
    QString write(const KvFbFile &file);
    QTemporaryDir m_dir;
};

void TestKvClassifyFBDlg::initTestCase()
{
    QVERIFY(m_dir.isValid());
    KvQuillonTestSupport::startBaseLibrary();
}

void TestKvClassifyFBDlg::cleanup()
{
    // threadedAudit lowers this to 5; other tests get back the value 100000000.
    KvClassifyFBDlg::setThreadedAuditRecords(100000000);
}

QString TestKvClassifyFBDlg::write(const KvFbFile &file)
{
    // The static counter gives every call a new name (classify1.fb, classify2.fb, ...), so no two
    // parsers share a file. An empty path means the write failed.
    static int n = 0;
    const QString path = m_dir.filePath(QStringLiteral("classify%1.fb").arg(++n));
    return file.write(path) ? path : QString();
}

void TestKvClassifyFBDlg::showsTheAudit()
{
    KvFBFileParser parser(write(tenErrors()));
    KvClassifyFBDlg dialog(&parser);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Screen FB by time error"));
    QCOMPARE(dialog.size(), QSize(698, 526));
    // Only the ten records of status below 4 are counted.
    QCOMPARE(text(dialog, "txtTotal"), QStringLiteral("10"));
    // 9,999 lowered to the maximum error 9.5 cut to 9: one error above it.
    QCOMPARE(box(dialog, "sbErrorStart")->value(), 9);
    QCOMPARE(text(dialog, "txtErrorCount"), QStringLiteral("1"));
    // One of ten is 10.00%, with two decimals.
    QCOMPARE(text(dialog, "txtErrorPercentage"), QStringLiteral("10.00%"));
    auto *zone = item<QwtPlotZoneItem>(dialog);
    // The zone runs from the threshold 9 to the largest error 9.5.
    QCOMPARE(zone->interval().minValue(), 9.0);
    QCOMPARE(zone->interval().maxValue(), 9.5);
    QCOMPARE(zone->z(), 11.0);
    QCOMPARE(item<QwtPlotHistogram>(dialog)->dataSize(), size_t(256));
    // The x axis ends at the max-scale value.
    QCOMPARE(box(dialog, "sbMaxScale")->value(), 100);
    QCOMPARE(plot(dialog)->axisScaleDiv(QwtPlot::xBottom).upperBound(), 100.0);
}

void TestKvClassifyFBDlg::thresholdMovesTheZone()
{
    KvFBFileParser parser(write(tenErrors()));
    KvClassifyFBDlg dialog(&parser);
    QSpinBox *threshold = box(dialog, "sbErrorStart");
    threshold->setValue(3);
    // setValue emits no editingFinished; the test emits it so the dialog takes the new threshold.
    emit threshold->editingFinished();
    // 3.5 to 9.5: seven errors; an error equal to the threshold would not count.
    QCOMPARE(text(dialog, "txtErrorCount"), QStringLiteral("7"));
    QCOMPARE(text(dialog, "txtErrorPercentage"), QStringLiteral("70.00%"));
    QCOMPARE(item<QwtPlotZoneItem>(dialog)->interval().minValue(), 3.0);
    threshold->setValue(0);
    emit threshold->editingFinished();
    // With threshold 0 all ten errors, from 0.5 up, lie above it.
    QCOMPARE(text(dialog, "txtErrorCount"), QStringLiteral("10"));
    QCOMPARE(text(dialog, "txtErrorPercentage"), QStringLiteral("100.00%"));
}

void TestKvClassifyFBDlg::zoneDragMovesTheThreshold()
{
    KvFBFileParser parser(write(tenErrors()));
    KvClassifyFBDlg dialog(&parser);
    auto *picker = plot(dialog)->canvas()->findChild<KvZonePicker *>();
    QVERIFY(picker);
    // The selection's left edge 5.75 is cut to the threshold 5, leaving 5.5 to 9.5, five errors.
    // The zone still ends at the largest error, not at the selection's 40.
    emit picker->selected(QRectF(QPointF(5.75, 1.0), QPointF(40.0, 3.0)));
    QCOMPARE(box(dialog, "sbErrorStart")->value(), 5);
    QCOMPARE(text(dialog, "txtErrorCount"), QStringLiteral("5"));
    QCOMPARE(item<QwtPlotZoneItem>(dialog)->interval().minValue(), 5.0);
    QCOMPARE(item<QwtPlotZoneItem>(dialog)->interval().maxValue(), 9.5);
}

void TestKvClassifyFBDlg::trackerText()
{
    KvFBFileParser parser(write(tenErrors()));
    KvClassifyFBDlg dialog(&parser);
    // The pixel mapping in tracker needs the plot shown, laid out and replotted.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    plot(dialog)->replot();
    // The x 0.4 is cut to 0, and all ten errors lie above it; the tracker's percentage has no
    // decimals.
    QCOMPARE(tracker(dialog, 0.4),
             QStringLiteral("Greater than 0[ms] Has: 10 Accounted for: 100%."));
    // At x 6 the errors 6.5, 7.5, 8.5 and 9.5 remain: 4 of 10, 40%.
    QCOMPARE(tracker(dialog, 6.6),
             QStringLiteral("Greater than 6[ms] Has: 4 Accounted for: 40%."));
    QCOMPARE(tracker(dialog, 30.5),
             QStringLiteral("Greater than 30[ms] Has: 0 Accounted for: 0%."));
}

void TestKvClassifyFBDlg::maxIsClamped_data()
{
    QTest::addColumn<float>("error");
    QTest::addColumn<int>("expected");
    QTest::newRow("below 1") << 0.25f << 1;
    QTest::newRow("within") << 123.75f << 123;
    QTest::newRow("above 1,000") << 5000.0f << 1000;
}

void TestKvClassifyFBDlg::maxIsClamped()
{
    QFETCH(float, error);
    QFETCH(int, expected);
    KvFbFile file;
    // Errors of 0 and of the row's value; btnMax takes the largest, cut to a whole number and held
    // within 1 to 1000. So 0.25 gives 1, 123.75 gives 123 and 5000 gives 1000.
    file.records = {record(1, 10.0f, 10.0f), record(1, 10.0f + error, 10.0f)};
    KvFBFileParser parser(write(file));
    KvClassifyFBDlg dialog(&parser);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnMax")), Qt::LeftButton);
    QCOMPARE(box(dialog, "sbMaxScale")->value(), expected);
    QCOMPARE(plot(dialog)->axisScaleDiv(QwtPlot::xBottom).upperBound(), double(expected));
}

void TestKvClassifyFBDlg::withoutTimeErrors()
{
    KvFbFile file;
    // Statuses 4 and 6 only, so the audit finds no error at all.
    file.records = {record(4, 10.0f, 1.0f), record(6, 10.0f, 2.0f)};
    KvFBFileParser parser(write(file));
    KvClassifyFBDlg dialog(&parser);
    QCOMPARE(text(dialog, "txtTotal"), QStringLiteral("0"));
    QCOMPARE(text(dialog, "txtErrorCount"), QStringLiteral("0"));
    // With no errors the percentage has one decimal.
    QCOMPARE(text(dialog, "txtErrorPercentage"), QStringLiteral("0.0%"));
    QCOMPARE(item<QwtPlotHistogram>(dialog)->dataSize(), size_t(0));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnMax")), Qt::LeftButton);
    // With nothing to measure, btnMax keeps the default 100.
    QCOMPARE(box(dialog, "sbMaxScale")->value(), 100);
    emit box(dialog, "sbErrorStart")->editingFinished();
    // The threshold keeps its starting 9999, since there is no maximum to lower it to.
    QCOMPARE(box(dialog, "sbErrorStart")->value(), 9999);
    QVERIFY(tracker(dialog, 3.0).isEmpty());
}

void TestKvClassifyFBDlg::okScreensWithTheThreshold()
{
    const KvFbFile file = tenErrors();
    const QString path = write(file);
    KvFBFileParser parser(path);
    // Built on the heap and deleted right after OK, so the screening must go on without the
    // dialog.
    auto *dialog = new KvClassifyFBDlg(&parser);
    dialog->show();
    QSpinBox *threshold = box(*dialog, "sbErrorStart");
    threshold->setValue(4);
    emit threshold->editingFinished();
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    delete dialog;

    // The screening and its progress dialog end by themselves.
    QTRY_VERIFY_WITH_TIMEOUT(!parser.isBusy() && parser.hasChanged(), 10000);
    QTRY_VERIFY(progressDialogs() == 0);
    // The expected bytes are made by hand. Records of status below 3 get status 2 when their error
    // is at least 4, else 1. For example, record 4 (status 0, error 4.5) becomes 2 and record 2
    // (error 2.5) becomes 1. Status 3 and above stay as they are.
    QByteArray expected = file.bytes();
    for (int i = 0; i < wholeRecords(expected); ++i) {
        if (statusAt(expected, i) < 3)
            putStatus(expected, i, errorAt(expected, i) >= 4.0f ? 2 : 1);
    }
    // sync puts the parser's changes into the file before it is read.
    QVERIFY(parser.sync());
    // Comparing statuses first gives a readable difference before the full byte comparison.
    QCOMPARE(statuses(readAll(path)), statuses(expected));
    QVERIFY(readAll(path) == expected);
}

void TestKvClassifyFBDlg::okWhileAnotherWorkerKeepsTheCopy()
{
    const KvFbFile file = tenErrors();
    const QString path = write(file);
    KvFBFileParser parser(path);
    QVERIFY(parser.touch());
    {
        // Holds the working copy from its construction on, and never runs.
        KvScreenFirstBreak other(&parser, 1.0f);
        auto *dialog = new KvClassifyFBDlg(&parser);
        dialog->show();
        // The audit still reads the file while the other worker holds the copy.
        QCOMPARE(text(*dialog, "txtTotal"), QStringLiteral("10"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk")),
                          Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        delete dialog;
        // The screening gives up at once, and its progress dialog goes with it.
        QTRY_VERIFY_WITH_TIMEOUT(progressDialogs() == 0, 10000);
        // The other worker still holds the parser.
        QVERIFY(parser.isBusy());
    }
    // Its destruction frees the parser; nothing changed, so the working copy and the file both
    // hold the original bytes.
    QVERIFY(!parser.isBusy());
    QVERIFY(!parser.hasChanged());
    QVERIFY(parser.temporaryFile());
    QVERIFY(readAll(parser.temporaryFile()->fileName()) == file.bytes());
    QVERIFY(readAll(path) == file.bytes());
}

void TestKvClassifyFBDlg::threadedAudit_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("completed") << false;
    QTest::newRow("cancelled") << true;
}

void TestKvClassifyFBDlg::threadedAudit()
{
    QFETCH(bool, cancel);
    // Long enough for the progress dialog to be seen while the audit runs, as a rule.
    KvFbFile file = tenErrors();
    // Status 4 records add bulk but no errors, so a completed audit still shows 10 and 1.
    for (int i = 0; i < 300000; ++i)
        file.records.append(record(4, 1.0f, 2.0f));
    KvFBFileParser parser(write(file));
    // Lowered so this file's audit runs with a progress dialog.
    KvClassifyFBDlg::setThreadedAuditRecords(5);
    std::unique_ptr<KvClassifyFBDlg> dialog;
    QString label;
    bool seen = false;
    // Looks at the progress dialog while it runs; a completed audit closes it by itself.
    QTimer poll;
    poll.setInterval(5);
    // The poll acts once. It keeps the label and, in the cancelled row, cancels the dialog.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!progress || seen)
            return;
        seen = true;
        label = progress->labelText();
        if (cancel)
            progress->cancel();
    });
    poll.start();
    // The constructor runs the audit, and the poll can only fire while events are processed inside
    // it.
    dialog = std::make_unique<KvClassifyFBDlg>(&parser);
    poll.stop();
    // An audit that completes before the poll sees its progress dialog cannot be cancelled.
    if (seen)
        QCOMPARE(label, QStringLiteral("Auditing FirstBreak."));
    if (cancel && seen) {
        // A cancelled audit leaves nothing: total 0 and an empty histogram.
        QCOMPARE(text(*dialog, "txtTotal"), QStringLiteral("0"));
        QCOMPARE(item<QwtPlotHistogram>(*dialog)->dataSize(), size_t(0));
    } else {
        QCOMPARE(text(*dialog, "txtTotal"), QStringLiteral("10"));
        QCOMPARE(text(*dialog, "txtErrorCount"), QStringLiteral("1"));
    }
}

void TestKvClassifyFBDlg::picture()
{
    KvFbFile file;
    for (int i = 0; i < 5000; ++i) {
        // Most picks close to the model, a tail of bad ones up to 60 ms.
        const double u = std::fmod(0.6180339887 * i, 1.0);
        // Statuses 0 to 2 only, so every record is audited.
        file.records.append(record(i % 3, 100.0f + float(60.0 * u * u * u), 100.0f));
    }
    KvFBFileParser parser(write(file));
    KvClassifyFBDlg dialog(&parser);
    QSpinBox *threshold = box(dialog, "sbErrorStart");
    threshold->setValue(25);
    emit threshold->editingFinished();
    box(dialog, "sbMaxScale")->setValue(70);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    plot(dialog)->replot();
    const QString path = KvQuillonTestSupport::artifact(QStringLiteral("KvClassifyFBDlg.png"));
    QVERIFY(dialog.grab().save(path));
}

KV_TEST_MAIN(TestKvClassifyFBDlg)
#include "TestKvClassifyFBDlg.moc"
