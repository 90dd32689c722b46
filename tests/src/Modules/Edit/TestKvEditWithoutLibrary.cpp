/*
 * Checks that the edit page, in a program folder with no editing library next to the executable,
 * still lets the user switch the editable action on and stores that choice, while no editing ever
 * starts. Each test opens a test database session, shared memory, a message-box recorder and the
 * page, and cleanup tears them down with the page first and the database last. The test writes a
 * synthetic shot gather and its first-break file, opens an edit view on them, drags across every
 * trace, saves, and expects the first-break bytes unchanged and no message box.
 */
#include "KvEditWidget.h"

#include "KvCanvas.h"
#include "KvDisplayDefineNode.h"
#include "KvEditFBViewController.h"
#include "KvEditGadget.h"
#include "KvFitDisplayDefineNode.h"
#include "KvLibraryManager.h"
#include "KvMessageBoxRecorder.h"
#include "KvMouse.h"
#include "KvProjectManager.h"
#include "KvQuillonTestSupport.h"
#include "KvSharedMemory.h"
#include "KvShotGather.h"
#include "KvTestDatabase.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "KvTestRegistry.h"

// The page, its gadget and an edit view in a program folder without the editing library,
// where the library manager finds nothing to load.
class TestKvEditWithoutLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editableStaysOnButNothingIsPicked();

private:
    QTemporaryDir m_files;
    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    std::unique_ptr<KvEditWidget> m_page;
    int m_project = -1;
};

void TestKvEditWithoutLibrary::initTestCase()
{
    // Precondition for the whole case: if the library file were present, the missing-library path
    // would not be exercised at all.
    QVERIFY(m_files.isValid());
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/libOryxEdit.so")));
    KvQuillonTestSupport::startBaseLibrary();
}

void TestKvEditWithoutLibrary::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    // A result of -1 marks a failed session, so the test stops here rather than run against no
    // project.
    m_project = m_db->openSession(QStringLiteral("nolibrary"), m_files.path());
    QVERIFY(m_project != -1);
    KvSharedMemory::init();
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    m_page = std::make_unique<KvEditWidget>();
}

void TestKvEditWithoutLibrary::cleanup()
{
    delete m_page->gadget();
    m_page.reset();
    m_boxes.reset();
    KvTestDatabase::endSession();
    KvSharedMemory::finish();
    m_db.reset();
}

void TestKvEditWithoutLibrary::editableStaysOnButNothingIsPicked()
{
    KvShotGather gather;
    gather.traces = 12;
    gather.samples = 400;
    const QString segy = m_files.filePath(QStringLiteral("shot.sgy"));
    const QString fb = m_files.filePath(QStringLiteral("shot.cal"));
    // The bytes are taken before anything can touch the file, so the last compare proves the save
    // wrote nothing new.
    const QByteArray original = gather.firstBreaks().bytes();
    QVERIFY(gather.segy().write(segy) && gather.firstBreaks().write(fb));
    // The end time of 400 matches the 400 samples, and 12 traces per screen matches the 12 traces,
    // so the whole gather is on screen.
    KvDisplayDefine display;
    display.end_time = 400;
    display.trace_number_per_screen = 12;
    KvDisplayDefineNode().setDefine(display);
    // The view opens a first-break file that shared memory already holds locked for this process.
    QVERIFY(KvSharedMemory::instance().tryLockFile(fb));
    KvEditFBViewController view(fb, segy);
    // The page learns about the view only through this signal, so it must come before the action
    // is triggered.
    emit KvProjectManager::instance().activeWorkspace(&view);
    view.resize(1000, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    auto *editable = m_page->findChild<QAction *>(QStringLiteral("actionEditable"));
    QVERIFY(editable && editable->isEnabled());
    // The gadget must never announce active editing, since there is no library to edit with.
    QSignalSpy active(m_page->gadget(), &KvEditGadget::editableActive);
    editable->trigger();
    QVERIFY(editable->isChecked());
    QVERIFY(!KvLibraryManager::instance().library(QStringLiteral("OryxEdit")));
    // The checked state is persisted for user 1 in this project even though nothing was loaded.
    QCOMPARE(m_db->value(QStringLiteral("SELECT pick_editable FROM fitdisplays WHERE "
                                        "user_id = 1 AND project_id = ?"),
                         {m_project})
                 .toInt(),
             1);
    QCOMPARE(active.count(), 0);
    QVERIFY(!m_page->editingTimer().isActive());

    // The main window pushes the stored record into the view: its pickers stay off.
    view.setFitDisplayDefine(KvFitDisplayDefineNode().define());
    QVERIFY(view.fitDisplayDefine().pick_editable);
    QSignalSpy viewActive(&view, &KvEditFBViewController::editableActive);
    KvCanvas *plot = view.canvas();
    // Maps a trace column and a time in ms to a canvas pixel through the plot's top and left axes,
    // rounding to whole pixels.
    const auto pixel = [plot](double column, double ms) {
        return QPoint(qRound(plot->transform(QwtPlot::xTop, column)),
                      qRound(plot->transform(QwtPlot::yLeft, ms)));
    };
    // The stroke runs from 4 ms above the first trace's arrival at column 0.5 to 8 ms below the
    // twelfth trace's arrival at column 12.5, so it crosses every pick.
    const QPoint from = pixel(0.5, gather.arrival(0) - 4);
    const QPoint to = pixel(12.5, gather.arrival(11) + 8);
    QWidget *surface = plot->canvas();
    // A full drag: enter, hover, press, two moves with the left button held, and release.
    KvMouse::enter(surface, from);
    KvMouse::move(surface, from);
    KvMouse::press(surface, from);
    KvMouse::move(surface, (from + to) / 2, Qt::LeftButton);
    KvMouse::move(surface, to, Qt::LeftButton);
    KvMouse::release(surface, to);
    QCOMPARE(viewActive.count(), 0);
    QVERIFY(!m_page->editingTimer().isActive());
    // Saving and then reading the file back shows that the drag picked nothing.
    m_page->findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
    QFile file(fb);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), original);
    // The missing library produced no error dialog at any step.
    QVERIFY(m_boxes->requests().isEmpty());
}

KV_TEST_MAIN(TestKvEditWithoutLibrary)
#include "TestKvEditWithoutLibrary.moc"
