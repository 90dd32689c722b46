/*
 * Checks MapWindow, the station map, on three kinds of input: geometry files built byte by byte
 * with StationPlotFixture, YDF files built as KvYdfFile, and one geometry file extracted from a
 * SEG-Y survey by OryxSegy. initTestCase starts the base library and one KvTestDatabase for the
 * whole run. init then gives every test function a fresh KvTestProject, whose filePath places the
 * inputs, and a KvMessageBoxRecorder whose requests show which error boxes a window raised. Each
 * window comes from open(), which sets only the file name, and is checked through its counts,
 * curve samples, extent, footer, size, axes, layer controls, picker and save action.
 */
#include "KvFileDialogRecorder.h"
#include "KvLittleEndian.h"
#include "KvMessageBoxRecorder.h"
#include "KvMouse.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "KvYdfFile.h"
#include "MapWindow.h"
#include "OryxSegy.h"
#include "RealScaleDraw.h"
#include "StationPlotFixture.h"
#include "StationSurvey.h"
#include "XYPicker.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <memory>

#include "KvTestRegistry.h"

// The station map on geometry and YDF files written byte by byte.

namespace {

using namespace StationPlotFixture;

// Copies a curve's points in order, so they compare directly with the Points a file was built
// from.
Points samples(const QwtPlotCurve *curve)
{
    Points points;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        points.append(curve->sample(int(i)));
    return points;
}

// Pixels of the crosshair's pure blue in a picture.
int bluePixels(const QImage &image)
{
    int count = 0;
    // Converted to RGB32 so that every pixel compares exactly with qRgb(0, 0, 255), whatever the
    // picture's format; only that exact blue is counted.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            count += rgb.pixel(x, y) == qRgb(0, 0, 255);
    return count;
}

} // namespace

class TestMapWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void geoAndYdfShowTheSamePoints();
    void cases_data();
    void cases();
    void unusableFiles_data();
    void unusableFiles();
    void aCountNoTableCanHold();
    void truncatedFileDrawsMissingRecordsAtTheOrigin();
    void trackerAndLabels();
    void savesThePlot_data();
    void savesThePlot();
    void layerSwitchedOffAndOn();
    void layerControls();
    void contextMenuHoldsTheSaveAction();

private:
    std::unique_ptr<MapWindow> open(const QString &name);

    // Made once for the whole run; the project and the box recorder below are remade for every
    // test function.
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvTestProject> m_project;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
};

void TestMapWindow::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestMapWindow::cleanupTestCase()
{
    m_database.reset();
}

void TestMapWindow::init()
{
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("Map"));
    QVERIFY(m_project->isOpen());
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

void TestMapWindow::cleanup()
{
    // Released in the reverse order of init: the recorder first, then the project.
    m_boxes.reset();
    m_project.reset();
}

std::unique_ptr<MapWindow> TestMapWindow::open(const QString &name)
{
    // Only the file name is set and all other parameters keep their defaults; the caller owns the
    // window, which is destroyed when the pointer leaves scope.
    StationPlotParams params;
    params.geoName = name;
    return std::make_unique<MapWindow>(params);
}

void TestMapWindow::geoAndYdfShowTheSamePoints()
{
    // The survey's geometry as the library extracts it, and a YDF of the same stations.
    const StationSurvey survey = StationSurvey::twoLines();
    const QString segyPath = m_project->filePath(QStringLiteral("line7.sgy"));
    QVERIFY(survey.segy().write(segyPath));
    QFile segyFile(segyPath);
    QVERIFY(segyFile.open(QIODevice::ReadOnly));
    OryxSegy segy(&segyFile);
    OryxHeaderDef define;
    define.setScalarFlag(1);
    segy.copyHdrDef(define);
    // One run per shot, holding its FFID and the first and last index of its recorded traces,
    // counted across shots; shots of 5 and 5 traces give 0 to 4 and 5 to 9.
    QVector<ffidIndex> runs;
    int first = 0;
    for (const StationSurvey::Shot &shot : survey.shots) {
        runs.append({shot.ffid, first, first + shot.recorded.size() - 1});
        first += shot.recorded.size();
    }
    QString geo = segyPath + QStringLiteral(".geo");
    // Never set, so the extraction runs to its end.
    std::atomic<bool> stop{false};
    QVERIFY(segy.createGeometryFile(runs, false, true, geo, nullptr, nullptr, nullptr, stop));

    Points sources;
    Points groups;
    // Positions pass through float, as the fixture's writers store them, so the comparisons below
    // can be exact.
    for (const StationSurvey::Shot &shot : survey.shots)
        sources.append(QPointF(float(shot.x), float(shot.y)));
    for (const StationSurvey::Receiver &receiver : survey.receivers)
        groups.append(QPointF(float(receiver.x), float(receiver.y)));
    const QString ydf = m_project->filePath(QStringLiteral("line7.ydf"));
    QVERIFY(ydfOf(sources, groups).write(ydf));

    auto fromGeo = open(geo);
    auto fromYdf = open(ydf);
    // Neither file raises an error box.
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(fromGeo->sourceCount(), 4);
    QCOMPARE(fromGeo->groupCount(), 20);
    QCOMPARE(samples(fromGeo->sourceCurve()), sources);
    QCOMPARE(samples(fromGeo->groupCurve()), groups);
    QCOMPARE(samples(fromYdf->sourceCurve()), sources);
    QCOMPARE(samples(fromYdf->groupCurve()), groups);
    // Both readers give the same extent, checked here at its minimum easting and maximum northing.
    QCOMPARE(fromYdf->xMin(), fromGeo->xMin());
    QCOMPARE(fromYdf->yMax(), fromGeo->yMax());
    QCOMPARE(fromGeo->plot()->footer().text(),
             QStringLiteral("Geometry file: %1, number of sources: 4, number of groups: 20")
                 .arg(geo));
    fromGeo->show();
    QVERIFY(QTest::qWaitForWindowExposed(fromGeo.get()));
    fromGeo->grab().save(KvQuillonTestSupport::artifact(QStringLiteral("MapWindow_geo.png")));
    fromYdf->show();
    QVERIFY(QTest::qWaitForWindowExposed(fromYdf.get()));
    fromYdf->grab().save(KvQuillonTestSupport::artifact(QStringLiteral("MapWindow_ydf.png")));
}

void TestMapWindow::cases_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asYdf");
    QTest::addColumn<Points>("sources");
    QTest::addColumn<Points>("groups");
    QTest::addColumn<QVector<double>>("extent"); // xMin, xMax, yMin, yMax
    QTest::addColumn<int>("height");             // before the desktop's limits

    // Each side of the extent is padded by 1% of the stations' span: eastings 1000 to 2000 give
    // 990 to 2010, and northings 500 to 600 give 499 to 601. The height is int(span ratio × 705) +
    // 230, here int(102 / 1020 × 705) + 230 = 300.
    QTest::newRow("eastings 1000 to 2000")
        << "a.geo" << false << Points{{1000, 500}, {2000, 600}} << Points{{1500, 550}}
        << QVector<double>{990, 2010, 499, 601} << int(0.1 * 705) + 230;
    // Spans of 10200 and 5100 give a ratio of 0.5, so int(0.5 × 705) + 230 = 582.
    QTest::newRow("10,000 by 5,000 m")
        << "b.geo" << false << Points{{0, 0}} << Points{{10000, 5000}}
        << QVector<double>{-100, 10100, -50, 5050} << 582;
    // A zero northing span gets no padding and a ratio of 0, leaving the bare 230.
    QTest::newRow("one northing")
        << "c.geo" << false << Points{{100, 7000}, {900, 7000}} << Points{{500, 7000}}
        << QVector<double>{92, 908, 7000, 7000} << 230;
    // With a zero easting span, the eastings are padded by 50 each way; the ratio 204 / 100 = 2.04
    // gives int(1438.2) + 230 = 1668.
    QTest::newRow("all eastings equal")
        << "d.geo" << false << Points{{3000, 100}, {3000, 300}} << Points{{3000, 200}}
        << QVector<double>{2950, 3050, 98, 302} << int(2.04 * 705) + 230;
    // An empty file keeps the reader's starting extent, with each minimum above its maximum. Both
    // spans are -112200000, so the ratio is 1 and the height is 935.
    QTest::newRow("no stations")
        << "e.geo" << false << Points{} << Points{}
        << QVector<double>{101100000, -11100000, 101100000, -11100000} << 705 + 230;
    // An upper-case .GEO suffix is not taken for a geometry file: YDF bytes stored under that name
    // are read as YDF.
    QTest::newRow("x.GEO is read as YDF")
        << "x.GEO" << true << Points{{1000, 500}, {2000, 600}} << Points{{1500, 550}}
        << QVector<double>{990, 2010, 499, 601} << int(0.1 * 705) + 230;
    QTest::newRow("YDF")
        << "f.ydf" << true << Points{{0, 0}} << Points{{10000, 5000}}
        << QVector<double>{-100, 10100, -50, 5050} << 582;
}

void TestMapWindow::cases()
{
    QFETCH(QString, name);
    QFETCH(bool, asYdf);
    QFETCH(Points, sources);
    QFETCH(Points, groups);
    QFETCH(QVector<double>, extent);
    QFETCH(int, height);

    // The row's stations are written as YDF or as a geometry file, and the window must read them
    // back without an error box.
    const QString path = m_project->filePath(name);
    QVERIFY(asYdf ? ydfOf(sources, groups).write(path)
                  : writeBytes(path, geometryBytes(sources, groups)));
    auto window = open(path);
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(window->sourceCount(), sources.size());
    QCOMPARE(window->groupCount(), groups.size());
    QCOMPARE(samples(window->sourceCurve()), sources);
    QCOMPARE(samples(window->groupCurve()), groups);
    // The window keeps its extent as floats, so the row's doubles are narrowed before comparing.
    QCOMPARE(window->xMin(), float(extent.at(0)));
    QCOMPARE(window->xMax(), float(extent.at(1)));
    QCOMPARE(window->yMin(), float(extent.at(2)));
    QCOMPARE(window->yMax(), float(extent.at(3)));
    // mapHeight is given 885, the width the window takes when the desktop allows it.
    QCOMPARE(MapWindow::mapHeight(window->xMin(), window->xMax(), window->yMin(), window->yMax(),
                                  885),
             height);
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // The window's size is limited to the desktop less 100 pixels in each direction.
    QCOMPARE(window->width(), qMin(885, desktop.width() - 100));
    // The height is checked only where it is not below the layout's minimum size hint, which the
    // window cannot go under.
    if (height >= window->minimumSizeHint().height())
        QCOMPARE(window->height(), qMin(height, desktop.height() - 100));
    // Before the map is resized on screen, all four axes show the extent.
    const QwtScaleDiv bottom = window->plot()->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(float(bottom.lowerBound()), window->xMin());
    QCOMPARE(float(bottom.upperBound()), window->xMax());
    QCOMPARE(window->plot()->axisScaleDiv(QwtPlot::xTop).lowerBound(), bottom.lowerBound());
    // Skipped when the northings are flat, as in the one-northing row, where yMin equals yMax.
    if (window->yMax() > window->yMin()) {
        QCOMPARE(float(window->plot()->axisScaleDiv(QwtPlot::yLeft).upperBound()),
                 window->yMax());
    }
    QVERIFY(window->plot()->axisEnabled(QwtPlot::yRight));
    // On screen the rescaler gives the northing one metre the length of an easting metre,
    // also where all stations share one northing (an empty map's axes run downwards).
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QwtScaleDiv left = window->plot()->axisScaleDiv(QwtPlot::yLeft);
    QVERIFY(left.upperBound() != left.lowerBound());
    // And the whole extent is in sight, whatever the canvas's shape.
    if (window->xMax() > window->xMin()) {
        const QwtScaleDiv shown = window->plot()->axisScaleDiv(QwtPlot::xBottom);
        QVERIFY(shown.lowerBound() <= window->xMin() + 1e-3);
        QVERIFY(shown.upperBound() >= window->xMax() - 1e-3);
        QVERIFY(left.lowerBound() <= window->yMin() + 1e-3);
        QVERIFY2(left.upperBound() >= window->yMax() - 1e-3,
                 qPrintable(QStringLiteral("%1 < %2").arg(left.upperBound()).arg(window->yMax())));
    }
    // The footer names the path and both counts, the empty file included.
    QCOMPARE(window->plot()->footer().text(),
             QStringLiteral("Geometry file: %1, number of sources: %2, number of groups: %3")
                 .arg(path)
                 .arg(sources.size())
                 .arg(groups.size()));
}

void TestMapWindow::unusableFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // null: no file
    QTest::addColumn<QString>("text");

    // Both damaged files start from one source and one group (72 bytes). In one, the group count
    // at offset 4 becomes -1; in the other, the source count at offset 0 becomes 2,000,000,000,
    // which claims 72,000,000,000 bytes of source records.
    QByteArray negative = geometryBytes({{1, 2}}, {{3, 4}});
    KvLittleEndian::put(negative, 4, 4, -1);
    QByteArray huge = geometryBytes({{1, 2}}, {{3, 4}});
    KvLittleEndian::put(huge, 0, 4, 2000000000);
    KvYdfFile ydf = ydfOf({{1, 2}}, {{3, 4}});
    // The header claims 1000 groups while the table holds one, so the bytes end before what the
    // counts need.
    ydf.groups = 1000;
    // A null QByteArray means no file is written, so opening it fails.
    QTest::newRow("no such geometry file")
        << "none.geo" << QByteArray() << "Error: fail to open the file: %1";
    QTest::newRow("no such YDF file")
        << "none.ydf" << QByteArray() << "Error: fail to open the file: %1";
    QTest::newRow("a negative count")
        << "negative.geo" << negative << "Error: the file is not complete: %1";
    QTest::newRow("a count far beyond the file")
        << "huge.geo" << huge << "Error: the file is not complete: %1";
    QTest::newRow("a YDF whose tables are cut")
        << "cut.ydf" << ydf.bytes() << "Error: the file is not complete: %1";
}

void TestMapWindow::unusableFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString path = m_project->filePath(name);
    if (!bytes.isNull())
        QVERIFY(writeBytes(path, bytes));
    auto window = open(path);
    // Exactly one critical box, titled Error, with Ok alone and no parent, its text holding the
    // path.
    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, text.arg(path));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.parent, nullptr);
    // An empty map, with the extent of a file of no stations.
    QCOMPARE(window->sourceCount(), 0);
    QCOMPARE(window->groupCount(), 0);
    QCOMPARE(window->sourceCurve()->dataSize(), size_t(0));
    QCOMPARE(window->xMin(), 101100000.0f);
    QCOMPARE(window->xMax(), -11100000.0f);
    QVERIFY(window->plot()->footer().text().endsWith(
        QStringLiteral("number of sources: 0, number of groups: 0")));
}

void TestMapWindow::aCountNoTableCanHold()
{
    // 60,000,000 sources (2.16 GB of records) in a sparse file of 140 MB: within sixteen
    // times the file's size, but more than one table can take.
    QByteArray bytes = geometryBytes({{1, 2}}, {{3, 4}});
    // 60,000,000 × 36 = 2,160,000,000 bytes, just above 2^31 − 1 = 2,147,483,647, while sixteen
    // times the file's size is 2,240,000,000.
    KvLittleEndian::put(bytes, 0, 4, 60000000);
    const QString path = m_project->filePath(QStringLiteral("damaged.geo"));
    QVERIFY(writeBytes(path, bytes));
    QFile file(path);
    // The file is padded to 140,000,000 bytes, so a bound of sixteen times the file's size alone
    // would admit the count.
    QVERIFY(file.resize(140000000));
    auto window = open(path);
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("Error: the file is not complete: %1").arg(path));
    QCOMPARE(window->sourceCount(), 0);
    QCOMPARE(window->groupCount(), 0);
}

void TestMapWindow::truncatedFileDrawsMissingRecordsAtTheOrigin()
{
    // Two sources and two groups counted; the file ends inside the first group.
    QByteArray bytes = geometryBytes({{1000, 2000}, {1100, 2100}}, {{1050, 2050}, {1060, 2060}});
    // 8 + 2 × 36 + 12 = 92 bytes: both sources whole, then the first 12 bytes of the first group,
    // which hold its easting at 8 but not its northing at 12.
    bytes.truncate(8 + 2 * 36 + 12);
    const QString path = m_project->filePath(QStringLiteral("short.geo"));
    QVERIFY(writeBytes(path, bytes));
    auto window = open(path);
    // A short file raises no box, and the records past its end read as zeros.
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(window->sourceCount(), 2);
    QCOMPARE(window->groupCount(), 2);
    QCOMPARE(samples(window->sourceCurve()), (Points{{1000, 2000}, {1100, 2100}}));
    // The first group keeps its easting (its bytes 8 to 11 are there), not its northing.
    QCOMPARE(samples(window->groupCurve()), (Points{{1050, 0}, {0, 0}}));
    // The zeros join the extent: eastings 0 to 1100 padded by 11, and northings 0 to 2100 padded
    // by 21.
    QCOMPARE(window->xMin(), -11.0f);
    QCOMPARE(window->xMax(), 1111.0f);
    QCOMPARE(window->yMin(), -21.0f);
    QCOMPARE(window->yMax(), 2121.0f);
}

void TestMapWindow::trackerAndLabels()
{
    QwtPlot plot;
    XYPicker picker(plot.canvas());
    // The tracker prints both coordinates with two decimals on a translucent white background, and
    // works in the bottom and left axes.
    const QwtText text = picker.trackerTextF(QPointF(1234.5, 5678.0));
    QCOMPARE(text.text(), QStringLiteral("1234.50, 5678.00"));
    QCOMPARE(text.backgroundBrush().color(), QColor(255, 255, 255, 200));
    QCOMPARE(picker.xAxis(), int(QwtPlot::xBottom));
    QCOMPARE(picker.yAxis(), int(QwtPlot::yLeft));

    RealScaleDraw draw;
    // Axis labels are whole numbers with no exponent or grouping: 1234.56 rounds to 1235, and -0.4
    // keeps its sign as -0.
    QCOMPARE(draw.label(650000.0).text(), QStringLiteral("650000"));
    QCOMPARE(draw.label(1234.56).text(), QStringLiteral("1235"));
    QCOMPARE(draw.label(-0.4).text(), QStringLiteral("-0"));

    const QString path = m_project->filePath(QStringLiteral("labels.geo"));
    QVERIFY(writeBytes(path, geometryBytes({{652000.5, 4100000}}, {{653000, 4101000.5}})));
    auto window = open(path);
    // Every axis, top and right included, uses RealScaleDraw.
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        QVERIFY(dynamic_cast<const RealScaleDraw *>(window->plot()->axisScaleDraw(axis)));
    // The tracker shows only while the picker is active, together with a crosshair rubber band.
    QCOMPARE(window->picker()->trackerMode(), QwtPicker::ActiveOnly);
    QCOMPARE(window->picker()->rubberBand(), QwtPicker::CrossRubberBand);
}

void TestMapWindow::savesThePlot_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("saved");
    // A name without a suffix gets .png, an upper-case .PNG is kept, and any other suffix gets
    // .png added after it.
    QTest::newRow("no suffix") << "map" << "map.png";
    QTest::newRow("upper-case suffix") << "map.PNG" << "map.PNG";
    QTest::newRow("another suffix") << "map.jpg" << "map.jpg.png";
}

void TestMapWindow::savesThePlot()
{
    QFETCH(QString, answer);
    QFETCH(QString, saved);
    const QString path = m_project->filePath(QStringLiteral("save.geo"));
    QVERIFY(writeBytes(path, geometryBytes({{1000, 500}, {2000, 600}}, {{1500, 550}})));
    auto window = open(path);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The crosshair follows the mouse over the canvas: blue in a picture of the screen.
    QWidget *canvas = window->plot()->canvas();
    // Entering the canvas and moving by 3 pixels makes the picker active, as isActive then
    // confirms; the 50 ms wait comes before the grab.
    const QPoint middle(canvas->width() / 2, canvas->height() / 2);
    KvMouse::enter(canvas, middle);
    KvMouse::move(canvas, middle);
    KvMouse::move(canvas, middle + QPoint(3, 3));
    QTest::qWait(50);
    QVERIFY(window->picker()->isActive());
    QVERIFY(bluePixels(window->plot()->grab().toImage()) > 0);

    KvFileDialogRecorder chooser;
    // The recorder answers the save chooser with the row's name in the project folder and records
    // each request.
    chooser.setAnswer({m_project->filePath(answer)});
    window->saveAction()->trigger();
    // The save chooser is titled Save Image, opens in the project's data folder and filters for
    // PNG.
    QCOMPARE(chooser.last().kind, KvFileDialog::SaveFile);
    QCOMPARE(chooser.last().caption, QStringLiteral("Save Image"));
    QCOMPARE(chooser.last().directory, m_project->dataPath());
    QCOMPARE(chooser.last().filter, QStringLiteral("Images (*.png)"));
    const QString file = m_project->filePath(saved);
    QImage image;
    QVERIFY2(image.load(file, "PNG"), qPrintable(file));
    // The picture has the plot's size in device pixels.
    QCOMPARE(image.size(), window->plot()->size() * window->plot()->devicePixelRatioF());
    // The saved picture holds no crosshair blue, although the crosshair was showing, and the
    // picker is still enabled afterwards.
    QCOMPARE(bluePixels(image), 0);
    QVERIFY(window->picker()->isEnabled());
    // For the upper-case and other-suffix rows, no file named as the answer plus .png was written.
    if (saved != answer + QStringLiteral(".png"))
        QVERIFY(!QFileInfo::exists(m_project->filePath(answer + QStringLiteral(".png"))));

    // A cancelled chooser saves nothing.
    chooser.setAnswer({});
    window->saveAction()->trigger();
    // The cancelled chooser was still asked, making two requests in all.
    QCOMPARE(chooser.requests().size(), 2);
}

void TestMapWindow::layerSwitchedOffAndOn()
{
    const QString path = m_project->filePath(QStringLiteral("layers.geo"));
    QVERIFY(writeBytes(path, geometryBytes({{1000, 500}}, {{1500, 550}})));
    auto window = open(path);
    auto *show = window->findChild<QCheckBox *>(QStringLiteral("showSource"));
    auto *size = window->findChild<QSpinBox *>(QStringLiteral("souSize"));
    QVERIFY(show->isChecked());
    QCOMPARE(window->sourceCurve()->plot(), window->plot());
    // The size is changed while the layer is shown, so that it can be seen to survive hiding and
    // showing.
    size->setValue(5);
    show->setChecked(false);
    // Hiding detaches the source curve from the plot and disables its symbol, colour and size
    // controls; the group curve stays drawn.
    QCOMPARE(window->sourceCurve()->plot(), nullptr);
    for (const char *name : {"souSymbol", "souColor", "souSize"})
        QVERIFY(!window->findChild<QWidget *>(QLatin1String(name))->isEnabled());
    QCOMPARE(window->groupCurve()->plot(), window->plot());
    show->setChecked(true);
    QCOMPARE(window->sourceCurve()->plot(), window->plot());
    for (const char *name : {"souSymbol", "souColor", "souSize"})
        QVERIFY(window->findChild<QWidget *>(QLatin1String(name))->isEnabled());
    QCOMPARE(window->sourceCurve()->symbol()->size(), QSize(5, 5));
    // A window closed with a layer hidden frees that layer too (the sanitizer run sees it).
    window->findChild<QCheckBox *>(QStringLiteral("showGroup"))->setChecked(false);
}

void TestMapWindow::layerControls()
{
    const QString path = m_project->filePath(QStringLiteral("controls.geo"));
    QVERIFY(writeBytes(path, geometryBytes({{1000, 500}}, {{1500, 550}})));
    auto window = open(path);
    QCOMPARE(window->windowTitle(), QStringLiteral("Station Plot"));
    // The window opens at 100, 200 with the title Station Plot.
    QCOMPARE(window->pos(), QPoint(100, 200));
    const QwtSymbol *source = window->sourceCurve()->symbol();
    const QwtSymbol *group = window->groupCurve()->symbol();
    // As it opens: red crosses of 2, black down triangles of 1, on white.
    QCOMPARE(source->style(), QwtSymbol::XCross);
    QCOMPARE(source->brush().color(), QColor(Qt::red));
    QCOMPARE(source->size(), QSize(2, 2));
    QCOMPARE(group->style(), QwtSymbol::DTriangle);
    QCOMPARE(group->pen().color(), QColor(Qt::black));
    QCOMPARE(group->size(), QSize(1, 1));
    QCOMPARE(window->plot()->canvasBackground().color(), QColor(Qt::white));
    QCOMPARE(window->sourceCurve()->style(), QwtPlotCurve::Dots);

    // Index 2 in the symbol lists is Star1 for sources and Diamond for groups. In the colour
    // lists, index 2 is blue and index 0 is red; background index 2 is 100, 200, 255.
    window->findChild<QComboBox *>(QStringLiteral("souSymbol"))->setCurrentIndex(2);
    window->findChild<QComboBox *>(QStringLiteral("souColor"))->setCurrentIndex(2);
    window->findChild<QComboBox *>(QStringLiteral("grpSymbol"))->setCurrentIndex(2);
    window->findChild<QComboBox *>(QStringLiteral("grpColor"))->setCurrentIndex(0);
    window->findChild<QSpinBox *>(QStringLiteral("grpSize"))->setValue(7);
    window->findChild<QComboBox *>(QStringLiteral("bgColor"))->setCurrentIndex(2);
    QCOMPARE(source->style(), QwtSymbol::Star1);
    QCOMPARE(source->pen().color(), QColor(Qt::blue));
    QCOMPARE(group->style(), QwtSymbol::Diamond);
    QCOMPARE(group->brush().color(), QColor(Qt::red));
    QCOMPARE(group->size(), QSize(7, 7));
    QCOMPARE(window->plot()->canvasBackground().color(), QColor(100, 200, 255));

    // The item icons.
    const QImage background =
        window->findChild<QComboBox *>(QStringLiteral("bgColor"))->itemIcon(3).pixmap(16, 16)
            .toImage();
    // A background icon has a white corner, a dark grey border from pixel 1 and its colour in the
    // middle; a colour icon has a white edge at pixel 1 and its colour from pixel 2.
    QCOMPARE(QColor(background.pixel(0, 0)), QColor(Qt::white));
    QCOMPARE(QColor(background.pixel(1, 1)), QColor(80, 80, 80));
    QCOMPARE(QColor(background.pixel(8, 8)), QColor(50, 200, 100));
    const QImage colour =
        window->findChild<QComboBox *>(QStringLiteral("grpColor"))->itemIcon(2).pixmap(16, 16)
            .toImage();
    QCOMPARE(QColor(colour.pixel(1, 1)), QColor(Qt::white));
    QCOMPARE(QColor(colour.pixel(2, 2)), QColor(0, 0, 255));
    // The first three entries of each symbol list carry an icon.
    for (const char *name : {"souSymbol", "grpSymbol"}) {
        auto *combo = window->findChild<QComboBox *>(QLatin1String(name));
        for (int i = 0; i < 3; ++i)
            QVERIFY2(!combo->itemIcon(i).isNull(), name);
    }
}

void TestMapWindow::contextMenuHoldsTheSaveAction()
{
    const QString path = m_project->filePath(QStringLiteral("menu.geo"));
    QVERIFY(writeBytes(path, geometryBytes({{1000, 500}}, {{1500, 550}})));
    auto window = open(path);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // A mouse context menu event at 20, 20 makes the window build a QMenu child whose only action
    // is the save action.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20));
    QApplication::sendEvent(window.get(), &event);
    auto *menu = window->findChild<QMenu *>();
    QVERIFY(menu);
    QCOMPARE(menu->actions(), QList<QAction *>{window->saveAction()});
    QCOMPARE(window->saveAction()->text(), QStringLiteral("Save map to file"));
    menu->close();
}

KV_TEST_MAIN(TestMapWindow)
#include "TestMapWindow.moc"
