/*
 * Tests the general-plugin interface with small in-file plugin classes that are never loaded from
 * libraries. The tests cover the default flags, ordering by ID, casting by interface identifier,
 * and the lookup of the top-level widget. Three tool classes differ only in whether the interface
 * is declared on them, on a base class, or not at all. Together they show that qobject_cast
 * follows Q_INTERFACES and not C++ inheritance.
 */
#include "KvBaseUtil.h"
#include "KvGeneralPlugin.h"
#include "KvModulePlugin.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "KvTestRegistry.h"

namespace {

//! Overrides only what it must.
class KvPlainTool : public KvGeneralPlugin
{
    Q_OBJECT
    Q_INTERFACES(KvGeneralPlugin)

public:
    // The ID feeds generalID, so the ordering tests can build a tool with any ID.
    explicit KvPlainTool(int id = 0)
        : m_id(id)
    {
    }

    QString name() const override { return QStringLiteral("Plain"); }
    int generalID() const override { return m_id; }
    QAction *createAction() const override { return new QAction(name()); }

private:
    int m_id;
};

//! A tool that does not list its interface.
class KvUndeclaredTool : public KvGeneralPlugin
{
    Q_OBJECT

public:
    QString name() const override { return QStringLiteral("Undeclared"); }
    int generalID() const override { return 0; }
    QAction *createAction() const override { return nullptr; }
};

//! Inherits the listing.
class KvDerivedTool : public KvPlainTool
{
    Q_OBJECT
};

// A module plugin, used to show that a plugin of the other interface is refused.
class KvPlainModule : public KvModulePlugin
{
    Q_OBJECT
    Q_INTERFACES(KvModulePlugin)

public:
    QString name() const override { return QStringLiteral("Module"); }
    int moduleID() const override { return 0; }
    QMenu *menu() const override { return nullptr; }
};

} // namespace

class TestKvGeneralPlugin : public QObject
{
    Q_OBJECT

private slots:
    void availableWithoutProjectByDefault();
    void orderByID_data();
    void orderByID();
    void interfaceCast();
    void topWidget();
};

void TestKvGeneralPlugin::availableWithoutProjectByDefault()
{
    const KvPlainTool tool;
    QVERIFY(!tool.needProject());
    QVERIFY(!tool.parent());
}

// The operator< between plugins compares IDs. Equal IDs are not less, and negative IDs sort before
// zero.
void TestKvGeneralPlugin::orderByID_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("less");

    QTest::newRow("smaller") << 0 << 1 << true;
    QTest::newRow("larger") << 6 << 2 << false;
    QTest::newRow("equal") << 3 << 3 << false;
    QTest::newRow("negative") << -1 << 0 << true;
}

void TestKvGeneralPlugin::orderByID()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, less);

    const KvPlainTool a(left);
    const KvPlainTool b(right);
    QCOMPARE(a < b, less);
}

void TestKvGeneralPlugin::interfaceCast()
{
    // The identifier must match the macro, look like a dotted reverse-domain name ending in the
    // interface name, and differ from the module interface's identifier.
    const QByteArray iid = qobject_interface_iid<KvGeneralPlugin *>();
    QCOMPARE(iid, QByteArray(KvGeneralPlugin_iid));
    QVERIFY(iid.endsWith(".KvGeneralPlugin"));
    QVERIFY(iid.count('.') >= 2);
    QVERIFY(iid != QByteArray(qobject_interface_iid<KvModulePlugin *>()));

    KvPlainTool tool;
    QObject *asObject = &tool;
    QCOMPARE(qobject_cast<KvGeneralPlugin *>(asObject), &tool);
    // qt_metacast with the identifier is what qobject_cast relies on for interfaces.
    QVERIFY(asObject->qt_metacast(KvGeneralPlugin_iid));
    QVERIFY(!qobject_cast<KvModulePlugin *>(asObject));

    // The cast goes by the identifier, not by the class: a plugin must list its interface.
    KvUndeclaredTool undeclared;
    QVERIFY(!qobject_cast<KvGeneralPlugin *>(static_cast<QObject *>(&undeclared)));
    KvDerivedTool derived;
    QCOMPARE(qobject_cast<KvGeneralPlugin *>(static_cast<QObject *>(&derived)), &derived);
    KvPlainModule module;
    QVERIFY(!qobject_cast<KvGeneralPlugin *>(static_cast<QObject *>(&module)));
    QObject plain;
    QVERIFY(!qobject_cast<KvGeneralPlugin *>(&plain));
    // A null QObject pointer casts to null without failing.
    QVERIFY(!qobject_cast<KvGeneralPlugin *>(static_cast<QObject *>(nullptr)));
}

void TestKvGeneralPlugin::topWidget()
{
    // A shown window with this object name is the one topWidget should find, but only after
    // KvBaseUtil is initialized.
    QWidget window;
    window.setObjectName(QStringLiteral("KvQuillon"));
    window.show();
    QVERIFY(!KvBaseUtil::isInitialized());
    QVERIFY(!KvGeneralPlugin::topWidget());

    KvBaseUtil::init();
    QCOMPARE(KvGeneralPlugin::topWidget(), &window);
    // After a rename the lookup fails, so the match is made by object name.
    window.setObjectName(QStringLiteral("Other"));
    QVERIFY(!KvGeneralPlugin::topWidget());
    KvBaseUtil::finish();
}

KV_TEST_MAIN(TestKvGeneralPlugin)
#include "TestKvGeneralPlugin.moc"
