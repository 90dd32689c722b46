/*
 * Checks the images and translation catalogues that the base library's resource bundle supplies,
 * loading them through Qt resource paths as the rest of the program does. initTestCase first calls
 * into the base library so that the bundle is loaded. The data-driven tests then check icon
 * states, icon sizes, fixed pictures, the multi-image logo and the catalogues in two folders. The
 * Icons table and iconPath build each tool icon's path, and both the size check and contactSheet
 * use them; contactSheet draws the icons into one image saved among the build's artifacts.
 */
#include "KvBaseUtil.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTest>
#include <QTranslator>

#include "KvTestRegistry.h"

// The bundle that the base library registers, as the rest of the program finds it.
class TestKvResourceBundle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void namedIconsHaveThreeStates_data();
    void namedIconsHaveThreeStates();
    void everyIconComesInThreeSizes();
    void pictures_data();
    void pictures();
    void logoIconHoldsSeveralSizes();
    void catalogues_data();
    void catalogues();
    void contactSheet();
};

namespace {

// One tool icon: the word its file names start with, and whether those names write the size with a
// capital X (24X24) instead of a lower-case one (24x24).
struct IconWord
{
    const char *word;
    bool capitalX;
};

// Every tool icon, with the spelling of its size that the program uses.
const IconWord Icons[] = {
    {"Open_folder", true}, {"calibrate", false}, {"camera", false},    {"edit", false},
    {"editfb", false},     {"encrypt", false},   {"export", false},    {"fbbrowser", false},
    {"merge1", false},     {"pick", false},      {"pick_stamp", true}, {"remotepick", false},
    {"save", false},       {"save_as", false},   {"segy_out", true},   {"seisimport", false},
    {"selection", false},  {"setting", false},   {"view_segy", false},
};

// Builds the resource path of one icon file from its word, state and square size; for example
// {"segy_out", true} with state 2 and size 16 gives :/resource/images/segy_out_2_16X16.png.
QString iconPath(const IconWord &icon, int state, int size)
{
    const QString dims = QString::number(size) + QLatin1Char(icon.capitalX ? 'X' : 'x')
                         + QString::number(size);
    return QStringLiteral(":/resource/images/%1_%2_%3.png")
        .arg(QLatin1String(icon.word), QString::number(state), dims);
}

} // namespace

// A failed comparison here stops the whole test case, since Qt Test skips the remaining tests when
// initTestCase fails.
void TestKvResourceBundle::initTestCase()
{
    // The bundle lives in the base library; using it makes sure the library is loaded.
    QCOMPARE(KvBaseUtil::version(), 16777216u);
}

// One row per state-1 icon; the row is named by the path without its 18-character
// ":/resource/images/" prefix, e.g. "camera_1_24x24.png".
void TestKvResourceBundle::namedIconsHaveThreeStates_data()
{
    QTest::addColumn<QString>("normal");
    for (const char *path : {":/resource/images/Open_folder_1_24X24.png",
                             ":/resource/images/camera_1_24x24.png",
                             ":/resource/images/setting_1_24x24.png",
                             ":/resource/images/view_segy_1_24x24.png",
                             ":/resource/images/segy_out_1_24X24.png",
                             ":/resource/images/segy_out_1_32X32.png",
                             ":/resource/images/editfb_1_24x24.png",
                             ":/resource/images/save_1_24x24.png",
                             ":/resource/images/save_as_1_24x24.png",
                             ":/resource/images/edit_1_24x24.png",
                             ":/resource/images/fbbrowser_1_24x24.png",
                             ":/resource/images/merge1_1_24x24.png",
                             ":/resource/images/pick_1_24x24.png",
                             ":/resource/images/selection_1_24x24.png",
                             ":/resource/images/export_1_24x24.png",
                             ":/resource/images/pick_stamp_1_24X24.png",
                             ":/resource/images/seisimport_1_32x32.png",
                             ":/resource/images/calibrate_1_32x32.png",
                             ":/resource/images/remotepick_1_32x32.png",
                             ":/resource/images/encrypt_1_32x32.png"})
        QTest::newRow(path + 18) << QString::fromLatin1(path);
}

// Derives the state-0 and state-2 paths from the state-1 path and checks each image: it must load,
// be square at the size written in its name, have an alpha channel and differ from the state
// before it.
void TestKvResourceBundle::namedIconsHaveThreeStates()
{
    QFETCH(QString, normal);
    // The size comes from the last '_' section; for camera_1_24x24.png that section is
    // "24x24.png", whose first two characters give 24, so the name must carry a two-digit size.
    const int size = normal.section(QLatin1Char('_'), -1).left(2).toInt();
    // Starts null, so the first state passes the difference check as long as it loads, which the
    // check just above already requires.
    QImage previous;
    for (const char *state : {"_0_", "_1_", "_2_"}) {
        QString path = normal;
        // lastIndexOf picks the state field even if the word itself contains "_1_";
        // ..._1_24x24.png becomes ..._0_24x24.png, then ..._2_24x24.png.
        path.replace(path.lastIndexOf(QStringLiteral("_1_")), 3, QLatin1String(state));
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY2(image.hasAlphaChannel(), qPrintable(path));
        // Only consecutive states are compared: 0 with 1 and 1 with 2, never 0 with 2.
        QVERIFY2(image != previous, "the states differ");
        previous = image;
    }
}

// Every word in Icons must have states 0 to 2 at 16, 24 and 32 pixels. A missing file loads as a
// null image of size 0 by 0, which fails the comparison with the path as the message.
void TestKvResourceBundle::everyIconComesInThreeSizes()
{
    for (const IconWord &icon : Icons) {
        for (int size : {16, 24, 32}) {
            for (int state : {0, 1, 2}) {
                const QImage image(iconPath(icon, state, size));
                QVERIFY2(image.size() == QSize(size, size), qPrintable(iconPath(icon, state, size)));
            }
        }
    }
}

// Fixed pictures, each with its expected pixel size and whether its bottom-left pixel is fully
// transparent.
void TestKvResourceBundle::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("welcome") << "welcome.png" << QSize(530, 358) << false;
    QTest::newRow("large logo") << "Pellow_logo_200x260_trans.png" << QSize(200, 260) << true;
    QTest::newRow("small logo") << "Pellow_logo_100x130_trans.png" << QSize(100, 130) << true;
    QTest::newRow("arrow up") << "arrow_up.png" << QSize(31, 24) << true;
    QTest::newRow("arrow down") << "arrow_down.png" << QSize(31, 24) << true;
    for (const char *symbol : {"xcross.png", "cross.png", "star.png", "triangle.png", "dtriangle.png",
                               "diamond.png"})
        QTest::newRow(symbol) << QString::fromLatin1(symbol) << QSize(16, 16) << true;
}

void TestKvResourceBundle::pictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, transparent);
    const QImage image(QStringLiteral(":/resource/images/") + name);
    QCOMPARE(image.size(), size);
    // Only the bottom-left pixel is sampled, and transparency means an alpha of exactly 0 there;
    // the welcome picture must have a non-zero alpha at that pixel and every other row a zero one.
    QCOMPARE(qAlpha(image.pixel(0, image.height() - 1)) == 0, transparent);
}

void TestKvResourceBundle::logoIconHoldsSeveralSizes()
{
    const QString path = QStringLiteral(":/resource/images/logo.ico");
    QImageReader reader(path);
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QList<int> sizes;
    // The reader returns one image per read, and jumpToNextImage returns false after the last one,
    // so this collects the width of every image in the file.
    do {
        sizes << reader.read().width();
    } while (reader.jumpToNextImage());
    // Each listed size must be present; the file may hold other sizes as well.
    for (int size : {16, 32, 48, 256})
        QVERIFY2(sizes.contains(size), qPrintable(QString::number(size)));
    // QIcon must also be able to produce a 16 by 16 pixmap from the same file.
    QVERIFY(!QIcon(path).pixmap(16, 16).isNull());
}

// Each row holds a .qm file name, the context and source text of one message, and the translation
// expected for it.
void TestKvResourceBundle::catalogues_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::newRow("Chinese") << "Quillon_cn.qm" << "QObject" << "Warning" << "警告";
    QTest::newRow("English") << "Quillon_en.qm" << "QObject" << "Warning" << "Warning";
    QTest::newRow("Qt's own") << "qt_zh_CN.qm" << "QPlatformTheme" << "Cancel" << "取消";
}

void TestKvResourceBundle::catalogues()
{
    QFETCH(QString, file);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    // The same catalogue is loaded from the resource bundle and from the translations folder under
    // KV_BIN_DIR, and both copies must give the same translation; a failed load reports the
    // folder.
    for (const QString &folder : {QStringLiteral(":/resource/translations"),
                                  qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/translations")}) {
        QTranslator translator;
        QVERIFY2(translator.load(folder + QLatin1Char('/') + file), qPrintable(folder));
        // translate takes char pointers, so the context is passed as Latin-1 bytes and the source
        // text as UTF-8 bytes.
        QCOMPARE(translator.translate(context.toLatin1().constData(), source.toUtf8().constData()),
                 translation);
    }
}

// A picture of every tool icon in its three states, for a person to look at.
void TestKvResourceBundle::contactSheet()
{
    // Each icon gets one 40-pixel row of nine 40-pixel cells: three sizes times three states,
    // largest size first. A smaller icon is centred in its cell, so a 16-pixel icon is inset by
    // (40 - 16) / 2 = 12 pixels.
    const int cell = 40;
    const int columns = 9;
    QImage sheet(columns * cell, int(std::size(Icons)) * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int row = 0;
    for (const IconWord &icon : Icons) {
        int column = 0;
        for (int size : {32, 24, 16}) {
            for (int state : {0, 1, 2}) {
                const QImage image(iconPath(icon, state, size));
                painter.drawImage(column * cell + (cell - size) / 2, row * cell + (cell - size) / 2,
                                  image);
                ++column;
            }
        }
        ++row;
    }
    // Painting is finished before the image is saved, so the saved file holds every drawn icon.
    painter.end();
    // The artifacts folder sits next to the build folder; mkpath creates it when it is absent and
    // also succeeds when it already exists.
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(sheet.save(folder + QStringLiteral("/resource-icons.png")));
}

KV_TEST_MAIN(TestKvResourceBundle)
#include "TestKvResourceBundle.moc"
