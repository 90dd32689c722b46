/*
 * Tests the default behaviour of the module-plugin interface using in-file classes. The tests
 * cover an absent toolbar gadget, ordering by ID, casting, and language changes. KvPlainModule can
 * be given a page; its menu and widget come from that page. KvCountingPage counts how many times
 * its plugin actions are rebuilt. The language-change tests use that count to show that
 * changeLanguage rebuilds the page's actions when there is a page and does nothing visible when
 * there is none.
 */
#include "KvGeneralPlugin.h"
#include "KvModulePlugin.h"
#include "KvModuleWidget.h"
#include "KvProjectManager.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "KvTestRegistry.h"

namespace {

//! A page whose menu gets one plugin action per rebuild.
class KvCountingPage : public KvModuleWidget
{
    Q_OBJECT

public:
    // The menu is a child of the page, so it is destroyed together with the page.
    KvCountingPage()
        : m_menu(new QMenu(this))
    {
    }

    QMenu *menu() const override { return m_menu; }
    QList<QAction *> pluginActions() const override
    {
        // The counter is mutable because pluginActions is const, and each call counts as one
        // rebuild.
        ++rebuilds;
        return {new QAction(QStringLiteral("Tool"))};
    }

    mutable int rebuilds = 0;

private:
    QMenu *m_menu;
};

//! Overrides only what it must, and optionally has a page.
class KvPlainModule : public KvModulePlugin
{
    Q_OBJECT
    Q_INTERFACES(KvModulePlugin)

public:
    explicit KvPlainModule(int id = 0, KvModuleWidget *page = nullptr)
        : m_id(id)
        , m_page(page)
    {
    }

    QString name() const override { return QStringLiteral("Module"); }
    int moduleID() const override { return m_id; }
    // Without a page there is no menu, which the no-page test relies on.
    QMenu *menu() const override { return m_page ? m_page->menu() : nullptr; }

protected:
    KvModuleWidget *widget() const override { return m_page; }

private:
    int m_id;
    KvModuleWidget *m_page;
};

} // namespace

class TestKvModulePlugin : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void orderByID_data();
    void orderByID();
    void interfaceCast();
    void changeLanguageWithoutPage();
    void changeLanguageRebuildsPage();
};

void TestKvModulePlugin::defaults()
{
    const KvPlainModule module;
    QVERIFY(!module.toolBarGadget());
    // Detaching when there is no gadget must be tolerated.
    module.detachToolBarGadget();
    QVERIFY(!module.parent());
}

void TestKvModulePlugin::orderByID_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("less");

    QTest::newRow("smaller") << 0 << 3 << true;
    QTest::newRow("larger") << 3 << 1 << false;
    QTest::newRow("equal") << 1 << 1 << false;
}

void TestKvModulePlugin::orderByID()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, less);

    const KvPlainModule a(left);
    const KvPlainModule b(right);
    QCOMPARE(a < b, less);
    // Checks that the order is strict in both directions. For "larger" (3, 1), less is false and
    // the IDs differ, so b<a must be true. For "equal" (1, 1), neither direction is less.
    QCOMPARE(b < a, !less && left != right);
}

void TestKvModulePlugin::interfaceCast()
{
    const QByteArray iid = qobject_interface_iid<KvModulePlugin *>();
    QCOMPARE(iid, QByteArray(KvModulePlugin_iid));
    QVERIFY(iid.endsWith(".KvModulePlugin"));
    // Both identifiers share the maker's reversed domain.
    QCOMPARE(iid.left(iid.lastIndexOf('.')),
             QByteArray(KvGeneralPlugin_iid).left(QByteArray(KvGeneralPlugin_iid).lastIndexOf('.')));

    KvPlainModule module;
    QObject *asObject = &module;
    QCOMPARE(qobject_cast<KvModulePlugin *>(asObject), &module);
    QVERIFY(!qobject_cast<KvGeneralPlugin *>(asObject));
}

void TestKvModulePlugin::changeLanguageWithoutPage()
{
    const KvPlainModule module;
    module.changeLanguage();
    QVERIFY(!module.menu());
}

void TestKvModulePlugin::changeLanguageRebuildsPage()
{
    KvCountingPage page;
    const KvPlainModule module(0, &page);
    // Initializing the project manager makes the page fill its menu once, before any language
    // change.
    KvProjectManager::instance().init();
    QCOMPARE(page.rebuilds, 1);
    QPointer<QAction> first = page.menu()->actions().first();

    module.changeLanguage();
    QCOMPARE(page.rebuilds, 2);
    // The action from the first fill is deleted by the rebuild, so the guarded pointer becomes
    // null.
    QVERIFY(!first);
    QCOMPARE(page.menu()->actions().last()->text(), QStringLiteral("Tool"));
}

KV_TEST_MAIN(TestKvModulePlugin)
#include "TestKvModulePlugin.moc"
