/*
 * Tests a dialog with twelve fixed file rows. Each row is a frame holding a label, a line edit and
 * a browse button, found by object names such as "txt_03". The constructor's labels decide how
 * many rows are shown. Its filters, matched by position, go to the open-file request that a row's
 * button makes through KvFileDialog, which a KvFileDialogRecorder captures and answers so no real
 * dialog opens. targetFiles gives one trimmed text per shown row, and Ok accepts without checking
 * that the names exist.
 */
#include "KvFileDialogRecorder.h"
#include "KvFilesInputDlg.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvFilesInputDlg : public QObject
{
    Q_OBJECT

private slots:
    void usedRowsShowTheirLabels_data();
    void usedRowsShowTheirLabels();
    void browsingFillsTheRowWithItsFilter();
    void cancelledBrowsingEmptiesTheRow();
    void okAcceptsWithoutChecking();

private:
    static QString rowName(const char *kind, int row)
    {
        // The row number is padded to two digits, so ("txt", 3) gives "txt_03" and ("btn", 12)
        // gives "btn_12".
        return QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(row, 2, 10, QLatin1Char('0'));
    }
    template <typename T>
    static T *rowWidget(QDialog &dialog, const char *kind, int row)
    {
        // Gives null when no child has that name.
        return dialog.findChild<T *>(rowName(kind, row));
    }
};

void TestKvFilesInputDlg::usedRowsShowTheirLabels_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("three labels") << QStringList{"SEGY", "FB", "Geometry"};
    QTest::newRow("no labels") << QStringList{};
    // Twelve labels fill every row, so no frame is hidden.
    QTest::newRow("twelve labels") << QStringList{"1", "2", "3", "4", "5", "6",
                                                  "7", "8", "9", "10", "11", "12"};
}

void TestKvFilesInputDlg::usedRowsShowTheirLabels()
{
    QFETCH(QStringList, labels);
    QStringList filters;
    for (int i = 0; i < labels.size(); ++i)
        filters << QStringLiteral("All (*)");
    KvFilesInputDlg dialog(labels, filters);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Files Input"));
    QCOMPARE(dialog.minimumWidth(), 480);
    // All twelve rows exist whatever the label count; only their visibility and texts change.
    for (int row = 1; row <= 12; ++row) {
        QFrame *frame = rowWidget<QFrame>(dialog, "frame", row);
        QVERIFY(frame);
        // Rows past the last label are hidden, so with no labels all twelve are.
        QCOMPARE(frame->isHidden(), row > labels.size());
        // Rows that are not used keep the default label text "FileLabel".
        QCOMPARE(rowWidget<QLabel>(dialog, "label", row)->text(),
                 row <= labels.size() ? labels.at(row - 1) : QStringLiteral("FileLabel"));
        QCOMPARE(rowWidget<QPushButton>(dialog, "btn", row)->text(), QStringLiteral("<>"));
        // No browse button is autoDefault, so giving one focus does not make it the dialog's
        // default button.
        QVERIFY(!rowWidget<QPushButton>(dialog, "btn", row)->autoDefault());
    }
    QStringList empty;
    for (int i = 0; i < labels.size(); ++i)
        empty << QString();
    // Hidden rows add nothing: with no labels the list is empty, with three labels it holds three
    // empty strings.
    QCOMPARE(dialog.targetFiles(), empty);
}

void TestKvFilesInputDlg::browsingFillsTheRowWithItsFilter()
{
    KvFilesInputDlg dialog({"SEGY", "FB", "Geometry"},
                           {"SEGY files (*.sgy)", "FB files (*.fb)", "GEO files (*.geo)"});
    KvFileDialogRecorder recorder;
    // The recorded answer becomes the result of the next request, so row 2's edit receives it.
    recorder.setAnswer({"/data/line1.fb"});
    rowWidget<QPushButton>(dialog, "btn", 2)->click();

    QCOMPARE(recorder.requests().size(), 1);
    const KvFileDialog::Request request = recorder.last();
    QCOMPARE(request.kind, KvFileDialog::OpenFile);
    QCOMPARE(request.caption, QStringLiteral("Open File"));
    QVERIFY(request.directory.isEmpty());
    // Row 2 gets the second filter, because filters are matched to rows by position.
    QCOMPARE(request.filter, QStringLiteral("FB files (*.fb)"));
    QCOMPARE(request.parent, &dialog);
    // Only the ends are trimmed: "  /data/a b.geo " becomes "/data/a b.geo" and keeps its inner
    // space.
    rowWidget<QLineEdit>(dialog, "txt", 3)->setText(QStringLiteral("  /data/a b.geo "));
    // Row 1 was never filled, so it gives an empty string.
    QCOMPARE(dialog.targetFiles(), QStringList({"", "/data/line1.fb", "/data/a b.geo"}));
}

void TestKvFilesInputDlg::cancelledBrowsingEmptiesTheRow()
{
    KvFilesInputDlg dialog({"SEGY"}, {});
    rowWidget<QLineEdit>(dialog, "txt", 1)->setText(QStringLiteral("/data/line1.sgy"));
    KvFileDialogRecorder recorder;
    // No answer was set on the recorder, so the browse ends as if cancelled and row 1 loses the
    // text set just before.
    rowWidget<QPushButton>(dialog, "btn", 1)->click();
    // With fewer filters than labels a row browses without a filter.
    QVERIFY(recorder.last().filter.isEmpty());
    QCOMPARE(dialog.targetFiles(), QStringList{QString()});
}

void TestKvFilesInputDlg::okAcceptsWithoutChecking()
{
    KvFilesInputDlg dialog({"SEGY"}, {"All (*)"});
    // The path does not exist, yet Ok still accepts.
    rowWidget<QLineEdit>(dialog, "txt", 1)->setText(QStringLiteral("/no/such/file.sgy"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Ok)
        ->click();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

KV_TEST_MAIN(TestKvFilesInputDlg)
#include "TestKvFilesInputDlg.moc"
