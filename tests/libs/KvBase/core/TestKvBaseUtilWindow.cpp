/*
 * Tests the KvBaseUtil helpers: number text for QStandardItems, integer sequences, the
 * data-to-widget transform, property lookup, finding the top window, centring widgets and the
 * file-name warnings. KvBaseUtil::init and finish bracket a state in which topWidget and the
 * warning boxes take effect, and cleanup calls finish after every test so that each test starts
 * uninitialised. Warning boxes go to a KvMessageBoxRecorder instead of the screen, so the tests
 * read each request's text, title, icon, buttons and parent. Without init, the checks still return
 * their codes but raise no box.
 */
#include "KvBaseUtil.h"
#include "KvMessageBoxRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardItem>
#include <QTest>
#include <QWidget>

#include <memory>

#include "KvTestRegistry.h"

class TestKvBaseUtilWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void itemsShowNumbers();
    void sequencesCountUp_data();
    void sequencesCountUp();
    void transformMapsDataOntoTheWidget();
    void hasPropertySeesDeclaredAndDynamicProperties();
    void topWidgetIsTheShownMainWindowWhileInitialised();
    void widgetIsCentredOnItsTarget();
    void widgetIsCentredOnTheScreen();
    void filenameCheck_data();
    void filenameCheck();
    void fileWarnings();
    void noBoxesBeforeInit();
};

void TestKvBaseUtilWindow::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
}

// Qt Test runs this after every test function, so an init left by one test cannot reach the next.
// topWidgetIsTheShownMainWindowWhileInitialised calls finish itself first, so a repeated finish
// has to be harmless.
void TestKvBaseUtilWindow::cleanup()
{
    KvBaseUtil::finish();
}

// An int is shown as it is, and a float is rounded to the given number of decimals. Here 3 gives
// "1.235" and 0 rounds -7.6 to "-8". A negative precision gives "1.23" in this case.
void TestKvBaseUtilWindow::itemsShowNumbers()
{
    // The test owns each returned item and deletes it through the unique_ptr.
    const std::unique_ptr<QStandardItem> whole(KvBaseUtil::generateItem(-42));
    QCOMPARE(whole->text(), QStringLiteral("-42"));
    const std::unique_ptr<QStandardItem> negative(KvBaseUtil::generateItem(1.23456f, -2));
    QCOMPARE(negative->text(), QStringLiteral("1.23"));
    const std::unique_ptr<QStandardItem> positive(KvBaseUtil::generateItem(1.23456f, 3));
    QCOMPARE(positive->text(), QStringLiteral("1.235"));
    const std::unique_ptr<QStandardItem> none(KvBaseUtil::generateItem(-7.6f, 0));
    QCOMPARE(none->text(), QStringLiteral("-8"));
}

// A positive count gives count values rising by one from start, so -1 and 2 give {-1, 0}. A count
// of zero or below gives an empty vector.
void TestKvBaseUtilWindow::sequencesCountUp_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("sequence");
    QTest::newRow("5, 3") << 5 << 3 << QVector<int>{5, 6, 7};
    QTest::newRow("-1, 2") << -1 << 2 << QVector<int>{-1, 0};
    QTest::newRow("count 0") << 5 << 0 << QVector<int>();
    QTest::newRow("count below 0") << 5 << -4 << QVector<int>();
}

void TestKvBaseUtilWindow::sequencesCountUp()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QVector<int>, sequence);
    QCOMPARE(KvBaseUtil::generateSequence(start, count), sequence);
}

// The data rect 100 x 50 is stretched onto the widget rect 200 x 100, a scale of 2 on both axes.
// The centre (60, 45) maps to (5 + (60 - 10) * 2, 6 + (45 - 20) * 2) = (105, 56). The top-left
// corner maps to the top-left corner, so y is not flipped.
void TestKvBaseUtilWindow::transformMapsDataOntoTheWidget()
{
    const QTransform transform =
        KvBaseUtil::generateTrans(QRectF(10, 20, 100, 50), QRect(5, 6, 200, 100));
    QCOMPARE(transform.map(QPointF(10, 20)), QPointF(5, 6));
    QCOMPARE(transform.map(QPointF(110, 70)), QPointF(205, 106));
    QCOMPARE(transform.map(QPointF(60, 45)), QPointF(105, 56));
}

// Both a declared Q_PROPERTY (objectName) and a dynamic one added with setProperty count. A null
// object gives false.
void TestKvBaseUtilWindow::hasPropertySeesDeclaredAndDynamicProperties()
{
    QObject object;
    object.setProperty("SegyFile", QStringLiteral("a.sgy"));
    QVERIFY(KvBaseUtil::hasProperty(&object, QStringLiteral("objectName")));
    QVERIFY(KvBaseUtil::hasProperty(&object, QStringLiteral("SegyFile")));
    QVERIFY(!KvBaseUtil::hasProperty(&object, QStringLiteral("FBFile")));
    QVERIFY(!KvBaseUtil::hasProperty(nullptr, QStringLiteral("objectName")));
}

// Before init, topWidget is null even with the matching window shown. After init it picks that
// window and not the other shown widget, but only while the window is visible. After finish it is
// null again, even though the window is shown.
void TestKvBaseUtilWindow::topWidgetIsTheShownMainWindowWhileInitialised()
{
    QWidget other;
    other.show();
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("KvQuillon"));
    mainWindow.show();
    QCOMPARE(KvBaseUtil::topWidget(), nullptr);

    KvBaseUtil::init();
    QCOMPARE(KvBaseUtil::topWidget(), &mainWindow);
    mainWindow.hide();
    QCOMPARE(KvBaseUtil::topWidget(), nullptr);
    mainWindow.show();

    KvBaseUtil::finish();
    QCOMPARE(KvBaseUtil::topWidget(), nullptr);
}

// Target 1000 x 800 and widget 200 x 100 give the offset ((1000 - 200) / 2, (800 - 100) / 2) =
// (400, 350), taken in the target's global coordinates. The null-widget call must leave everything
// as it is.
void TestKvBaseUtilWindow::widgetIsCentredOnItsTarget()
{
    QWidget target;
    target.setGeometry(30, 40, 1000, 800);
    target.show();
    QWidget widget;
    widget.resize(200, 100);

    KvBaseUtil::targetCenterAligned(&widget, &target);
    KvBaseUtil::targetCenterAligned(nullptr, &target);

    QCOMPARE(widget.pos(), target.mapToGlobal(QPoint(400, 350)));
}

// The odd sizes check that the half is rounded down: on a 1920-wide screen the x offset is (1920 -
// 201) / 2 = 859.
void TestKvBaseUtilWindow::widgetIsCentredOnTheScreen()
{
    QWidget widget;
    widget.resize(201, 101);
    KvBaseUtil::screenCenterAligned(&widget);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(widget.pos(), screen.topLeft() + QPoint((screen.width() - 201) / 2,
                                                     (screen.height() - 101) / 2));
    KvBaseUtil::screenCenterAligned(nullptr);
}

// Codes are -1 for an empty name, 1 for a missing file and 0 for a present one. Without a parent,
// the code is still returned but no box is raised. The missing name holds "%" and "%1", and the
// expected text repeats them unchanged, so the name is not used as an argument format.
void TestKvBaseUtilWindow::filenameCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QString missing = QDir::homePath() + QStringLiteral("/100%_%1.sgy");
    const QString present = QDir::homePath() + QStringLiteral("/present.sgy");
    QTest::newRow("empty") << QString() << true << -1 << "Filename is EMPTY!";
    QTest::newRow("missing") << missing << true << 1 << missing + " is NOT EXIST!";
    QTest::newRow("present") << present << true << 0 << QString();
    QTest::newRow("empty, no parent") << QString() << false << -1 << QString();
    QTest::newRow("missing, no parent") << missing << false << 1 << QString();
}

void TestKvBaseUtilWindow::filenameCheck()
{
    QFETCH(QString, name);
    QFETCH(bool, withParent);
    QFETCH(int, code);
    QFETCH(QString, text);
    // The file is created before every row, so the "present" row always has a file to find.
    QFile present(QDir::homePath() + QStringLiteral("/present.sgy"));
    QVERIFY(present.open(QIODevice::WriteOnly));
    present.close();
    // Boxes are raised only after init; the cleanup step's finish undoes it.
    KvBaseUtil::init();
    KvMessageBoxRecorder boxes;
    QWidget parent;

    QCOMPARE(KvBaseUtil::filenameCheck(name, withParent ? &parent : nullptr), code);

    // An empty expected text means the row must raise no box at all.
    if (text.isEmpty()) {
        QVERIFY(boxes.requests().isEmpty());
        return;
    }
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().text, text);
    QCOMPARE(boxes.last().title, QStringLiteral("Warning"));
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(boxes.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes.last().parent, &parent);
}

// Unlike filenameCheck, warningFileNoExists still raises its box when given a null parent. The
// "%2" in the first name is shown as it is.
void TestKvBaseUtilWindow::fileWarnings()
{
    KvBaseUtil::init();
    KvMessageBoxRecorder boxes;
    QWidget parent;
    KvBaseUtil::warningFileCannotOpened(QStringLiteral("a%2.fb"), &parent);
    KvBaseUtil::warningFileNoExists(QStringLiteral("b.fb"), nullptr);
    QCOMPARE(boxes.requests().size(), 2);
    QCOMPARE(boxes.requests().at(0).text, QStringLiteral("a%2.fb cannot be opened!"));
    QCOMPARE(boxes.requests().at(0).parent, &parent);
    QCOMPARE(boxes.requests().at(1).text, QStringLiteral("Cannot found b.fb!"));
    for (const KvMessageBox::Request &box : boxes.requests())
        QCOMPARE(box.title, QStringLiteral("Warning"));
}

// Without init, filenameCheck still returns -1, and none of the three calls raises a box.
void TestKvBaseUtilWindow::noBoxesBeforeInit()
{
    KvMessageBoxRecorder boxes;
    QWidget parent;
    QCOMPARE(KvBaseUtil::filenameCheck(QString(), &parent), -1);
    KvBaseUtil::warningFileCannotOpened(QStringLiteral("a.fb"), &parent);
    KvBaseUtil::warningFileNoExists(QStringLiteral("a.fb"), &parent);
    QVERIFY(boxes.requests().isEmpty());
}

KV_TEST_MAIN(TestKvBaseUtilWindow)
#include "TestKvBaseUtilWindow.moc"
