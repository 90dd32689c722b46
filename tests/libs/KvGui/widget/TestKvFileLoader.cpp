/*
 * Checks KvFileLoader, a caption, a filename field and a load button. Pressing the button asks
 * KvFileDialog for a file to open and emits filenameChanged when the chosen name changes.
 * KvFileDialogRecorder takes the place of the real dialog: it records every request and returns
 * queued answers, where an empty answer stands for a cancel. The dialog starts in the open
 * project's data path, so the tests open a project through KvProjectManager. cleanup closes the
 * project and restores English through KvTranslator, because both singletons would otherwise carry
 * state into the next test.
 */
#include "KvFileLoader.h"
#include "KvProjectManager.h"
#include "KvTranslator.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "KvFileDialogRecorder.h"
#include "KvTestRegistry.h"

namespace {

// The blank inside the folder name checks that the path reaches the dialog unchanged.
const QString DataFolder = QStringLiteral("/data/line 7");

QLineEdit *field(const KvFileLoader &loader)
{
    return loader.findChild<QLineEdit *>(QStringLiteral("filename"));
}

void clickLoad(KvFileLoader &loader)
{
    QTest::mouseClick(loader.findChild<QPushButton *>(QStringLiteral("loadBtn")), Qt::LeftButton);
}

} // namespace

class TestKvFileLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void form();
    void dialogInDataFolder();
    void chosenName_data();
    void chosenName();
    void sameFileAnnouncedOnce();
    void cancelKeepsName();
    void noProjectNoFolder();
    void editable();
    void chineseTexts();

private:
    void openProject();
};

void TestKvFileLoader::initTestCase()
{
    // Translation files are looked up under KV_BIN_DIR; only chineseTexts needs them.
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
}

void TestKvFileLoader::cleanup()
{
    KvProjectManager::instance().closeProject();
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestKvFileLoader::openProject()
{
    // Only data_path matters to the loader; the other fields just fill in a project that can be
    // opened.
    KvProjectDefine project;
    project.id = 3;
    project.user_id = 1;
    project.name = QStringLiteral("Line 7");
    project.data_path = DataFolder;
    KvProjectManager::instance().openProject(project);
}

void TestKvFileLoader::form()
{
    QWidget dialog;
    auto *loader = new KvFileLoader(&dialog);
    QCOMPARE(loader->parentWidget(), &dialog);
    QCOMPARE(loader->objectName(), QStringLiteral("KvFileLoader"));
    QCOMPARE(loader->size(), QSize(267, 23));
    QCOMPARE(loader->windowTitle(), QStringLiteral("Form"));
    auto *grid = qobject_cast<QGridLayout *>(loader->layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
    QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    auto *caption = qobject_cast<QLabel *>(grid->itemAtPosition(0, 0)->widget());
    QCOMPARE(caption->objectName(), QStringLiteral("caption"));
    QCOMPARE(caption->text(), QStringLiteral("Filename"));
    QCOMPARE(grid->itemAtPosition(0, 1)->widget(), field(*loader));
    // The field is read-only by default, so the name can only come from the dialog.
    QVERIFY(field(*loader)->isReadOnly());
    QVERIFY(field(*loader)->text().isEmpty());
    auto *button = qobject_cast<QPushButton *>(grid->itemAtPosition(0, 2)->widget());
    QCOMPARE(button->objectName(), QStringLiteral("loadBtn"));
    QCOMPARE(button->text(), QStringLiteral("<>"));

    loader->setCaption(QStringLiteral("SEG-Y File"));
    QCOMPARE(caption->text(), QStringLiteral("SEG-Y File"));
}

void TestKvFileLoader::dialogInDataFolder()
{
    openProject();
    KvFileLoader loader;
    loader.setCaption(QStringLiteral("SEG-Y File"));
    KvFileDialogRecorder dialogs;
    clickLoad(loader);
    QCOMPARE(dialogs.requests().size(), 1);
    const KvFileDialog::Request first = dialogs.last();
    QCOMPARE(first.kind, KvFileDialog::OpenFile);
    // No blank between "Open" and the caption.
    QCOMPARE(first.caption, QStringLiteral("OpenSEG-Y File"));
    QCOMPARE(first.directory, DataFolder);
    // With no filter set, the dialog gets the catch-all filter.
    QCOMPARE(first.filter, QStringLiteral("All Files (*.*)"));
    QCOMPARE(first.parent, &loader);

    loader.setFilter(QStringLiteral("SEG-Y (*.sgy *.segy);;First breaks (*.fb)"));
    loader.setCaption(QStringLiteral(" shot"));
    clickLoad(loader);
    QCOMPARE(dialogs.last().caption, QStringLiteral("Open shot"));
    QCOMPARE(dialogs.last().filter, QStringLiteral("SEG-Y (*.sgy *.segy);;First breaks (*.fb)"));
}

void TestKvFileLoader::chosenName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << "/data/line 7/shots.sgy" << "/data/line 7/shots.sgy";
    // The chosen name is trimmed at both ends before it is shown and announced; blanks inside it
    // stay.
    QTest::newRow("blanks around") << "  /data/line 7/a b.sgy \t" << "/data/line 7/a b.sgy";
    QTest::newRow("unicode") << "/数据/测线 7/原始.sgy" << "/数据/测线 7/原始.sgy";
}

void TestKvFileLoader::chosenName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, shown);

    openProject();
    KvFileLoader loader;
    QSignalSpy changed(&loader, &KvFileLoader::filenameChanged);
    KvFileDialogRecorder dialogs;
    // setAnswer gives the one answer the next request returns.
    dialogs.setAnswer({chosen});
    clickLoad(loader);
    QCOMPARE(field(loader)->text(), shown);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), shown);
}

void TestKvFileLoader::sameFileAnnouncedOnce()
{
    openProject();
    KvFileLoader loader;
    QSignalSpy changed(&loader, &KvFileLoader::filenameChanged);
    KvFileDialogRecorder dialogs;
    dialogs.queueAnswers({{QStringLiteral("/data/twice.fb")},
                          {QStringLiteral("/data/twice.fb ")},
                          {QStringLiteral("/data/other.fb")}});
    clickLoad(loader);
    clickLoad(loader);
    QCOMPARE(dialogs.requests().size(), 2);
    QCOMPARE(changed.count(), 1);
    clickLoad(loader);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().toString(), QStringLiteral("/data/other.fb"));
}

void TestKvFileLoader::cancelKeepsName()
{
    openProject();
    KvFileLoader loader;
    KvFileDialogRecorder dialogs;
    // The empty second answer stands for a cancelled dialog.
    dialogs.queueAnswers({{QStringLiteral("/data/kept.sgy")}, {}});
    clickLoad(loader);
    // The spy is made after the first load, so it counts only what the cancelled load emits.
    QSignalSpy changed(&loader, &KvFileLoader::filenameChanged);
    clickLoad(loader);
    QCOMPARE(dialogs.requests().size(), 2);
    QCOMPARE(field(loader)->text(), QStringLiteral("/data/kept.sgy"));
    QCOMPARE(changed.count(), 0);
}

void TestKvFileLoader::noProjectNoFolder()
{
    // Without a project the dialog starts in its own default folder.
    QVERIFY(!KvProjectManager::instance().define().isValid());
    KvFileLoader loader;
    KvFileDialogRecorder dialogs;
    clickLoad(loader);
    QCOMPARE(dialogs.requests().size(), 1);
    // With no project the directory is empty, which leaves the choice of start folder to the
    // dialog.
    QVERIFY(dialogs.last().directory.isEmpty());
}

void TestKvFileLoader::editable()
{
    KvFileLoader loader;
    QSignalSpy changed(&loader, &KvFileLoader::filenameChanged);
    loader.setFilenameEditable(true);
    QVERIFY(!field(loader)->isReadOnly());
    // While editable, every keystroke announces the partial name: five characters give five
    // signals.
    QTest::keyClicks(field(loader), QStringLiteral("a.sgy"));
    QCOMPARE(changed.count(), 5);
    QCOMPARE(changed.last().first().toString(), QStringLiteral("a.sgy"));

    loader.setFilenameEditable(false);
    QVERIFY(field(loader)->isReadOnly());
    // Once read-only again, typing must neither change the field nor emit.
    QTest::keyClicks(field(loader), QStringLiteral("b"));
    QCOMPARE(changed.count(), 5);
}

void TestKvFileLoader::chineseTexts()
{
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    KvFileLoader loader;
    QCOMPARE(loader.findChild<QLabel *>(QStringLiteral("caption"))->text(),
             QStringLiteral("文件名"));
    QCOMPARE(loader.windowTitle(), QStringLiteral("窗体"));
    loader.setCaption(QStringLiteral("SEG-Y 文件"));
    KvFileDialogRecorder dialogs;
    clickLoad(loader);
    // The translated "Open" is joined to the caption the same way, without a blank.
    QCOMPARE(dialogs.last().caption, QStringLiteral("打开SEG-Y 文件"));
    QCOMPARE(dialogs.last().filter, QStringLiteral("所有文件 (*.*)"));
}

KV_TEST_MAIN(TestKvFileLoader)
#include "TestKvFileLoader.moc"
