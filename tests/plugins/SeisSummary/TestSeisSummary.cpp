/*
 * Tests the Seis Summary plugin through its built library: its identity and action, the dialog the
 * action opens for a chosen file, and what happens on a cancelled choice or an empty file.
 * KvFileDialogRecorder supplies the chosen path and records each request, and KvMessageBoxRecorder
 * records message boxes, so no step waits for a user.
 */
#include "KvFileDialogRecorder.h"
#include "KvGeneralPlugin.h"
#include "KvMessageBoxRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvToolPlugin.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

//! The built plugin, loaded from the SEG-Y page's folder as the factories load it.
class TestSeisSummary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identity();
    void actionShowsTheSummary();
    void emptyFileGetsTheBox();

private:
    KvToolPlugin m_plugin{QStringLiteral("modules/segy/libSeisSummary.so")};
    QTemporaryDir m_folder;
};

void TestSeisSummary::initTestCase()
{
    // The base library is started before the plugin is loaded; a load failure shows the plugin's
    // own error string.
    KvQuillonTestSupport::startBaseLibrary();
    QVERIFY2(m_plugin.load(), qPrintable(m_plugin.errorString()));
    QVERIFY(m_folder.isValid());
}

void TestSeisSummary::identity()
{
    // The identity's fields are joined by '|'. The action is created without a parent, which is
    // why each test deletes it.
    QCOMPARE(m_plugin.identity(), QStringLiteral("SeisSummary|Seis Summary|4|0"));
    QAction *action = m_plugin->createAction();
    QVERIFY(!action->parent());
    QCOMPARE(action->text(), QStringLiteral("Seis Summary"));
    QVERIFY(action->icon().isNull());
    QVERIFY(!action->data().isValid());
    delete action;
}

void TestSeisSummary::actionShowsTheSummary()
{
    // QFile::resize fills with zeros, giving a file the size of the 3600 header bytes plus one
    // 240-byte trace header.
    const QString path = m_folder.filePath(QStringLiteral("shown.SGY"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(3600 + 240));
    file.close();
    KvFileDialogRecorder chooser;
    chooser.setAnswer({path});
    QAction *action = m_plugin->createAction();
    // The recorded request shows that the action asked for one file to open, with an Open caption,
    // a filter for both extensions in both cases, and no parent.
    QCOMPARE(KvToolPlugin::dialogShownBy(action),
             QStringLiteral("SeisSummaryDialog|Seis Summary"));
    QCOMPARE(chooser.last().kind, KvFileDialog::OpenFile);
    QCOMPARE(chooser.last().caption, QStringLiteral("Open"));
    QCOMPARE(chooser.last().filter, QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    QVERIFY(!chooser.last().parent);

    // Cancelled: nothing.
    chooser.setAnswer({});
    KvMessageBoxRecorder boxes;
    action->trigger();
    QVERIFY(boxes.requests().isEmpty());
    delete action;
}

void TestSeisSummary::emptyFileGetsTheBox()
{
    // A zero-byte file must produce exactly one critical box with this title and text, a single OK
    // button and no parent window.
    const QString path = m_folder.filePath(QStringLiteral("empty.sgy"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    KvFileDialogRecorder chooser;
    chooser.setAnswer({path});
    KvMessageBoxRecorder boxes;
    QAction *action = m_plugin->createAction();
    action->trigger();
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().title, QStringLiteral("Seis file Summary"));
    QCOMPARE(boxes.last().text, QStringLiteral("Error: the SEGY file is empty!"));
    QCOMPARE(boxes.last().buttonTexts, QStringList{QStringLiteral("OK")});
    QVERIFY(!boxes.last().parent);
    delete action;
}

KV_TEST_MAIN(TestSeisSummary)
#include "TestSeisSummary.moc"
