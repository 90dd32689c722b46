/*
 * Checks the pick module as the real main window loads it. The tests cover where its library came
 * from, where its menu sits in the menu bar, its entries and icons, when they are enabled, its
 * button in the main gadget, the language switch and the calibration dialog. One KvPickModuleCase,
 * made in initTestCase, serves every test. cleanup closes any project and hides the window, so
 * each test starts with no project open.
 */
#include "KvGeneralFactory.h"
#include "KvMainGadget.h"
#include "KvMenuEntries.h"
#include "KvModuleFactory.h"
#include "KvModulePlugin.h"
#include "KvPickModuleCase.h"
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLibrary>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "KvTestRegistry.h"

// The built module and the build's pick tools, loaded by the main window from the build's
// plugin folder (this suite's program folder links to it), as the program loads them.

class TestKvPickModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void loadedFromTheBuildsPluginFolder();
    void menuBetweenSegyAndTools();
    void calibrationEntry();
    void enabledOnlyWithAProject();
    void gadgetPlacesTheCalibrationByItsKey();
    void languageSwitch();
    void calibrationDialogOverTheMainWindow();

private:
    std::unique_ptr<KvPickModuleCase> m_case;
};

void TestKvPickModule::initTestCase()
{
    m_case = std::make_unique<KvPickModuleCase>();
    QVERIFY(m_case->isReady());
}

void TestKvPickModule::cleanupTestCase()
{
    m_case.reset();
}

void TestKvPickModule::cleanup()
{
    KvPickModuleCase::closeProject();
    m_case->window()->hide();
}

void TestKvPickModule::loadedFromTheBuildsPluginFolder()
{
    const KvModulePlugin *module = KvPickModuleCase::pickModule();
    // The plugin with ID 1 must be the pick module itself and must add no toolbar gadget.
    QCOMPARE(QLatin1String(module->metaObject()->className()), QLatin1String("KvPickModule"));
    QCOMPARE(module->name(), QStringLiteral("Pick"));
    QVERIFY(!module->toolBarGadget());
    // The returned QLibrary is owned and deleted here through the unique_ptr.
    std::unique_ptr<QLibrary> library(
        KvModuleFactory::instance().findLibraryByClassName(QStringLiteral("KvPickModule")));
    QVERIFY(library);
    const QString built = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/plugins/modules");
    // Canonical paths resolve any link in the program folder to the build's plugin folder before
    // comparing.
    QCOMPARE(QFileInfo(library->fileName()).canonicalPath(), QDir(built).canonicalPath());
}

void TestKvPickModule::menuBetweenSegyAndTools()
{
    const QStringList bar = m_case->titles();
    const int segy = bar.indexOf(QStringLiteral("SE&GY"));
    QVERIFY(segy > 0);
    // Pick must directly follow SE&GY, and &Tools must come after it.
    QCOMPARE(bar.value(segy + 1), QStringLiteral("&Pick"));
    QVERIFY(bar.indexOf(QStringLiteral("&Tools")) > segy + 1);
    // The menu bar's action at that place must carry the module's own menu.
    QCOMPARE(m_case->window()->menuBar()->actions().at(segy + 1)->menu(),
             KvPickModuleCase::pickMenu());
}

void TestKvPickModule::calibrationEntry()
{
    // The pick tools the build holds, by their IDs, then one separator.
    QStringList expected = KvGeneralFactory::pickInstance().pluginNameList();
    QVERIFY(expected.contains(QStringLiteral("Calibrate CFB")));
    // The entries end with one separator, which KvMenuEntries::texts gives as "-".
    expected << QStringLiteral("-");
    QMenu *menu = KvPickModuleCase::pickMenu();
    QCOMPARE(KvMenuEntries::texts(menu), expected);
    const QAction *calibrate = menu->actions().at(expected.indexOf("Calibrate CFB"));
    // The same key 85 is checked on the gadget's button below.
    QCOMPARE(calibrate->data(), QVariant(85));
    QVERIFY(!calibrate->parent());
    QVERIFY(!calibrate->icon().isNull());
    // A disabled pixmap is checked as well, since the entries are disabled while no project is
    // open.
    QVERIFY(!calibrate->icon().pixmap(32, 32, QIcon::Disabled).isNull());
}

void TestKvPickModule::enabledOnlyWithAProject()
{
    QMenu *menu = KvPickModuleCase::pickMenu();
    // With no project every entry is disabled, opening one enables them all, and closing it
    // disables them again.
    QVERIFY(KvPickModuleCase::allEnabled(menu, false));
    m_case->openProject(QStringLiteral("A"));
    QVERIFY(KvPickModuleCase::allEnabled(menu, true));
    KvPickModuleCase::closeProject();
    QVERIFY(KvPickModuleCase::allEnabled(menu, false));
}

void TestKvPickModule::gadgetPlacesTheCalibrationByItsKey()
{
    auto *gadget = m_case->window()->findChild<KvMainGadget *>();
    QVERIFY(gadget);
    auto *layout = gadget->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(layout);
    QStringList texts;
    QList<int> keys;
    // Only the layout's tool buttons are gathered, each with its action's text and integer key, in
    // layout order.
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget())) {
            texts << button->defaultAction()->text();
            keys << button->defaultAction()->data().toInt();
        }
    }
    const int calibrate = texts.indexOf(QStringLiteral("Calibrate CFB"));
    // On failure the message lists every button text found.
    QVERIFY2(calibrate >= 0, qPrintable(texts.join('|')));
    // The buttons stand in rising key order, so Calibrate CFB, with key 85, must come after
    // Display Setting.
    QVERIFY(std::is_sorted(keys.begin(), keys.end()));
    QCOMPARE(keys.at(calibrate), 85);
    QVERIFY(calibrate > texts.indexOf(QStringLiteral("Display Setting")));
}

void TestKvPickModule::languageSwitch()
{
    QMenu *menu = KvPickModuleCase::pickMenu();
    const QStringList english = KvMenuEntries::texts(menu);
    // Switching to Chinese refills the menu, so its texts and title are read before switching
    // back.
    m_case->switchLanguage(true);
    const QStringList chinese = KvMenuEntries::texts(menu);
    const QString title = menu->title();
    m_case->switchLanguage(false);

    QVERIFY(chinese.contains(QStringLiteral("校准CFB")));
    QCOMPARE(title, QStringLiteral("拾取(&P)"));
    QCOMPARE(menu->title(), QStringLiteral("&Pick"));
    // The separator of the first filling now stands above the entries made anew.
    QCOMPARE(KvMenuEntries::texts(menu).first(), QStringLiteral("-"));
    // english ended with the separator, so without it english gives the entries made anew, which
    // must match the texts after the leading separator.
    QCOMPARE(KvMenuEntries::texts(menu).mid(1), english.mid(0, english.size() - 1));
}

void TestKvPickModule::calibrationDialogOverTheMainWindow()
{
    // A project is opened first so that the entry is enabled.
    m_case->openProject(QStringLiteral("Dialog"));
    m_case->window()->show();
    // The window must be exposed for the dialog to open over it.
    QVERIFY(QTest::qWaitForWindowExposed(m_case->window()));
    QAction *calibrate = nullptr;
    for (QAction *action : KvPickModuleCase::pickMenu()->actions()) {
        if (action->text() == QLatin1String("Calibrate CFB"))
            calibrate = action;
    }
    QVERIFY(calibrate);
    QString name;
    QWidget *parent = nullptr;
    // onModal triggers the entry and hands the modal widget it sees to the second lambda, which
    // records its name and parent; seen tells whether a modal appeared.
    const bool seen = KvQuillonTestSupport::onModal([calibrate] { calibrate->trigger(); },
                                                    [&](QWidget *modal) {
                                                        name = modal->objectName();
                                                        parent = modal->parentWidget();
                                                    });
    QVERIFY(seen);
    QCOMPARE(name, QStringLiteral("PickAdjustDialog"));
    QCOMPARE(parent, m_case->window());
}

KV_TEST_MAIN(TestKvPickModule)
#include "TestKvPickModule.moc"
