/*
 * Tests KvSegyWidget, the page holding the SEG-Y menu, on its own without a main window. It covers
 * the page's form, icons, enabling, the dialogs its actions open, and the whole View SEGY path
 * from the file dialog through index checks and building to a view announced by
 * aboutToAddWorkspace. init gives each test a new database login, shared memory, recorders, a page
 * with no project open, and a fresh 300-trace SEG-Y file without an index; cleanup takes these
 * down in reverse order. Views are caught with QSignalSpy and deleted by the test, and deleting a
 * view gives its file lock back, which isLocked reads from shared memory.
 */
#include "KvSegyWidget.h"

#include "KvAbstractViewController.h"
#include "KvDisplayDefineDlg.h"
#include "KvFileDialogRecorder.h"
#include "KvIconFiles.h"
#include "KvMessageBoxRecorder.h"
#include "KvProgressWatcher.h"
#include "KvProjectManager.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyFile.h"
#include "KvSharedMemory.h"
#include "KvTestDatabase.h"
#include "KvTraceHeaderDefineDlg.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvTranslator.h"
#include "KvUnreadTable.h"
#include "KvUserDefineNode.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

//! Entries by object name, "-" for a separator, "(hidden)" after an invisible one.
QStringList entries(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            names << QStringLiteral("-");
        else
            names << action->objectName()
                    + (action->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    }
    return names;
}

// The fixed entries as the form makes them. File Information and Browse SEGY Header are present
// but hidden, and Export SEGY is not in the menu at all.
const QStringList FormEntries{"actionDefine_Trace_Header", "actionDisplay_Parameters",
                              "actionView_SEGY", "actionFile_Information (hidden)",
                              "actionBrowse_SEGY_Header (hidden)", "-"};

// The SEG-Y tools of this program folder, by their IDs.
const QStringList Tools{"KvTestToolExport", "KvTestToolSummary"};

// Traces in the regular test file. At 16 bytes per trace, a whole index is 4800 bytes.
const int Traces = 300;

//! The first view announced, taken over from the spy.
KvAbstractViewController *takeView(QSignalSpy &views)
{
    // Removes the first recorded emission and returns its only argument. The caller then deletes
    // the view, which frees the file.
    return views.takeFirst().first().value<KvAbstractViewController *>();
}

} // namespace

class TestKvSegyWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void icons_data();
    void icons();
    void menuFollowsTheProject();
    void dialogActionsRunTheirDialogs_data();
    void dialogActionsRunTheirDialogs();
    void actionsWithoutHandlersDoNothing();
    void viewSegyAsksInTheDataFolder();
    void viewSegyWithoutProjectAsksNothing();
    void viewSegyGivesTheLockBack_data();
    void viewSegyGivesTheLockBack();
    void viewSegyWithoutTheDefinition_data();
    void viewSegyWithoutTheDefinition();
    void secondViewOfAFileIsRefused();
    void lockedFileIsRefused();
    void languageChange();

private:
    QAction *action(const char *name) const
    {
        // Finds any action child of the page, whether or not it is in the menu, so Export SEGY can
        // be reached too.
        return m_page->findChild<QAction *>(QLatin1String(name));
    }
    void openProject();
    bool isLocked(const QString &path) const;

    QTemporaryDir m_files;
    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvFileDialogRecorder> m_dialogs;
    std::unique_ptr<KvSegyWidget> m_page;
    // Path of line9.sgy in m_files, written again by init before each test.
    QString m_segy;
};

void TestKvSegyWidget::initTestCase()
{
    QVERIFY(m_files.isValid());
    KvQuillonTestSupport::startBaseLibrary();
    qRegisterMetaType<KvAbstractViewController *>();
}

void TestKvSegyWidget::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    QVERIFY(KvUserDefineNode::instance().login(m_db->path()));
    KvSharedMemory::init();
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_dialogs = std::make_unique<KvFileDialogRecorder>();
    m_page = std::make_unique<KvSegyWidget>();
    // As at start-up: no project yet.
    KvProjectManager::instance().init();
    m_segy = m_files.filePath(QStringLiteral("line9.sgy"));
    // Any index left by an earlier test is removed, so each test starts without one.
    QFile::remove(m_segy + QStringLiteral(".index"));
    // Rewritten for every test, because some tests overwrite it with other bytes.
    QVERIFY(KvSegyFile::regular(1, Traces, 4).write(m_segy));
}

void TestKvSegyWidget::cleanup()
{
    // Torn down in the reverse of init's order, with the page first.
    m_page.reset();
    m_dialogs.reset();
    m_boxes.reset();
    KvTestDatabase::endSession();
    KvSharedMemory::finish();
    m_db.reset();
}

void TestKvSegyWidget::openProject()
{
    KvProjectDefine project = KvTestDatabase::project(
        m_db->addProject(1, QStringLiteral("segy")), 1, QStringLiteral("segy"));
    project.data_path = m_files.path();
    KvProjectManager::instance().openProject(project);
}

bool TestKvSegyWidget::isLocked(const QString &path) const
{
    return KvSharedMemory::instance().stringList().contains(QFileInfo(path).canonicalFilePath());
}

void TestKvSegyWidget::form()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("KvSegyWidget"));
    QCOMPARE(m_page->windowTitle(), QStringLiteral("MainWindow"));
    QCOMPARE(m_page->size(), QSize(800, 600));
    QVERIFY(!m_page->isVisible());
    QCOMPARE(m_page->menuBar()->geometry(), QRect(0, 0, 800, 26));
    QCOMPARE(m_page->centralWidget()->objectName(), QStringLiteral("centralwidget"));
    QCOMPARE(m_page->statusBar()->objectName(), QStringLiteral("statusbar"));

    QMenu *menu = m_page->menu();
    QCOMPARE(menu->objectName(), QStringLiteral("menuSEGY"));
    QCOMPARE(menu->title(), QStringLiteral("SE&GY"));
    // The page's menu bar holds the SEG-Y menu and nothing else.
    QCOMPARE(m_page->menuBar()->actions(), QList<QAction *>{menu->menuAction()});
    // The first project announcement added the tools and their separator.
    QCOMPARE(entries(menu), FormEntries + Tools + QStringList{"-"});
    // Export SEGY exists as an action, but it is not in the menu.
    QVERIFY(!menu->actions().contains(action("actionExport_SEGY")));

    const QList<QPair<const char *, QString>> texts{
        {"actionDefine_Trace_Header", "Define Trace Header"},
        {"actionDisplay_Parameters", "Display Setting"},
        {"actionView_SEGY", "View SEGY"},
        {"actionFile_Information", "Seis Summary"},
        {"actionExport_SEGY", "Export SEGY"},
        {"actionBrowse_SEGY_Header", "Browse SEGY Header"}};
    for (const auto &text : texts)
        QCOMPARE(action(text.first)->text(), text.second);
    // Only View SEGY and Display Setting carry a key in data(). The module's gadget orders its
    // buttons by these keys, 10 and 20.
    QCOMPARE(action("actionView_SEGY")->data(), QVariant(10));
    QCOMPARE(action("actionDisplay_Parameters")->data(), QVariant(20));
    for (const char *unkeyed : {"actionDefine_Trace_Header", "actionFile_Information",
                                "actionExport_SEGY", "actionBrowse_SEGY_Header"})
        QVERIFY(!action(unkeyed)->data().isValid());

    // The page's views reach the main window through the project manager.
    QSignalSpy relayed(&KvProjectManager::instance(), &KvProjectManager::aboutToAddWorkspace);
    emit m_page->aboutToAddWorkspace(nullptr);
    QCOMPARE(relayed.count(), 1);
}

void TestKvSegyWidget::icons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("size");
    QTest::newRow("Display Setting") << "actionDisplay_Parameters" << "setting" << "24x24";
    QTest::newRow("View SEGY") << "actionView_SEGY" << "view_segy" << "24x24";
    QTest::newRow("Export SEGY") << "actionExport_SEGY" << "segy_out" << "24X24";
    QTest::newRow("Define Trace Header") << "actionDefine_Trace_Header" << QString() << QString();
    QTest::newRow("Seis Summary") << "actionFile_Information" << QString() << QString();
    QTest::newRow("Browse SEGY Header") << "actionBrowse_SEGY_Header" << QString() << QString();
}

void TestKvSegyWidget::icons()
{
    QFETCH(QString, name);
    QFETCH(QString, image);
    QFETCH(QString, size);
    // mismatch returns a text describing the difference, or an empty text when the icon matches;
    // QVERIFY2 prints it on failure.
    const QString differs =
        KvIconFiles::mismatch(action(name.toLatin1().constData())->icon(), image, size);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestKvSegyWidget::menuFollowsTheProject()
{
    QMenu *menu = m_page->menu();
    // Unlike the module test, this checks only the menu and its entries, since the page has no
    // menu-bar action of its own to check.
    const auto allEnabled = [menu](bool enabled) {
        if (menu->isEnabled() != enabled)
            return false;
        // Qt keeps a hidden action disabled.
        for (const QAction *entry : menu->actions()) {
            if (entry->isEnabled() != (enabled && entry->isVisible()))
                return false;
        }
        return true;
    };
    QVERIFY(allEnabled(false));
    openProject();
    QVERIFY(allEnabled(true));
    KvProjectManager::instance().closeProject();
    QVERIFY(allEnabled(false));
    // The tools are appended once only.
    QCOMPARE(entries(menu), FormEntries + Tools + QStringList{"-"});
}

void TestKvSegyWidget::dialogActionsRunTheirDialogs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dialogClass");
    QTest::newRow("Define Trace Header")
        << "actionDefine_Trace_Header" << KvTraceHeaderDefineDlg::staticMetaObject.className();
    QTest::newRow("Display Setting")
        << "actionDisplay_Parameters" << KvDisplayDefineDlg::staticMetaObject.className();
}

void TestKvSegyWidget::dialogActionsRunTheirDialogs()
{
    QFETCH(QString, name);
    QFETCH(QString, dialogClass);
    openProject();
    QString shown;
    // parent starts as the page, so a null parent afterwards proves that the callback ran and read
    // the real parent.
    QWidget *parent = m_page.get();
    const bool seen = KvQuillonTestSupport::onModal(
        [this, &name] { action(name.toLatin1().constData())->trigger(); },
        [&shown, &parent](QWidget *modal) {
            shown = QLatin1String(modal->metaObject()->className());
            parent = modal->parentWidget();
        });
    QVERIFY(seen);
    QCOMPARE(shown, dialogClass);
    // Without a main window the dialog stays on its own.
    QCOMPARE(parent, nullptr);
}

void TestKvSegyWidget::actionsWithoutHandlersDoNothing()
{
    openProject();
    // The page connects no handler to these three actions, so triggering them must open no modal
    // dialog, file dialog or message box.
    for (const char *name : {"actionFile_Information", "actionExport_SEGY",
                             "actionBrowse_SEGY_Header"}) {
        const bool seen = KvQuillonTestSupport::onModal([this, name] { action(name)->trigger(); },
                                                        [](QWidget *) {});
        QVERIFY(!seen);
    }
    QVERIFY(m_boxes->requests().isEmpty());
    QVERIFY(m_dialogs->requests().isEmpty());
}

void TestKvSegyWidget::viewSegyAsksInTheDataFolder()
{
    openProject();
    action("actionView_SEGY")->trigger();
    QCOMPARE(m_dialogs->requests().size(), 1);
    const KvFileDialog::Request request = m_dialogs->last();
    QCOMPARE(request.kind, KvFileDialog::OpenFile);
    QCOMPARE(request.caption, QStringLiteral("Open File"));
    // The dialog starts in the project's data path, which openProject sets to m_files.
    QCOMPARE(request.directory, m_files.path());
    QCOMPARE(request.filter, QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    // No main window here, so no parent.
    QCOMPARE(request.parent, nullptr);
    // Cancelled: nothing else happens.
    QVERIFY(m_boxes->requests().isEmpty());
    QVERIFY(KvSharedMemory::instance().stringList().isEmpty());
    QVERIFY(!QFile::exists(m_segy + QStringLiteral(".index")));
}

void TestKvSegyWidget::viewSegyWithoutProjectAsksNothing()
{
    // An answer is ready, so an empty request list proves that the page checks for a project
    // before it shows the dialog.
    m_dialogs->setAnswer({m_segy});
    action("actionView_SEGY")->trigger();
    QVERIFY(m_dialogs->requests().isEmpty());
    QVERIFY(!QFile::exists(m_segy + QStringLiteral(".index")));
}

void TestKvSegyWidget::viewSegyGivesTheLockBack_data()
{
    QTest::addColumn<QByteArray>("segy");
    QTest::addColumn<QByteArray>("index");
    // The answer column is the button given to Yes/No questions. The questions, progress and view
    // columns are the counts expected.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("progress");
    // The index expected afterwards: "built" for a freshly generated one, empty for no file, any
    // other bytes for an index kept as it was.
    QTest::addColumn<QByteArray>("indexAfter");
    // A warning text with %1 standing for the file path, or empty when no warning is expected.
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("view");

    const QByteArray segy = KvSegyFile::regular(1, Traces, 4).bytes();
    // 16 bytes per trace filled with one byte value that a generated index would not hold, so an
    // unchanged file shows the index was used as found.
    const QByteArray whole(16 * Traces, '\x5a');
    const QByteArray missing;
    const int none = QMessageBox::NoButton;
    // indexAfter "built": the index the generator writes.
    QTest::newRow("no index: built") << segy << missing << none << false << 0 << 1
                                     << QByteArray("built") << QString() << true;
    QTest::newRow("whole index: used unchanged")
        << segy << whole << none << false << 0 << 0 << whole << QString() << true;
    // One entry short (4784 bytes) or one entry over (4816 bytes), the index does not fit the
    // file, so the page asks. Yes rebuilds it under one progress dialog.
    QTest::newRow("partial index: rebuilt on Yes")
        << segy << whole.left(16 * (Traces - 1)) << int(QMessageBox::Yes) << false << 1 << 1
        << QByteArray("built") << QString() << true;
    QTest::newRow("index too long: rebuilt on Yes")
        << segy << whole + whole.left(16) << int(QMessageBox::Yes) << false << 1 << 1
        << QByteArray("built") << QString() << true;
    // No keeps the 40-byte index untouched and opens no view.
    QTest::newRow("partial index: kept on No")
        << segy << whole.left(40) << int(QMessageBox::No) << false << 1 << 0 << whole.left(40)
        << QString() << false;
    // Cancelling the progress on its first value leaves no index and no view.
    QTest::newRow("index cancelled") << segy << missing << none << true << 0 << 1 << missing
                                     << QString() << false;
    // 3600 bytes is only the SEG-Y file headers, and 3700 stops inside the first trace. Both get a
    // warning after one progress dialog and leave no index.
    QTest::newRow("SEG-Y without traces")
        << segy.left(3600) << missing << none << false << 0 << 1 << missing
        << QStringLiteral("%1 holds no whole SEG-Y trace.") << false;
    QTest::newRow("shorter than one trace")
        << segy.left(3600 + 100) << missing << none << false << 0 << 1 << missing
        << QStringLiteral("%1 holds no whole SEG-Y trace.") << false;
    // Format code 1 as a little-endian writer stores it: 01 00.
    QByteArray swapped = segy;
    swapped[3224] = '\x01';
    swapped[3225] = '\x00';
    const QString little = QStringLiteral("%1 is a little-endian SEG-Y file, which is not read.");
    QTest::newRow("little-endian format word")
        << swapped << missing << none << false << 0 << 1 << missing << little << false;
    QByteArray marked = segy;
    // A byte-order word at 3296 marked as little-endian gets the same refusal as the swapped
    // format code.
    marked.replace(3296, 4, QByteArray("\x04\x03\x02\x01", 4));
    QTest::newRow("little-endian byte-order word")
        << marked << missing << none << false << 0 << 1 << missing << little << false;
    // 100 extra bytes follow 300 whole traces. The index covers the 300 traces, a warning names
    // the unread bytes, and the view still opens.
    QTest::newRow("cut inside a trace: shown on its whole traces")
        << segy + segy.mid(3600, 100) << missing << none << false << 0 << 1
        << QByteArray("built")
        << QStringLiteral("%1 holds 300 whole traces; the 100 bytes after the last one are not "
                          "read.")
        << true;
}

void TestKvSegyWidget::viewSegyGivesTheLockBack()
{
    QFETCH(QByteArray, segy);
    QFETCH(QByteArray, index);
    QFETCH(int, answer);
    QFETCH(bool, cancel);
    QFETCH(int, questions);
    QFETCH(int, progress);
    QFETCH(QByteArray, indexAfter);
    QFETCH(QString, warning);
    QFETCH(bool, view);
    const QString indexFile = m_segy + QStringLiteral(".index");
    QFile file(m_segy);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(segy), qint64(segy.size()));
    file.close();
    // An index file is written only when the row gives one.
    if (!index.isEmpty()) {
        QFile older(indexFile);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write(index);
    }
    openProject();
    m_dialogs->setAnswer({m_segy});
    // Every Yes/No question is answered with the row's button; NoButton where no question is
    // expected.
    m_boxes->setAnswer(QMessageBox::StandardButton(answer));
    KvProgressWatcher watcher;
    watcher.cancelOnFirstValue(cancel);
    QSignalSpy views(&KvProjectManager::instance(), &KvProjectManager::aboutToAddWorkspace);

    action("actionView_SEGY")->trigger();

    int asked = 0;
    QStringList warnings;
    for (const KvMessageBox::Request &box : m_boxes->requests()) {
        // Yes/No boxes count as questions, and every other box as a warning.
        if (box.buttons == (QMessageBox::Yes | QMessageBox::No))
            ++asked;
        else
            warnings << box.text;
    }
    QCOMPARE(asked, questions);
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning.arg(m_segy)});
    QCOMPARE(watcher.shown().size(), progress);
    QFile after(indexFile);
    if (indexAfter.isEmpty()) {
        QVERIFY(!after.exists());
    } else {
        QVERIFY(after.open(QIODevice::ReadOnly));
        const QByteArray bytes = after.readAll();
        // A generated index holds 4800 bytes for 300 traces. Bytes 12 to 15 of its first entry
        // tell it apart from the filler of a whole index.
        if (indexAfter == "built") {
            QCOMPARE(bytes.size(), 16 * Traces);
            QCOMPARE(bytes.mid(12, 4), QByteArray("\x01\x00\x00\x00", 4));
        } else {
            QCOMPARE(bytes, indexAfter);
        }
    }
    // The SEG-Y file itself is never changed, whatever the case.
    QFile unchanged(m_segy);
    QVERIFY(unchanged.open(QIODevice::ReadOnly));
    QCOMPARE(unchanged.readAll(), segy);
    // A view holds the lock until it goes; without one the page gave it back at once.
    QCOMPARE(views.count(), view ? 1 : 0);
    if (view) {
        // Deleted at the end of the if block, which releases the lock checked just after it.
        std::unique_ptr<KvAbstractViewController> shown(takeView(views));
        QCOMPARE(shown->property("SegyFile").toString(), m_segy);
        QCOMPARE(shown->description(), QStringLiteral("ViewSegy: ") + m_segy);
        QVERIFY(isLocked(m_segy));
    }
    QVERIFY(!isLocked(m_segy));
    // The same file is opened again, and any index question is answered No. None of the boxes may
    // be the "already opened" refusal, which proves that the lock was given back.
    m_boxes->queueAnswers({QMessageBox::No});
    action("actionView_SEGY")->trigger();
    for (const KvMessageBox::Request &box : m_boxes->requests())
        QVERIFY(box.text != QLatin1String("The SEGY file has been opened!"));
    // Views from the second trigger are deleted, so their locks are free before the final check.
    while (!views.isEmpty())
        delete takeView(views);
    QVERIFY(!isLocked(m_segy));
}

void TestKvSegyWidget::viewSegyWithoutTheDefinition_data()
{
    QTest::addColumn<bool>("indexed"); // a whole index is there
    QTest::addColumn<bool>("held");    // held by another process, else a table gone
    QTest::newRow("no index, database held") << false << true;
    QTest::newRow("no index, table gone") << false << false;
    QTest::newRow("whole index, table gone") << true << false;
}

// The project puts the FFID at byte 17. Without its definition no index is built from
// other words and no view opens on one; a view whose index is already there opens.
void TestKvSegyWidget::viewSegyWithoutTheDefinition()
{
    QFETCH(bool, indexed);
    QFETCH(bool, held);
    const QString indexFile = m_segy + QStringLiteral(".index");
    // The file for this test. Read with the project's definition, its index lists 40 runs with
    // FFIDs 1001 to 1040.
    QVERIFY(KvSegyFile::ffidAtByte17(40, 3).write(m_segy));
    // A whole index of 120 entries, filled with one byte value so that an unchanged file shows it
    // was used as found.
    const QByteArray whole(16 * 120, '\x5a');
    if (indexed) {
        QFile older(indexFile);
        QVERIFY(older.open(QIODevice::WriteOnly) && older.write(whole) == whole.size());
    }
    openProject();
    KvTraceHeaderDefine project;
    // The project's definition moves the FFID to byte 17.
    project.pos[KvTraceHeaderDefine::Ffid] = 17;
    QVERIFY(KvTraceHeaderDefineNode().setDefine(project));
    m_dialogs->setAnswer({m_segy});
    KvProgressWatcher watcher;
    QSignalSpy views(&KvProjectManager::instance(), &KvProjectManager::aboutToAddWorkspace);
    {
        // While unread exists, the traceheaders table cannot be read: either another process holds
        // the database or the table is gone, as held chooses. Its scope ends before the checks, so
        // the second trigger reads the table again.
        const KvUnreadTable unread(*m_db, QStringLiteral("traceheaders"), held);
        QVERIFY2(unread.unusable().isEmpty(), qPrintable(unread.unusable()));
        action("actionView_SEGY")->trigger();
    }
    QVERIFY(watcher.shown().isEmpty());
    QFile after(indexFile);
    // With a whole index present, nothing needs the definition: no box, no progress dialog, one
    // view, and the index left unchanged.
    if (indexed) {
        QVERIFY(m_boxes->requests().isEmpty());
        QCOMPARE(views.count(), 1);
        delete takeView(views);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), whole);
        return;
    }
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Warning"));
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("Error: fail to read the trace header definition from the database: ")
                 + m_db->path());
    QCOMPARE(views.count(), 0);
    QVERIFY(!after.exists());
    QVERIFY(!isLocked(m_segy));

    // Read again: the index of the project's words, and the view on it.
    action("actionView_SEGY")->trigger();
    QCOMPARE(views.count(), 1);
    delete takeView(views);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVector<qint32> runs;
    for (int shot = 0; shot < 40; ++shot)
        runs << 1001 + shot;
    // indexRuns gives one FFID per run, so 40 shots read from byte 17 give 1001 to 1040.
    QCOMPARE(KvSegyFile::indexRuns(after.readAll()), runs);
}

void TestKvSegyWidget::secondViewOfAFileIsRefused()
{
    openProject();
    m_dialogs->setAnswer({m_segy});
    QSignalSpy views(&KvProjectManager::instance(), &KvProjectManager::aboutToAddWorkspace);
    action("actionView_SEGY")->trigger();
    QCOMPARE(views.count(), 1);
    // The first view stays alive, and its lock refuses the second trigger.
    std::unique_ptr<KvAbstractViewController> first(takeView(views));
    QVERIFY(m_boxes->requests().isEmpty());

    action("actionView_SEGY")->trigger();
    QCOMPARE(views.count(), 0);
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("The SEGY file has been opened!"));

    // Closing the view frees the file for the next one.
    first.reset();
    action("actionView_SEGY")->trigger();
    QCOMPARE(views.count(), 1);
    delete takeView(views);
    // The third trigger adds no box, because deleting the first view freed the file.
    QCOMPARE(m_boxes->requests().size(), 1);
    QVERIFY(!isLocked(m_segy));
}

void TestKvSegyWidget::lockedFileIsRefused()
{
    openProject();
    // The file is locked through shared memory before the page tries to open it, as another holder
    // would lock it.
    QVERIFY(KvSharedMemory::instance().tryLockFile(m_segy));
    m_dialogs->setAnswer({m_segy});
    KvProgressWatcher watcher;
    action("actionView_SEGY")->trigger();

    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning"));
    QCOMPARE(box.text, QStringLiteral("The SEGY file has been opened!"));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.defaultButton, QMessageBox::Ok);
    // With no main window present, the refusal is parented to the page.
    QCOMPARE(box.parent, m_page.get());
    QVERIFY(watcher.shown().isEmpty());
    QVERIFY(!QFile::exists(m_segy + QStringLiteral(".index")));
    // The lock stays its holder's.
    QVERIFY(isLocked(m_segy));
    // Released here, so cleanup finds shared memory without this lock.
    KvSharedMemory::instance().releaseFile(m_segy);
}

void TestKvSegyWidget::languageChange()
{
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Readings in Chinese are taken now and compared only after English is restored.
    const QString view = action("actionView_SEGY")->text();
    const QString title = m_page->windowTitle();
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(view, QStringLiteral("查看SEGY"));
    QCOMPARE(title, QStringLiteral("主窗口"));
    QCOMPARE(action("actionView_SEGY")->text(), QStringLiteral("View SEGY"));
    QCOMPARE(entries(m_page->menu()), FormEntries + Tools + QStringList{"-"});

    // The main window has the tools made again, after the first fill's separator.
    QPointer<QAction> oldExport = m_page->menu()->actions().at(FormEntries.size());
    m_page->changeLanguage();
    QVERIFY(!oldExport);
    // The remade tools follow the separator from the first fill, so the separator now comes before
    // them and none follows.
    QCOMPARE(entries(m_page->menu()), FormEntries + QStringList{"-"} + Tools);
    // The last entry, a remade tool, is disabled because no project is open.
    QVERIFY(!m_page->menu()->actions().last()->isEnabled());
}

KV_TEST_MAIN(TestKvSegyWidget)
#include "TestKvSegyWidget.moc"
