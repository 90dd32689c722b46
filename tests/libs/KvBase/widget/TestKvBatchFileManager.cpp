/*
 * Drives KvBatchFileManager through its child widgets, found by object name, to check how it
 * builds, loads, saves and edits a list of target files. initTestCase writes three data files and
 * one text file into a temporary directory. init opens a project whose data path is that
 * directory, and file dialogs are expected to start there. cleanup closes the project and removes
 * list.txt, so each test starts with no list file. KvFileDialogRecorder and KvMessageBoxRecorder
 * capture each dialog and message box request and supply the answers set on them. Saved list files
 * are expected to separate names with CRLF and to have no line end after the last name.
 */
#include "KvBatchFileManager.h"
#include "KvFileDialogRecorder.h"
#include "KvMessageBoxRecorder.h"
#include "KvProjectManager.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "KvTestRegistry.h"

class TestKvBatchFileManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void targetInfoNamesTheKind();
    void listFileFillsTheList();
    void missingFirstNameStillMakesAListFile();
    void invalidListFileIsReported();
    void typedNameIsJudgedWhenTypingEnds();
    void chosenListFileLoads();
    void savedListFileHasNoClosingLineEnd();
    void saveWritesOnlyOverAListFile();
    void saveAsAddsTheTextSuffix();
    void addAppendsWhatTheDialogGives();
    void deleteRemovesTheSelectedRows();
    void clearEmptiesListAndName();
    void headerClickSorts();
    void contextMenuTogglesFullPaths();

private:
    // Every file the tests make or read lives in the temporary directory; this gives its full
    // name.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void writeText(const QString &name, const QByteArray &bytes) const;
    QByteArray readBytes(const QString &name) const;

    // Finds a child widget by type and object name; the result is null when no such child exists.
    template <typename T>
    static T *child(KvBatchFileManager &manager, const char *name)
    {
        return manager.findChild<T *>(QString::fromLatin1(name));
    }
    // Clicks the named button as a user would, so its clicked signal reaches the manager's slot.
    static void press(KvBatchFileManager &manager, const char *name)
    {
        child<QPushButton>(manager, name)->click();
    }
    static QStringList shownTexts(KvBatchFileManager &manager);
    static void chooseFromContextMenu(KvBatchFileManager &manager, const QString &entry);

    // Made once for the whole class; QTemporaryDir removes it with its content when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Full paths of c.sgy, a.sgy and b.SEGY, in the order initTestCase writes them.
    QStringList m_segy;
};

// Replaces the file's content. On a failed open, QVERIFY records the failure and returns from this
// helper only, so the calling test keeps running.
void TestKvBatchFileManager::writeText(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file gives empty bytes, so a comparison against expected content fails
// instead of crashing.
QByteArray TestKvBatchFileManager::readBytes(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects the display text of column 0 for each row, which may differ from the stored full path.
// The cast gives null unless the table's model is a QStandardItemModel.
QStringList TestKvBatchFileManager::shownTexts(KvBatchFileManager &manager)
{
    auto *model =
        qobject_cast<QStandardItemModel *>(child<QTableView>(manager, "fileList")->model());
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->item(row)->text();
    return texts;
}

// Opens the table's context menu as a right click would and takes \a entry.
void TestKvBatchFileManager::chooseFromContextMenu(KvBatchFileManager &manager,
                                                   const QString &entry)
{
    // If the menu runs its own event loop, sendEvent does not return until the menu closes. The
    // zero-delay timer fires inside that loop once the popup is open, picks the entry and closes
    // the menu.
    bool taken = false;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == entry) {
                action->trigger();
                taken = true;
            }
        }
        // Closing the menu ends its loop and lets sendEvent return, whether or not an entry
        // matched.
        menu->close();
    });
    QWidget *viewport = child<QTableView>(manager, "fileList")->viewport();
    // Point (4, 4) lies inside the viewport; the global position is the same point mapped to the
    // screen, as a real right click carries both.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                            viewport->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(viewport, &event);
    // Fails when no popup was open or when none of its actions had the given text.
    QVERIFY(taken);
}

void TestKvBatchFileManager::initTestCase()
{
    for (const char *name : {"c.sgy", "a.sgy", "b.SEGY", "d.txt"}) {
        writeText(QString::fromLatin1(name), "traces");
        m_segy << path(QString::fromLatin1(name));
    }
    // Drops d.txt, the last one written, so m_segy holds only the three data files.
    m_segy.removeLast();
}

void TestKvBatchFileManager::init()
{
    // The project's data path is the temporary directory; later tests expect file dialogs to open
    // in it.
    KvProjectDefine project;
    project.id = 3;
    project.user_id = 1;
    project.name = QStringLiteral("batch");
    project.data_path = m_dir.path();
    KvProjectManager::instance().openProject(project);
}

void TestKvBatchFileManager::cleanup()
{
    KvProjectManager::instance().closeProject();
    QFile::remove(path("list.txt"));
}

void TestKvBatchFileManager::targetInfoNamesTheKind()
{
    KvBatchFileManager manager;
    // Before setTargetInfo the caption speaks of a file list; afterwards it names a list file of
    // the given kind.
    QCOMPARE(child<QLabel>(manager, "captionLabel")->text(), QStringLiteral("SEGY File List:"));
    QSignalSpy changed(&manager, &KvBatchFileManager::targetFilesChanged);
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy", "segy"}, QString(), m_segy);

    QCOMPARE(child<QLabel>(manager, "captionLabel")->text(), QStringLiteral("SEGY List File:"));
    auto *table = child<QTableView>(manager, "fileList");
    // A second, hidden column sits beside the shown names.
    QCOMPARE(table->model()->columnCount(), 2);
    QVERIFY(table->isColumnHidden(1));
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("SEGY File List"));
    QCOMPARE(manager.targetFiles(), m_segy);
    QCOMPARE(manager.fileList(), m_segy);
    QCOMPARE(child<QSpinBox>(manager, "total")->value(), 3);
    // Loading three files emits targetFilesChanged three times.
    QCOMPARE(changed.count(), 3);
    // Role UserRole + 1 of each row holds the full path, while the shown text can be shortened
    // (see contextMenuTogglesFullPaths).
    QCOMPARE(table->model()->index(0, 0).data(Qt::UserRole + 1).toString(), m_segy.first());
}

void TestKvBatchFileManager::listFileFillsTheList()
{
    // The list holds a padded name with the wrong suffix, a blank line and a missing file. Only
    // a.sgy and b.SEGY survive, and b.SEGY matches segy although its case differs.
    writeText("list.txt", (path("a.sgy") + "\r\n  " + path("d.txt") + "  \r\n" + path("b.SEGY")
                           + "\r\n\r\n" + path("gone.sgy"))
                              .toLocal8Bit());
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy", "segy"}, path("list.txt"), m_segy);
    // Names of other kinds and missing files drop out; the initial files are not used.
    QCOMPARE(manager.targetFiles(), QStringList({path("a.sgy"), path("b.SEGY")}));
    QCOMPARE(manager.listFile(), path("list.txt"));
}

void TestKvBatchFileManager::missingFirstNameStillMakesAListFile()
{
    // The first name is missing, yet the file is still accepted and keeps c.sgy, so one missing
    // name does not make the whole list invalid.
    writeText("list.txt", (path("gone.sgy") + "\r\n" + path("c.sgy")).toLocal8Bit());
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy"}, path("list.txt"), {});
    QCOMPARE(manager.targetFiles(), QStringList{path("c.sgy")});
}

void TestKvBatchFileManager::invalidListFileIsReported()
{
    // Here the first name has the wrong suffix. Loading through setTargetInfo ignores the file
    // silently and keeps the initial files.
    writeText("list.txt", (path("d.txt") + "\r\n" + path("c.sgy")).toLocal8Bit());
    KvMessageBoxRecorder boxes;
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy"}, path("list.txt"), {path("a.sgy")});
    QVERIFY(boxes.requests().isEmpty());
    QCOMPARE(manager.targetFiles(), QStringList{path("a.sgy")});

    // Choosing the same file through the input button instead raises one warning and still leaves
    // the list unchanged.
    KvFileDialogRecorder files;
    files.setAnswer({path("list.txt")});
    press(manager, "btnInput");
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Warning"));
    QCOMPARE(boxes.last().text, path("list.txt") + QStringLiteral(" is invalid file!"));
    // The warning offers Ok as its default button.
    QCOMPARE(boxes.last().defaultButton, QMessageBox::Ok);
    QCOMPARE(manager.targetFiles(), QStringList{path("a.sgy")});
}

void TestKvBatchFileManager::typedNameIsJudgedWhenTypingEnds()
{
    writeText("list.txt", path("c.sgy").toLocal8Bit());
    KvMessageBoxRecorder boxes;
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy"}, QString(), {});
    manager.show();
    auto *name = child<QLineEdit>(manager, "txtInput");
    name->setFocus();
    // Typing alone loads nothing; the name is judged only when Return ends the edit.
    QTest::keyClicks(name, path("list.txt"));
    QVERIFY(boxes.requests().isEmpty());
    QVERIFY(manager.targetFiles().isEmpty());
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(boxes.requests().isEmpty());
    QCOMPARE(manager.targetFiles(), QStringList{path("c.sgy")});

    // Appending x names a file that does not exist, so Return shows the warning and keeps the
    // previous list.
    QTest::keyClicks(name, QStringLiteral("x"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(boxes.requests().size(), 1);
    QCOMPARE(boxes.last().text, path("list.txt") + QStringLiteral("x is invalid file!"));
    QCOMPARE(manager.targetFiles(), QStringList{path("c.sgy")});
}

void TestKvBatchFileManager::chosenListFileLoads()
{
    writeText("list.txt", path("c.sgy").toLocal8Bit());
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy"}, QString(), {});
    KvFileDialogRecorder files;
    files.setAnswer({path("list.txt")});
    press(manager, "btnInput");
    // The caption carries the kind passed to setTargetInfo, and the dialog opens in the project's
    // data path.
    QCOMPARE(files.last().caption, QStringLiteral("Select SEGY List File"));
    QCOMPARE(files.last().filter, QStringLiteral("Text files (*.txt)"));
    QCOMPARE(files.last().directory, m_dir.path());
    QCOMPARE(manager.targetFiles(), QStringList{path("c.sgy")});

    // The same name again reads the file again.
    writeText("list.txt", (path("a.sgy") + "\r\n" + path("c.sgy")).toLocal8Bit());
    press(manager, "btnInput");
    QCOMPARE(manager.targetFiles(), QStringList({path("a.sgy"), path("c.sgy")}));
}

void TestKvBatchFileManager::savedListFileHasNoClosingLineEnd()
{
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy", "segy"}, QString(), m_segy);
    KvFileDialogRecorder files;
    files.setAnswer({path("list.txt")});
    press(manager, "saveAsBtn");
    // Save As asks for a file to save, with a text filter.
    QCOMPARE(files.last().kind, KvFileDialog::SaveFile);
    QCOMPARE(files.last().caption, QStringLiteral("Save File As"));
    QCOMPARE(files.last().filter, QStringLiteral("Text Files (*.txt)"));
    // Three names joined by CRLF with nothing after the last, in the local 8-bit encoding.
    QCOMPARE(readBytes("list.txt"), (m_segy.join("\r\n")).toLocal8Bit());
    // After saving, the manager takes the new file as its list file and keeps its targets.
    QCOMPARE(manager.listFile(), path("list.txt"));
    QCOMPARE(manager.targetFiles(), m_segy);
}

void TestKvBatchFileManager::saveWritesOnlyOverAListFile()
{
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy", "segy"}, QString(), m_segy);
    KvMessageBoxRecorder boxes;
    // The typed name points at no existing file, so Save writes nothing.
    child<QLineEdit>(manager, "txtInput")->setText(path("list.txt"));
    press(manager, "saveBtn");
    QVERIFY(!QFile::exists(path("list.txt")));

    // Once a file exists under that name, Save overwrites its single old name with the current
    // three.
    writeText("list.txt", path("a.sgy").toLocal8Bit());
    press(manager, "saveBtn");
    QCOMPARE(readBytes("list.txt"), m_segy.join("\r\n").toLocal8Bit());

    // An empty name saves as.
    child<QLineEdit>(manager, "txtInput")->clear();
    // The recorder is made after the earlier presses, so it counts only this request: with an
    // empty name, Save opens the Save As dialog.
    KvFileDialogRecorder files;
    press(manager, "saveBtn");
    QCOMPARE(files.requests().size(), 1);
    QCOMPARE(files.last().kind, KvFileDialog::SaveFile);
}

void TestKvBatchFileManager::saveAsAddsTheTextSuffix()
{
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy", "segy"}, QString(), m_segy);
    KvFileDialogRecorder files;
    // A name without a .txt suffix gets .txt appended, giving files.lst.txt. A name ending in .TXT
    // is kept as given, so the suffix check ignores case.
    files.setAnswer({path("files.lst")});
    press(manager, "saveAsBtn");
    QVERIFY(!QFile::exists(path("files.lst")));
    QCOMPARE(readBytes("files.lst.txt"), m_segy.join("\r\n").toLocal8Bit());
    QCOMPARE(manager.listFile(), path("files.lst.txt"));
    files.setAnswer({path("upper.TXT")});
    press(manager, "saveAsBtn");
    QVERIFY(QFile::exists(path("upper.TXT")));
    // cleanup removes only list.txt, so the test deletes these files itself.
    QFile::remove(path("files.lst.txt"));
    QFile::remove(path("upper.TXT"));
}

void TestKvBatchFileManager::addAppendsWhatTheDialogGives()
{
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy", "segy"}, QString(), {path("a.sgy")});
    QSignalSpy changed(&manager, &KvBatchFileManager::targetFilesChanged);
    KvFileDialogRecorder files;
    // Two queued answers: the first press gets a.sgy and c.sgy, the second gets an empty list.
    files.queueAnswers({{path("a.sgy"), path("c.sgy")}, {}});
    press(manager, "addBtn");
    QCOMPARE(files.last().kind, KvFileDialog::OpenFiles);
    QCOMPARE(files.last().caption, QStringLiteral("Add SEGY File"));
    QCOMPARE(files.last().filter, QStringLiteral("SEGY Files (*.sgy *.segy)"));
    QCOMPARE(files.last().directory, m_dir.path());
    // Added names are appended with no duplicate check, so a.sgy appears twice and the total grows
    // from 1 to 3.
    QCOMPARE(manager.targetFiles(), QStringList({path("a.sgy"), path("a.sgy"), path("c.sgy")}));
    QCOMPARE(child<QSpinBox>(manager, "total")->value(), 3);
    QVERIFY(changed.count() > 0);
    // An empty answer adds nothing and emits no change signal.
    const int before = changed.count();
    press(manager, "addBtn");
    QCOMPARE(changed.count(), before);
    QCOMPARE(manager.targetFiles().size(), 3);
}

void TestKvBatchFileManager::deleteRemovesTheSelectedRows()
{
    QStringList names;
    for (int i = 0; i < 7; ++i)
        names << QStringLiteral("/data/line%1.sgy").arg(i);
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy"}, QString(), names);
    auto *table = child<QTableView>(manager, "fileList");
    // With nothing selected, Delete leaves the list unchanged.
    press(manager, "delBtn");
    QCOMPARE(manager.targetFiles(), names);
    // Rows 5 and 2 are selected, in that order. Both go and the rest keep their order, leaving 5
    // of the 7.
    table->selectionModel()->select(table->model()->index(5, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    press(manager, "delBtn");
    QCOMPARE(manager.targetFiles(),
             QStringList({names[0], names[1], names[3], names[4], names[6]}));
    QCOMPARE(child<QSpinBox>(manager, "total")->value(), 5);
}

void TestKvBatchFileManager::clearEmptiesListAndName()
{
    writeText("list.txt", path("c.sgy").toLocal8Bit());
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy"}, path("list.txt"), {});
    QCOMPARE(manager.targetFiles().size(), 1);
    // Clear empties both the list and the list-file name, and the total drops to 0.
    press(manager, "clsBtn");
    QVERIFY(manager.targetFiles().isEmpty());
    QVERIFY(manager.listFile().isEmpty());
    QCOMPARE(child<QSpinBox>(manager, "total")->value(), 0);
}

void TestKvBatchFileManager::headerClickSorts()
{
    const QStringList names{"/data/b.sgy", "/data/c.sgy", "/data/a.sgy"};
    QStringList ascending = names;
    ascending.sort();
    QStringList descending(ascending.crbegin(), ascending.crend());
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy"}, QString(), names);
    manager.resize(500, 200);
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    QSignalSpy changed(&manager, &KvBatchFileManager::targetFilesChanged);
    QHeaderView *header = child<QTableView>(manager, "fileList")->horizontalHeader();
    // Clicks 10 pixels into the first section, halfway down the header.
    const QPoint section(header->sectionViewportPosition(0) + 10, header->height() / 2);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, section);
    QCOMPARE(changed.count(), 1);
    const QStringList first = manager.targetFiles();
    // The first click may sort either way, so both orders are accepted. The second click must give
    // the reverse. Each click emits one change, because the target order follows the shown order.
    QVERIFY(first == ascending || first == descending);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, section);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(manager.targetFiles(), first == ascending ? descending : ascending);
}

void TestKvBatchFileManager::contextMenuTogglesFullPaths()
{
    KvBatchFileManager manager;
    manager.setTargetInfo(QStringLiteral("SEGY"), {"sgy", "segy"}, QString(), m_segy);
    auto *model =
        qobject_cast<QStandardItemModel *>(child<QTableView>(manager, "fileList")->model());
    // While full paths show, names can be edited in place.
    QVERIFY(model->item(0)->isEditable());

    // Turning Full Paths off shows file names only and makes items read-only, yet targetFiles
    // still returns full paths.
    chooseFromContextMenu(manager, QStringLiteral("Full Paths"));
    QCOMPARE(shownTexts(manager), QStringList({"c.sgy", "a.sgy", "b.SEGY"}));
    QVERIFY(!model->item(0)->isEditable());
    QCOMPARE(manager.targetFiles(), m_segy);

    KvFileDialogRecorder files;
    files.setAnswer({path("a.sgy")});
    // A file added while short names show is shown short as well.
    chooseFromContextMenu(manager, QStringLiteral("Add"));
    QCOMPARE(shownTexts(manager), QStringList({"c.sgy", "a.sgy", "b.SEGY", "a.sgy"}));

    // Turning the entry back on restores full paths for every row, the added one included.
    chooseFromContextMenu(manager, QStringLiteral("Full Paths"));
    QCOMPARE(shownTexts(manager), m_segy + QStringList{path("a.sgy")});

    auto *table = child<QTableView>(manager, "fileList");
    // Deleting row 0 removes c.sgy, whatever form the names are shown in.
    table->selectRow(0);
    chooseFromContextMenu(manager, QStringLiteral("Delete"));
    QCOMPARE(manager.targetFiles(), QStringList({path("a.sgy"), path("b.SEGY"), path("a.sgy")}));
}

KV_TEST_MAIN(TestKvBatchFileManager)
#include "TestKvBatchFileManager.moc"
