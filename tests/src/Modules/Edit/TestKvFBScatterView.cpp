/*
 * Tests the first-break scatter dialog. Each test writes first-break files into a temporary
 * directory, answers the open-file dialog through a recorder and clicks the load button. It then
 * reads back the file name, the pick count, the three percentage boxes and the points on the plot.
 * init opens a test database session and reopens the project with its data path set to that
 * directory, then installs the file-dialog and message-box recorders. cleanup removes them in the
 * reverse order. The plot is inspected through the KvScatterProbe curves: unselected, selected and
 * vertices.
 */
#include "KvFBScatterView.h"

#include "KvFbFile.h"
#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvMouse.h"
#include "KvProjectManager.h"
#include "KvQuillonTestSupport.h"
#include "KvScatterProbe.h"
#include "KvScatterView.h"
#include "KvTestDatabase.h"

#include <qwt_scale_div.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

#include "KvTestRegistry.h"

using KvScatterProbe::polygon;
using KvScatterProbe::samples;

namespace {

// One first break: the offset goes to the record's offset and the time to its fb_time, which are
// the only two fields the plot reads back.
struct Pick
{
    qint32 offset;
    float time;
};

// Builds a file with one record per pick, in order; every other record field keeps its default and
// the header is left as KvFbFile builds it.
KvFbFile fileOf(const QVector<Pick> &picks)
{
    KvFbFile file;
    for (const Pick &pick : picks) {
        KvFbRecord record;
        record.offset = pick.offset;
        record.fb_time = pick.time;
        file.records.append(record);
    }
    return file;
}

// The points the dialog should plot for the same picks, with offset as x and time as y, in pick
// order, so tests can compare them with the unselected curve directly.
QPolygonF pointsOf(const QVector<Pick> &picks)
{
    QPolygonF points;
    for (const Pick &pick : picks)
        points.append(QPointF(pick.offset, double(pick.time)));
    return points;
}

// Three picks with distinct negative, zero and positive offsets and fractional times, so a swapped
// field or a dropped record shows up in the comparison.
const QVector<Pick> ThreePicks = {{-250, 12.5f}, {0, 0.25f}, {1234, 987.75f}};

// Shots of a refraction line: offsets -1000 to 1000 m, a slow layer over a fast one and
// a jitter of a few milliseconds.
KvFbFile refractionLine()
{
    QVector<Pick> picks;
    for (int shot = 0; shot < 20; ++shot) {
        for (int offset = -1000; offset <= 1000; offset += 10) {
            const double distance = std::abs(offset);
            // Direct arrival against head wave: at 100 m it is min(125, 100) = 100 ms and at 1000
            // m min(1250, 460) = 460 ms, so the slopes cross near 70.6 m.
            const double time = std::min(distance / 0.8, 60.0 + distance / 2.5);
            // The jitter stays within ±4 ms, and adding the shot index stacks the 20 shots 1 ms
            // apart; 20 shots × 201 offsets give 4020 picks.
            const double jitter = 4.0 * std::sin(0.37 * offset + 1.3 * shot);
            picks.append({offset, float(time + jitter + shot)});
        }
    }
    return fileOf(picks);
}

} // namespace

class TestKvFBScatterView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void reads_data();
    void reads();
    void countUsesTheLocalesGrouping();
    void asksForAFirstBreakFile();
    void sameFileAgainReadsNothing();
    void cancelKeepsThePoints();
    void missingFileEmptiesThePlot();
    void saveButtonsDoNothing();
    void picture();

private:
    // Every fixture file lives in the temporary directory that init makes the project's data path.
    QString path(const QString &name) const { return m_files.filePath(name); }
    //! Answers the open-file dialog with \a names and clicks "<>".
    void choose(KvFBScatterView &dialog, const QStringList &names);
    // The dialog's widgets are found by object name, so renaming one in the form breaks these
    // helpers.
    static QString total(KvFBScatterView &dialog)
    {
        return dialog.findChild<QLineEdit *>(QStringLiteral("totalFBs"))->text();
    }
    static QString filename(KvFBScatterView &dialog)
    {
        return dialog.findChild<QLineEdit *>(QStringLiteral("filename"))->text();
    }
    static KvScatterView *plot(KvFBScatterView &dialog)
    {
        return dialog.findChild<KvScatterView *>(QStringLiteral("plot"));
    }
    // Only the unselected curve is read: with no polygon drawn, every loaded point stays in it.
    static QPolygonF points(KvFBScatterView &dialog)
    {
        return samples(KvScatterProbe::unselectedCurve(*plot(dialog)));
    }
    // The boxes come back in the order qualified, erroneous, abandoned; a missing name yields a
    // null entry, which form checks.
    static QList<QDoubleSpinBox *> percentages(KvFBScatterView &dialog);

    // Holds the fixture files and serves as the project's data directory; it is removed when the
    // test object is destroyed.
    QTemporaryDir m_files;
    std::unique_ptr<KvTestDatabase> m_db;
    // Records each file-dialog request and returns the answer set by choose in place of a real
    // dialog.
    std::unique_ptr<KvFileDialogRecorder> m_dialogs;
    // Records message-box requests, so tests can check that loading raised none.
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
};

QList<QDoubleSpinBox *> TestKvFBScatterView::percentages(KvFBScatterView &dialog)
{
    QList<QDoubleSpinBox *> boxes;
    for (const char *name : {"qualified", "erroneous", "abandoned"})
        boxes << dialog.findChild<QDoubleSpinBox *>(QLatin1String(name));
    return boxes;
}

void TestKvFBScatterView::choose(KvFBScatterView &dialog, const QStringList &names)
{
    // The answer must be set before the click, because the click is what opens the dialog. An
    // empty list acts as a cancelled dialog.
    m_dialogs->setAnswer(names);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("loadFile")),
                      Qt::LeftButton);
}

void TestKvFBScatterView::initTestCase()
{
    QVERIFY(m_files.isValid());
    KvQuillonTestSupport::startBaseLibrary();
    // A fixed English/US locale makes the count's thousands separator a comma, as
    // countUsesTheLocalesGrouping expects.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestKvFBScatterView::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    // A return of -1 means the session could not be opened.
    QVERIFY(m_db->openSession(QStringLiteral("scatter")) != -1);
    KvProjectDefine project = KvProjectManager::instance().define();
    project.data_path = m_files.path();
    // The project is closed and reopened with the changed definition, so the new data path takes
    // effect; asksForAFirstBreakFile expects it as the dialog's starting directory.
    KvProjectManager::instance().closeProject();
    KvProjectManager::instance().openProject(project);
    m_dialogs = std::make_unique<KvFileDialogRecorder>();
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

void TestKvFBScatterView::cleanup()
{
    // Teardown runs in the reverse order of init: recorders first, then the database session, then
    // the database object.
    m_boxes.reset();
    m_dialogs.reset();
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvFBScatterView::form()
{
    KvFBScatterView dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("FB Scatterview"));
    // The form's fixed size and title are checked as well, so a change to the UI file shows up
    // here.
    QCOMPARE(dialog.size(), QSize(769, 432));
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("filename"))->isReadOnly());
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("totalFBs"))->isReadOnly());
    for (QDoubleSpinBox *box : percentages(dialog)) {
        QVERIFY(box);
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        QCOMPARE(box->minimum(), 0.0);
        QCOMPARE(box->maximum(), 100.0);
        // Each box shows two decimals and a percent sign, so 0.0 reads as "0.00%".
        QCOMPARE(box->text(), QStringLiteral("0.00%"));
    }
    QVERIFY(filename(dialog).isEmpty());
    QVERIFY(points(dialog).isEmpty());
    // The scales are only settled after updateAxes; an empty plot shows the default 0 to 100
    // ranges.
    plot(dialog)->updateAxes();
    QCOMPARE(plot(dialog)->axisScaleDiv(QwtPlot::xBottom).upperBound(), 100.0);
    QCOMPARE(plot(dialog)->axisScaleDiv(QwtPlot::yLeft).upperBound(), 100.0);
}

void TestKvFBScatterView::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QPolygonF>("expected");

    KvFbFile partial = fileOf(ThreePicks);
    // The trailing bytes are one short of a whole record, so a reader that rounded the size up
    // would count and plot a fourth, bogus pick.
    partial.trailing = QByteArray(KvFbFile::RecordBytes - 1, '\x7f');
    QTest::newRow("a trailing partial record is neither counted nor plotted")
        << partial.bytes() << QStringLiteral("3") << pointsOf(ThreePicks);
    KvFbFile wrongHeader = fileOf(ThreePicks.mid(0, 2));
    // The header's count is set to 99 but only two records follow; the expected count of 2 shows
    // that the size of the file decides.
    wrongHeader.fbNum = 99;
    QTest::newRow("the count comes from the size, not the header")
        << wrongHeader.bytes() << QStringLiteral("2") << pointsOf(ThreePicks.mid(0, 2));
    QTest::newRow("a header alone") << KvFbFile().bytes() << QStringLiteral("0") << QPolygonF();
    // Ten bytes cannot hold a header, yet the load still gives a count of 0 and an empty plot
    // rather than an error box.
    QTest::newRow("shorter than the header")
        << QByteArray(10, '\x01') << QStringLiteral("0") << QPolygonF();
}

void TestKvFBScatterView::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, count);
    QFETCH(QPolygonF, expected);
    QFile file(path(QStringLiteral("reads.fb")));
    // Truncate makes sure that the bytes of one data row never mix with those of an earlier row,
    // since every row reuses the same file name.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    KvFBScatterView dialog;
    for (QDoubleSpinBox *box : percentages(dialog))
        box->setValue(42.5);
    choose(dialog, {file.fileName()});
    QCOMPARE(filename(dialog), file.fileName());
    QCOMPARE(total(dialog), count);
    QCOMPARE(points(dialog), expected);
    // No polygon has been drawn, so the selected curve must stay empty after a load.
    QVERIFY(samples(KvScatterProbe::selectedCurve(*plot(dialog))).isEmpty());
    for (QDoubleSpinBox *box : percentages(dialog))
        QCOMPARE(box->text(), QStringLiteral("0.00%"));
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestKvFBScatterView::countUsesTheLocalesGrouping()
{
    const QString name = path(QStringLiteral("many.fb"));
    // 12345 records, enough for the count to need a thousands separator.
    QVERIFY(KvFbFile::regular(12345, 48).write(name));
    KvFBScatterView dialog;
    choose(dialog, {name});
    QCOMPARE(total(dialog), QStringLiteral("12,345"));
    QCOMPARE(points(dialog).size(), 12345);
}

void TestKvFBScatterView::asksForAFirstBreakFile()
{
    KvFBScatterView dialog;
    // An empty answer cancels the dialog; the test only looks at the request it recorded.
    choose(dialog, {});
    QCOMPARE(m_dialogs->requests().size(), 1);
    const KvFileDialog::Request asked = m_dialogs->last();
    QCOMPARE(asked.kind, KvFileDialog::OpenFile);
    QCOMPARE(asked.caption, QStringLiteral("Select FirstBreak File."));
    QCOMPARE(asked.directory, m_files.path());
    QCOMPARE(asked.filter, QStringLiteral("FB files (*.fb *.fit)"));
    // The dialog must be parented to the scatter view itself, which is compared by address.
    QCOMPARE(asked.parent, &dialog);
}

void TestKvFBScatterView::sameFileAgainReadsNothing()
{
    const QString name = path(QStringLiteral("again.fb"));
    QVERIFY(fileOf(ThreePicks).write(name));
    KvFBScatterView dialog;
    choose(dialog, {name});
    // The same file name is rewritten with six picks. Choosing it again must leave the count at 3
    // and the points as they were, so a repeated name is not read again.
    QVERIFY(fileOf(ThreePicks + ThreePicks).write(name));
    choose(dialog, {name});
    QCOMPARE(total(dialog), QStringLiteral("3"));
    QCOMPARE(points(dialog), pointsOf(ThreePicks));
}

void TestKvFBScatterView::cancelKeepsThePoints()
{
    const QString name = path(QStringLiteral("kept.fb"));
    QVERIFY(fileOf(ThreePicks).write(name));
    KvFBScatterView dialog;
    choose(dialog, {name});
    // Cancelling still records a second dialog request but must keep the file name, the count and
    // the points.
    choose(dialog, {});
    QCOMPARE(m_dialogs->requests().size(), 2);
    QCOMPARE(filename(dialog), name);
    QCOMPARE(total(dialog), QStringLiteral("3"));
    QCOMPARE(points(dialog), pointsOf(ThreePicks));
}

void TestKvFBScatterView::missingFileEmptiesThePlot()
{
    const QString name = path(QStringLiteral("shown.fb"));
    QVERIFY(fileOf(ThreePicks).write(name));
    KvFBScatterView dialog;
    choose(dialog, {name});
    // A non-zero percentage is set so the reset to 0 below can be seen.
    percentages(dialog).first()->setValue(12.0);
    // The second file does not exist. The dialog clears the count, the points and the percentages
    // and raises no message box.
    choose(dialog, {path(QStringLiteral("gone.fb"))});
    QVERIFY(total(dialog).isEmpty());
    QVERIFY(points(dialog).isEmpty());
    QCOMPARE(percentages(dialog).first()->value(), 0.0);
    // With no samples, the offset axis collapses to 0 to 0, as an empty point set does in
    // KvScatterView.
    const QwtScaleDiv &offsets = plot(dialog)->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(offsets.lowerBound(), 0.0);
    QCOMPARE(offsets.upperBound(), 0.0);
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestKvFBScatterView::saveButtonsDoNothing()
{
    const QString name = path(QStringLiteral("unsaved.fb"));
    const KvFbFile fixture = fileOf(ThreePicks);
    QVERIFY(fixture.write(name));
    KvFBScatterView dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    choose(dialog, {name});
    // The top-level windows and the file list are taken before the clicks, so any dialog that
    // opens or file that is written shows up as a difference afterwards.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const QStringList files = QDir(m_files.path()).entryList(QDir::Files);
    for (const char *button : {"save", "saveAs"})
        QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    // Lets any queued reaction to the clicks run before the checks.
    QCoreApplication::processEvents();
    // The one recorded request is the load; save and saveAs asked for no file.
    QCOMPARE(m_dialogs->requests().size(), 1);
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(QApplication::topLevelWidgets(), windows);
    QVERIFY(dialog.isVisible());
    QCOMPARE(points(dialog), pointsOf(ThreePicks));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file on disk still holds exactly the fixture's bytes.
    QCOMPARE(file.readAll(), fixture.bytes());
    QCOMPARE(QDir(m_files.path()).entryList(QDir::Files), files);
}

void TestKvFBScatterView::picture()
{
    const QString name = path(QStringLiteral("line.fb"));
    QVERIFY(refractionLine().write(name));
    KvFBScatterView dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The window is shown and exposed first, so that plot coordinates map to real canvas pixels
    // for the clicks below.
    choose(dialog, {name});
    KvScatterView *view = plot(dialog);
    // A polygon over the far offsets of the positive side.
    const QPolygonF corners = polygon({{350, 150}, {950, 300}, {950, 480}, {350, 300}});
    for (const QPointF &corner : corners)
        KvMouse::click(view->canvas(), KvScatterProbe::pixel(*view, corner), Qt::LeftButton,
                       Qt::ControlModifier);
    QCOMPARE(samples(KvScatterProbe::vertexCurve(*view)).size(), 4);
    // The polygon cuts through the refraction picks, so both curves must hold points.
    QVERIFY(!samples(KvScatterProbe::selectedCurve(*view)).isEmpty());
    QVERIFY(!samples(KvScatterProbe::unselectedCurve(*view)).isEmpty());
    // The grabbed picture is saved as a test artifact for people to look at; only the success of
    // the save is checked.
    QVERIFY(dialog.grab().save(
        KvQuillonTestSupport::artifact(QStringLiteral("KvFBScatterView.png"))));
}

KV_TEST_MAIN(TestKvFBScatterView)
#include "TestKvFBScatterView.moc"
