/*
 * Loads the built ScatterView library through KvToolPlugin and checks its identity string and the
 * QAction it creates. initTestCase must succeed first, because the other tests reach the plugin
 * through m_plugin's arrow operator. Each trigger of the action is expected to open its own
 * visible, modeless dialog that deletes itself when closed.
 */
#include "KvGeneralPlugin.h"
#include "KvToolPlugin.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include "KvTestRegistry.h"

//! The built plugin, loaded as the factories load it.
class TestScatterView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identity();
    void actionOpensModelessDialog();

private:
    KvToolPlugin m_plugin{QStringLiteral("extensions/libScatterView.so")};
};

void TestScatterView::initTestCase()
{
    // On failure the plugin's error string is printed, and a failing initTestCase makes QTest skip
    // the remaining tests.
    QVERIFY2(m_plugin.load(), qPrintable(m_plugin.errorString()));
}

void TestScatterView::identity()
{
    QCOMPARE(m_plugin.identity(), QStringLiteral("ScatterView|Offset-FB ScatterView|2|0"));
}

void TestScatterView::actionOpensModelessDialog()
{
    QAction *action = m_plugin->createAction();
    QVERIFY(action);
    // The action has no parent, so the caller owns it; both actions are deleted by hand here.
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Offset-FB ScatterView"));
    QVERIFY(action->icon().isNull());
    QVERIFY(!action->data().isValid());
    QAction *another = m_plugin->createAction();
    QVERIFY(another != action);
    delete another;

    for (int i = 0; i < 2; ++i)
        action->trigger();
    // QPointer clears itself when its dialog is deleted, which lets the last loop detect the
    // deletion.
    QList<QPointer<QDialog>> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("ScatterViewDialog") && widget->isVisible())
            dialogs << qobject_cast<QDialog *>(widget);
    }
    QCOMPARE(dialogs.size(), 2);
    for (const QPointer<QDialog> &dialog : dialogs) {
        QVERIFY(dialog->inherits("KvDialog"));
        QVERIFY(!dialog->isModal());
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Offset-FB ScatterView"));
        dialog->close();
    }
    // WA_DeleteOnClose deletes through the event loop, so QTRY_VERIFY keeps polling until each
    // pointer turns null.
    for (const QPointer<QDialog> &dialog : dialogs)
        QTRY_VERIFY(!dialog);
    delete action;
}

KV_TEST_MAIN(TestScatterView)
#include "TestScatterView.moc"
