/*
 * Exercises ScatterViewMap through Qt Test: every test writes an FB fixture built with
 * ScatterViewFixture into a temporary folder, opens a window over it with open(), and then checks
 * labels, the progress dialog, the plot's axes, the spectrogram's matrix raster, the colour map
 * stops, image saving and the point picker. init() logs into a fresh test database, opens a
 * project whose data path lies in the temporary folder, and installs message box and file dialog
 * recorders, which cleanup() drops again. Tests read the recorders' requests() to count the boxes
 * and dialogs the window asked for, and setAnswer() gives the file dialog's reply. Widgets are
 * found by object name, so renaming one in the window breaks these lookups.
 */
#include "ScatterViewMap.h"

#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvMouse.h"
#include "KvProjectManager.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"
#include "PointPicker.h"
#include "ScatterViewFixture.h"

#include <qwt_color_map.h>
#include <qwt_matrix_raster_data.h>
#include <qwt_plot.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_scale_widget.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

using ScatterViewFixture::file;
using ScatterViewFixture::pick;

// Registers ScatterViewParams with the meta-type system, which QTest::addColumn and QFETCH need to
// carry it as a data column.
Q_DECLARE_METATYPE(ScatterViewParams)

namespace {

// Sets only the three flags that choose which picks are plotted; every other field keeps its
// default.
ScatterViewParams kind(bool correct, bool error, bool all)
{
    ScatterViewParams params;
    params.plotCorrectFB = correct;
    params.plotErrorFB = error;
    params.plotAllFB = all;
    return params;
}

// Counts two colours as equal when red, green and blue each differ by at most 8, ignoring alpha;
// for example (100, 200, 255) matches (106, 195, 250) but not (109, 200, 255).
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8
        && qAbs(a.blue() - b.blue()) <= 8;
}

// Text for QVERIFY2 failure messages; alpha is left out.
QString describe(const QColor &colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

//! What the last progress dialog looked like once it was set up.
class ProgressWatch : public QObject
{
public:
    // Installed on the application so it sees events of every object, including a dialog the
    // window creates and deletes before open() returns; the destructor removes it so it does not
    // outlive the test.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    // A snapshot of the last dialog read; cancelButton starts true so that the check for no cancel
    // button fails when no dialog was read at all.
    bool seen = false;
    QString label;
    QString title;
    Qt::WindowModality modality = Qt::NonModal;
    int minimumDuration = 0;
    QSize minimumSize;
    int maximum = 0;
    bool cancelButton = true;
    bool childOfWindow = false;

protected:
    // Read when a child goes, as the cancel button does once the dialog is set up; while
    // the dialog is being built its parts are not all there yet.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Any other event type or object is ignored, and each ChildRemoved on a progress dialog
        // overwrites the snapshot, so the last one read wins.
        auto *dialog = event->type() == QEvent::ChildRemoved
            ? qobject_cast<QProgressDialog *>(watched) : nullptr;
        if (!dialog)
            return false;
        seen = true;
        label = dialog->labelText();
        title = dialog->windowTitle();
        modality = dialog->windowModality();
        minimumDuration = dialog->minimumDuration();
        minimumSize = dialog->minimumSize();
        maximum = dialog->maximum();
        // Any QPushButton child counts as a cancel button.
        cancelButton = dialog->findChild<QPushButton *>() != nullptr;
        // True only when the dialog's direct parent is a ScatterViewMap.
        childOfWindow = qobject_cast<ScatterViewMap *>(dialog->parent()) != nullptr;
        // Never consumes the event, so the dialog gets it as it would without the filter.
        return false;
    }
};

} // namespace

// Each slot runs between init() and cleanup(), so every test gets its own database, project and
// recorders, while m_dir and the fixture path inside it are shared by the whole run.
class TestScatterViewMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void labels_data();
    void labels();
    void readsUnderProgressDialogWithoutCancel();
    void plotAxesAndRaster();
    void pickDrawnInItsCell();
    void pointSizeRebuildsRaster();
    void tooLargeRasterPutsPointSizeBack();
    void damagedTimeGivesErrorAndEmptyPlot_data();
    void damagedTimeGivesErrorAndEmptyPlot();
    void colourStops();
    void save_data();
    void save();
    void saveIntoMissingFolderIsReported();
    void leftPressFlipsReadout();
    void newWindowStartsFromDefaults();
    void screenshot();

private:
    //! A window over \a f, read with \a params, shown at its own size.
    std::unique_ptr<ScatterViewMap> open(const KvFbFile &f,
                                         ScatterViewParams params = ScatterViewParams());
    // Callers use the result without a null check, so the plot must keep this object name.
    static QwtPlot *plot(ScatterViewMap &window)
    {
        return window.findChild<QwtPlot *>(QStringLiteral("qwtPlot"));
    }
    static const QwtMatrixRasterData *raster(ScatterViewMap &window);
    // Dereferences the lookup directly, so a label missing under that name crashes the test
    // instead of failing it.
    static QString text(ScatterViewMap &window, const char *label)
    {
        return window.findChild<QLabel *>(QLatin1String(label))->text();
    }
    // Defaults to QSpinBox, so child(window, "pointSize") needs no template argument; the result
    // may be null.
    template <typename T = QSpinBox>
    static T *child(ScatterViewMap &window, const char *name)
    {
        return window.findChild<T *>(QLatin1String(name));
    }
    //! The canvas's colour at plot coordinates.
    static QColor colourAt(ScatterViewMap &window, const QImage &canvas, double offset,
                           double time);

    // One folder for the test case; open() rewrites picks.fb in it for each window, and the save
    // tests make subfolders in it.
    QTemporaryDir m_dir;
    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvFileDialogRecorder> m_files;
    // The project's data path, which the save dialog is expected to start in.
    QString m_dataPath;
};

void TestScatterViewMap::initTestCase()
{
    QVERIFY(m_dir.isValid());
    KvQuillonTestSupport::startBaseLibrary();
    // The US English locale fixes the group separator and decimal point in expected strings such
    // as "1,234 ( 82.27% )".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestScatterViewMap::init()
{
    // A new database per test, so projects and logins do not carry over between tests.
    m_db = std::make_unique<KvTestDatabase>();
    QVERIFY(m_db->isReady());
    QVERIFY(KvUserDefineNode::instance().login(m_db->path()));
    KvProjectDefine project = KvTestDatabase::project(m_db->addProject(1, QStringLiteral("map")),
                                                      1, QStringLiteral("map"));
    m_dataPath = m_dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(m_dataPath));
    // The project points at a folder in m_dir; the check after opening confirms the manager took
    // it, since save() compares the dialog's directory with m_dataPath.
    project.data_path = m_dataPath;
    KvProjectManager::instance().openProject(project);
    QCOMPARE(KvProjectManager::instance().define().data_path, m_dataPath);
    // The recorders are created after the project is open and live until cleanup().
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_files = std::make_unique<KvFileDialogRecorder>();
}

void TestScatterViewMap::cleanup()
{
    // The recorders go first, then the login session, and the database last.
    m_files.reset();
    m_boxes.reset();
    KvTestDatabase::endSession();
    m_db.reset();
}

std::unique_ptr<ScatterViewMap> TestScatterViewMap::open(const KvFbFile &f,
                                                         ScatterViewParams params)
{
    // The caller's fbName is always replaced, so every window reads the same picks.fb; a failed
    // write stops the whole run with qFatal.
    params.fbName = m_dir.filePath(QStringLiteral("picks.fb"));
    if (!f.write(params.fbName))
        qFatal("cannot write the fixture");
    auto window = std::make_unique<ScatterViewMap>(params);
    window->show();
    // A window that never appears only warns; later pixel checks would then fail on their own.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the window was not exposed");
    // Replots so the axis scales and canvas maps are current before tests read them or grab the
    // canvas.
    plot(*window)->replot();
    return window;
}

const QwtMatrixRasterData *TestScatterViewMap::raster(ScatterViewMap &window)
{
    // Null unless exactly one spectrogram is attached, and also when its data is not a
    // QwtMatrixRasterData; the static_cast relies on the Rtti filter.
    const QwtPlotItemList items = plot(window)->itemList(QwtPlotItem::Rtti_PlotSpectrogram);
    if (items.size() != 1)
        return nullptr;
    auto *spectrogram = static_cast<QwtPlotSpectrogram *>(items.first());
    return dynamic_cast<const QwtMatrixRasterData *>(spectrogram->data());
}

QColor TestScatterViewMap::colourAt(ScatterViewMap &window, const QImage &canvas,
                                    double offset, double time)
{
    QwtPlot *p = plot(window);
    // Maps plot coordinates through the same canvas maps the plot draws with and rounds to the
    // nearest pixel, so the image must be a grab of this plot's canvas at its current size.
    const QPoint at(qRound(p->canvasMap(QwtPlot::xBottom).transform(offset)),
                    qRound(p->canvasMap(QwtPlot::yLeft).transform(time)));
    return canvas.pixelColor(at);
}

void TestScatterViewMap::labels_data()
{
    // Each row builds records picks and overrides the header's count with headerCount.
    QTest::addColumn<ScatterViewParams>("params");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("headerCount");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("count");

    // labels() marks the first 1234 picks one way and the other 266 another; the expected shares
    // are 1234 / 1500 = 82.27% and 266 / 1500 = 17.73%.
    QTest::newRow("correct") << kind(true, false, false) << 1500 << 1500
                             << QStringLiteral("Correct") << QStringLiteral("1,234 ( 82.27% )");
    QTest::newRow("error") << kind(false, true, false) << 1500 << 1500
                           << QStringLiteral("Error") << QStringLiteral("266 ( 17.73% )");
    QTest::newRow("both") << kind(false, false, true) << 1500 << 1500 << QStringLiteral("Both")
                          << QStringLiteral("1,500 ( 100.00% )");
    // With no flag set the type label still reads Both, yet the count is 0.
    QTest::newRow("no flag") << kind(false, false, false) << 1500 << 1500
                             << QStringLiteral("Both") << QStringLiteral("0 ( 0.00% )");
    // A header count of 0 is expected to give 0 and 0.00%, even with 1500 records in the file.
    QTest::newRow("header counts none") << kind(true, false, false) << 1500 << 0
                                        << QStringLiteral("Correct")
                                        << QStringLiteral("0 ( 0.00% )");
}

void TestScatterViewMap::labels()
{
    QFETCH(ScatterViewParams, params);
    QFETCH(int, records);
    QFETCH(int, headerCount);
    QVector<KvFbRecord> picks;
    // Offsets cycle through 10 to 909, inside the 0 to 1000 range; the last argument is 0 for the
    // first 1234 picks and 2 after that.
    for (int i = 0; i < records; ++i)
        picks << pick(10 + i % 900, 20, i < 1234 ? 0 : 2);
    KvFbFile f = file(0, 1000, picks);
    // Set after file() so the header count can differ from the number of records.
    f.fbNum = headerCount;
    auto window = open(f, params);
    QTEST(text(*window, "forTypeLabel"), "type");
    QCOMPARE(text(*window, "forOffsetRangeLabel"), QStringLiteral("0 - 1000"));
    QTEST(text(*window, "forFBNumLabel"), "count");
    QCOMPARE(window->windowTitle(), QStringLiteral("Offset-FB ScatterView"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("forFBNumLabel"))->styleSheet(),
             QStringLiteral("color: rgb(170, 0, 0);"));
}

void TestScatterViewMap::readsUnderProgressDialogWithoutCancel()
{
    // Created before open() because the dialog exists only while the window is being built.
    ProgressWatch watch;
    auto window = open(file(0, 1000, {pick(10, 20)}));
    QVERIFY(watch.seen);
    QVERIFY(watch.childOfWindow);
    QCOMPARE(watch.label, QStringLiteral("Read FB data......"));
    QCOMPARE(watch.title, QStringLiteral("Read FB data"));
    QCOMPARE(watch.modality, Qt::WindowModal);
    QCOMPARE(watch.minimumDuration, 1000);
    QCOMPARE(watch.minimumSize, QSize(300, 80));
    QCOMPARE(watch.maximum, 100);
    QVERIFY(!watch.cancelButton);
    // Gone once the window is built.
    QVERIFY(!window->findChild<QProgressDialog *>());
}

void TestScatterViewMap::plotAxesAndRaster()
{
    // Eleven picks in one cell and one elsewhere: colour maximum 20.
    QVector<KvFbRecord> picks(11, pick(-250, 100));
    picks << pick(700, 300);
    auto window = open(file(100, 1100, picks));
    QwtPlot *p = plot(*window);
    QCOMPARE(p->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 100.0);
    QCOMPARE(p->axisScaleDiv(QwtPlot::xBottom).upperBound(), 1100.0);
    QCOMPARE(p->axisScaleDiv(QwtPlot::xTop).upperBound(), 1100.0);
    QCOMPARE(p->axisScaleDiv(QwtPlot::yLeft).lowerBound(), 0.0);
    QCOMPARE(p->axisScaleDiv(QwtPlot::yLeft).upperBound(), 400.0);
    QCOMPARE(p->axisScaleDiv(QwtPlot::yRight).lowerBound(), 0.0);
    QCOMPARE(p->axisScaleDiv(QwtPlot::yRight).upperBound(), 20.0);
    QVERIFY(p->axisEnabled(QwtPlot::xTop));
    QVERIFY(p->axisWidget(QwtPlot::yRight)->isColorBarEnabled());
    QCOMPARE(p->axisWidget(QwtPlot::yRight)->colorBarInterval(), QwtInterval(0.0, 20.0));
    QCOMPARE(p->title().text(), QStringLiteral("Offset-FB ScatterView"));
    QCOMPARE(p->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("FB Time (ms)"));
    QCOMPARE(p->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Offset (m)"));
    QCOMPARE(p->axisTitle(QwtPlot::yRight).text(), QStringLiteral("FB Density"));
    QCOMPARE(p->footer().text(),
             QStringLiteral("FB file: ") + m_dir.filePath(QStringLiteral("picks.fb")));
    // Even with the US locale the bottom axis writes 12000 without a group separator.
    QCOMPARE(p->axisScaleDraw(QwtPlot::xBottom)->label(12000).text(), QStringLiteral("12000"));

    const QwtMatrixRasterData *data = raster(*window);
    QVERIFY(data);
    // The offset range 100 to 1100 at the default point size of 4 gives 1000 / 4 = 250 columns;
    // the time axis runs 0 to 400 ms in 100 rows of 4 ms.
    QCOMPARE(data->numColumns(), 250);
    QCOMPARE(data->numRows(), 100);
    QCOMPARE(data->interval(Qt::XAxis), QwtInterval(100.0, 1100.0));
    QCOMPARE(data->interval(Qt::YAxis), QwtInterval(0.0, 400.0));
    QCOMPARE(data->interval(Qt::ZAxis), QwtInterval(0.0, 20.0));
    // Column (250 - 100) / 4 = 37, row 25.
    QCOMPARE(data->value(250.0, 102.0), 11.0);
    // The eleven picks given at -250 are expected in the cell at +250; offset 254 starts the next
    // column and 98 ms falls in the row below, and both empty cells hold NaN rather than 0.
    QVERIFY(qIsNaN(data->value(254.0, 102.0)));
    QVERIFY(qIsNaN(data->value(250.0, 98.0)));
}

void TestScatterViewMap::pickDrawnInItsCell()
{
    // The cell of 112 to 116 m and 52 to 56 ms; the plot reaches 152 ms.
    auto window = open(file(0, 200, {pick(113, 52.7f)}));
    QwtPlot *p = plot(*window);
    QCOMPARE(p->axisScaleDiv(QwtPlot::yLeft).upperBound(), 152.0);
    // The grab holds the canvas as drawn after open()'s replot.
    QImage canvas = p->canvas()->grab().toImage();
    // The cell's centre, 114 m and 54 ms, is expected to be drawn in a strongly blue colour.
    const QColor block = colourAt(*window, canvas, 114, 54);
    QVERIFY2(block.blue() > 200 && block.red() < 40, qPrintable(describe(block)));
    // Points just past each edge of the cell, 3 ms below, 2.5 ms above, 2.5 m to the left and 2.5
    // m to the right, are all expected to show the white canvas.
    for (const QPointF &around : {QPointF(114, 49), QPointF(114, 58.5), QPointF(109.5, 54),
                                  QPointF(118.5, 54)}) {
        const QColor colour = colourAt(*window, canvas, around.x(), around.y());
        QVERIFY2(near(colour, Qt::white), qPrintable(describe(colour)));
    }

    // Index 2 of the background list is expected to give rgb(100, 200, 255).
    child<QComboBox>(*window, "backgroundColor")->setCurrentIndex(2);
    QCOMPARE(p->canvasBackground().color(), QColor(100, 200, 255));
    // Grabbed again because the old image still shows the white background; the cell must keep its
    // colour, so the background does not change the raster's colours.
    canvas = p->canvas()->grab().toImage();
    QVERIFY(near(colourAt(*window, canvas, 114, 49), QColor(100, 200, 255)));
    QVERIFY(near(colourAt(*window, canvas, 30, 130), QColor(100, 200, 255)));
    QVERIFY2(near(colourAt(*window, canvas, 114, 54), block),
             qPrintable(describe(colourAt(*window, canvas, 114, 54))));
}

void TestScatterViewMap::pointSizeRebuildsRaster()
{
    auto window = open(file(0, 1000, {pick(100, 48)}));
    QSpinBox *size = child(*window, "pointSize");
    QCOMPARE(size->value(), 4);
    QCOMPARE(raster(*window)->numColumns(), 250);
    // At 8 the raster is rebuilt with 1000 / 8 = 125 columns and 18 rows of 8 ms, so the time axis
    // ends at 18 × 8 = 144 ms.
    size->setValue(8);
    QCOMPARE(raster(*window)->numColumns(), 125);
    QCOMPARE(raster(*window)->numRows(), 18);
    QCOMPARE(raster(*window)->interval(Qt::YAxis), QwtInterval(0.0, 144.0));
    // The colour scale stays.
    QCOMPARE(raster(*window)->interval(Qt::ZAxis), QwtInterval(0.0, 20.0));
    // The pick at 48 ms starts the row from 48 to 56 ms, which holds 50.
    QCOMPARE(raster(*window)->value(100.0, 50.0), 1.0);
    size->setValue(20);
    // 1000 / 20 = 50 columns.
    QCOMPARE(raster(*window)->numColumns(), 50);
}

void TestScatterViewMap::tooLargeRasterPutsPointSizeBack()
{
    // 6,500 x 1,000 grid cells; at 1 m the raster would hold 104 million.
    auto window = open(file(0, 26000, {pick(10, 3900)}));
    QSpinBox *size = child(*window, "pointSize");
    // 26000 / 5 = 5200 columns.
    size->setValue(5);
    QCOMPARE(raster(*window)->numColumns(), 5200);
    // A size of 1 is refused: the spin box returns to 5, the raster stays as it was and no message
    // box is shown.
    size->setValue(1);
    QCOMPARE(size->value(), 5);
    QCOMPARE(raster(*window)->numColumns(), 5200);
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestScatterViewMap::damagedTimeGivesErrorAndEmptyPlot_data()
{
    // One time that is not a number and one of 1e9 ms.
    QTest::addColumn<float>("time");
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("1e9 ms") << 1e9f;
}

void TestScatterViewMap::damagedTimeGivesErrorAndEmptyPlot()
{
    QFETCH(float, time);
    auto window = open(file(0, 1000, {pick(10, 20), pick(30, time)}));
    // One critical box is shown, and the window still opens.
    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.title, QStringLiteral("Offset-FB ScatterView"));
    QCOMPARE(box.text, QStringLiteral("Error: the input file is illegal."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttonTexts, QStringList{QStringLiteral("OK")});
    QVERIFY(window->isVisible());
    const QwtMatrixRasterData *data = raster(*window);
    // The raster falls back to a single NaN cell.
    QCOMPARE(data->numColumns(), 1);
    QCOMPARE(data->numRows(), 1);
    QVERIFY(qIsNaN(data->value(10, 20)));
    // The count label still counts both records, the damaged one included.
    QCOMPARE(text(*window, "forFBNumLabel"), QStringLiteral("2 ( 100.00% )"));
    // Changing the point size must not rebuild a real raster from the damaged data.
    child(*window, "pointSize")->setValue(8);
    QCOMPARE(raster(*window)->numColumns(), 1);
}

void TestScatterViewMap::colourStops()
{
    auto window = open(file(0, 1000, {pick(100, 48)}));
    QwtPlot *p = plot(*window);
    auto *spectrogram =
        static_cast<QwtPlotSpectrogram *>(p->itemList(QwtPlotItem::Rtti_PlotSpectrogram).first());
    const QwtColorMap *bar = p->axisWidget(QwtPlot::yRight)->colorMap();
    // The spectrogram and the colour bar hold separate colour maps, so each stop change has to
    // reach both.
    QVERIFY(spectrogram->colorMap() != bar);
    // Stops are percentages of the colour interval 0 to 20: cyan at 15 lands at 3 and yellow at 55
    // at 11.
    const QwtInterval z(0, 20);
    QCOMPARE(spectrogram->colorMap()->color(z, 3.0), QColor(Qt::cyan));
    QCOMPARE(bar->color(z, 11.0), QColor(Qt::yellow));

    // Slider and spin box follow each other in both directions; cyan at 30 moves to 0.3 × 20 = 6.
    child<QSlider>(*window, "cyanSlider")->setValue(30);
    QCOMPARE(child(*window, "cyanSpin")->value(), 30);
    QCOMPARE(spectrogram->colorMap()->color(z, 6.0), QColor(Qt::cyan));
    QCOMPARE(p->axisWidget(QwtPlot::yRight)->colorMap()->color(z, 6.0), QColor(Qt::cyan));
    // Yellow at 70 moves to 0.7 × 20 = 14.
    child(*window, "yellowSpin")->setValue(70);
    QCOMPARE(child<QSlider>(*window, "yellowSlider")->value(), 70);
    QCOMPARE(spectrogram->colorMap()->color(z, 14.0), QColor(Qt::yellow));

    // The reset button restores the stops 15 and 55.
    QTest::mouseClick(child<QPushButton>(*window, "resetColorSetting"), Qt::LeftButton);
    QCOMPARE(child(*window, "cyanSpin")->value(), 15);
    QCOMPARE(child(*window, "yellowSpin")->value(), 55);
    QCOMPARE(spectrogram->colorMap()->color(z, 3.0), QColor(Qt::cyan));
    QCOMPARE(spectrogram->colorMap()->color(z, 11.0), QColor(Qt::yellow));
}

void TestScatterViewMap::save_data()
{
    // whole chooses the window or the plot action; answer is the file dialog's reply and written
    // is the one file expected in the folder.
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");

    // A name without a suffix gets .png, an upper-case .PNG is kept, and any other suffix such as
    // .jpg gets .png added after it.
    QTest::newRow("plot") << false << QStringLiteral("plot") << QStringLiteral("plot.png");
    QTest::newRow("plot.PNG") << false << QStringLiteral("plot.PNG")
                              << QStringLiteral("plot.PNG");
    QTest::newRow("plot.jpg") << false << QStringLiteral("plot.jpg")
                              << QStringLiteral("plot.jpg.png");
    QTest::newRow("window") << true << QStringLiteral("window")
                            << QStringLiteral("window.png");
}

void TestScatterViewMap::save()
{
    QFETCH(bool, whole);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    auto window = open(file(0, 1000, {pick(100, 48)}));
    // A folder per data row, so entryList sees only the file this row wrote.
    const QString folder = m_dir.filePath(QStringLiteral("save-") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    m_files->setAnswer({folder + QLatin1Char('/') + answer});

    const QList<QAction *> actions = window->findChildren<QAction *>();
    const QString name = whole ? QStringLiteral("Save window to image file")
                               : QStringLiteral("Save plot to image file");
    QAction *action = nullptr;
    // Finds the action by its text; if several match, the last one is used.
    for (QAction *a : actions) {
        if (a->text() == name)
            action = a;
    }
    QVERIFY(action);
    action->trigger();

    // Exactly one dialog, asked as a save dialog that starts in the project's data path with the
    // window as parent.
    QCOMPARE(m_files->requests().size(), 1);
    const KvFileDialog::Request request = m_files->last();
    QCOMPARE(request.kind, KvFileDialog::SaveFile);
    QCOMPARE(request.caption, whole ? QStringLiteral("Save window to mage")
                                    : QStringLiteral("Save plot to image"));
    QCOMPARE(request.directory, m_dataPath);
    QCOMPARE(request.filter, QStringLiteral("Images (*.png)"));
    QCOMPARE(request.parent, static_cast<QWidget *>(window.get()));

    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
    QImageReader reader(folder + QLatin1Char('/') + written);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QWidget *source = whole ? static_cast<QWidget *>(window.get()) : plot(*window);
    // The image has the pixel size of the widget that was saved.
    QCOMPARE(reader.size(), source->size());
    QVERIFY(m_boxes->requests().isEmpty());
    // The point picker is enabled once the save is done.
    QVERIFY(window->findChild<PointPicker *>()->isEnabled());
}

void TestScatterViewMap::saveIntoMissingFolderIsReported()
{
    auto window = open(file(0, 1000, {pick(100, 48)}));
    // The missing folder is never created, so writing the image fails.
    const QString name = m_dir.filePath(QStringLiteral("missing/plot.png"));
    m_files->setAnswer({name});
    // Every action with this text is triggered.
    for (QAction *a : window->findChildren<QAction *>()) {
        if (a->text() == QStringLiteral("Save plot to image file"))
            a->trigger();
    }
    QCOMPARE(m_boxes->requests().size(), 1);
    // The message shows the path with native separators.
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("Unable to save the image %1.").arg(QDir::toNativeSeparators(name)));
    QVERIFY(!QFile::exists(name));
    QVERIFY(window->findChild<PointPicker *>()->isEnabled());

    // With no file name returned, the window action must not add a second message box.
    m_files->setAnswer({});
    for (QAction *a : window->findChildren<QAction *>()) {
        if (a->text() == QStringLiteral("Save window to image file"))
            a->trigger();
    }
    QCOMPARE(m_boxes->requests().size(), 1);
}

void TestScatterViewMap::leftPressFlipsReadout()
{
    auto window = open(file(0, 1000, {pick(100, 48)}));
    QWidget *canvas = plot(*window)->canvas();
    auto *picker = window->findChild<PointPicker *>();
    QVERIFY(picker);
    QVERIFY(!picker->textHidden);
    const QPoint at(canvas->width() / 2, canvas->height() / 2);
    // A left press hides the readout; the release leaves it hidden and the next full click shows
    // it again, so each left press flips it.
    KvMouse::press(canvas, at);
    QVERIFY(picker->textHidden);
    KvMouse::release(canvas, at);
    KvMouse::click(canvas, at);
    QVERIFY(!picker->textHidden);

    // The right button with a context menu event must not flip it; the menu lists the two save
    // actions in this order.
    KvMouse::press(canvas, at, Qt::RightButton);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, canvas->mapToGlobal(at));
    QApplication::sendEvent(canvas, &menuEvent);
    KvMouse::release(canvas, at, Qt::RightButton);
    QVERIFY(!picker->textHidden);
    QMenu *menu = window->findChild<QMenu *>();
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("Save plot to image file"),
                                 QStringLiteral("Save window to image file")}));
    // Closed here so the popup does not stay open after the test.
    menu->close();
}

void TestScatterViewMap::newWindowStartsFromDefaults()
{
    const KvFbFile f = file(0, 1000, {pick(100, 48)});
    // Both windows are open at once; the second open() rewrites picks.fb with the same picks.
    auto first = open(f);
    QCOMPARE(child<QSlider>(*first, "cyanSlider")->value(), 15);
    QCOMPARE(child<QSlider>(*first, "greenSlider")->value(), 25);
    QCOMPARE(child<QSlider>(*first, "yellowSlider")->value(), 55);
    // Changes made in the first window must not reach the second one.
    child<QSlider>(*first, "cyanSlider")->setValue(5);
    child(*first, "greenSpin")->setValue(40);
    child(*first, "pointSize")->setValue(9);
    child<QComboBox>(*first, "backgroundColor")->setCurrentIndex(3);

    auto second = open(f);
    // Builds names such as cyanSlider and cyanSpin from each stop and checks both widgets.
    const QList<QPair<QByteArray, int>> stops{{"cyan", 15}, {"green", 25}, {"yellow", 55}};
    for (const auto &stop : stops) {
        QCOMPARE(child<QSlider>(*second, (stop.first + "Slider").constData())->value(),
                 stop.second);
        QCOMPARE(child(*second, (stop.first + "Spin").constData())->value(), stop.second);
    }
    QCOMPARE(child(*second, "pointSize")->value(), 4);
    QCOMPARE(raster(*second)->numColumns(), 250);
    // Index 0 of the background list is expected to be white.
    QCOMPARE(child<QComboBox>(*second, "backgroundColor")->currentIndex(), 0);
    QCOMPARE(plot(*second)->canvasBackground().color(), QColor(Qt::white));
}

void TestScatterViewMap::screenshot()
{
    // Only plotAllFB is set, so all picks are drawn.
    ScatterViewParams params;
    params.plotCorrectFB = false;
    params.plotAllFB = true;
    auto window = open(ScatterViewFixture::twoRefractors(), params);
    // The trailing space makes sure the count is exactly 5,760 and not a longer number that starts
    // with it.
    QVERIFY(text(*window, "forFBNumLabel").startsWith(QStringLiteral("5,760 ")));
    const QString path =
        KvQuillonTestSupport::artifact(QStringLiteral("ScatterViewMap_refractors.png"));
    // The picture is written as a test artifact for viewing; only the save's success is checked.
    QVERIFY(window->grab().save(path));
}

KV_TEST_MAIN(TestScatterViewMap)
#include "TestScatterViewMap.moc"
