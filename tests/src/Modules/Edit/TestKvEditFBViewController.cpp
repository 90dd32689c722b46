/*
 * Tests the first-break edit view over a generated shot gather. open() writes a first-break file
 * of 84-byte records after a 16-byte header. It stores the display settings, locks the file in
 * shared memory as the setting dialog leaves it, and builds the view. Each test then edits by
 * drags, keys, the context menu or invoked slots, calls save, and reads the file back byte by byte
 * through checkRecords. Message boxes are caught by a recorder with preset answers, and file-size
 * limits make saves fail. init and cleanup build and tear down the database session, shared
 * memory, recorder and library around every test.
 */
#include "KvEditFBViewController.h"

#include "KvAbstractJob.h"
#include "KvCanvas.h"
#include "KvDisplayDefineNode.h"
#include "KvFBFileParser.h"
#include "KvFileSizeLimit.h"
#include "KvFitDisplayDefineNode.h"
#include "KvLibrary.h"
#include "KvLibraryManager.h"
#include "KvMessageBoxRecorder.h"
#include "KvMouse.h"
#include "KvProjectManager.h"
#include "KvQuillon.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyParser.h"
#include "KvSharedMemory.h"
#include "KvTaskItemModel.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"
#include "KvShotGather.h"
#include "KvTestSectionView.h"
#include "KvTestDatabase.h"
#include "KvTraceSlider.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QtEndian>

#include <algorithm>
#include <memory>

#include "KvTestRegistry.h"

namespace {

// Tests remove this library to see edits refused; init loads it again.
const QString EditingLibrary = QStringLiteral("OryxEdit");
// With one screen of Traces traces, all of the gather fits on one screen.
constexpr int Traces = 12;
constexpr int EndTime = 400;
// How far after the arrivals the stored picks lie.
constexpr float Late = 3.0f;

// The SEG-Y and the records share this gather, so the picks line up with its arrivals.
KvShotGather shotGather()
{
    KvShotGather gather;
    gather.traces = Traces;
    gather.samples = EndTime;
    return gather;
}

// Record i of the fixture: trace i % 12 of the gather, picked late, status i % 5, fitted
// times that add up to 2 ms before the arrival, and words of its own for the status line.
KvFbRecord recordOf(const KvShotGather &gather, int i)
{
    // Records past the twelfth wrap onto the same traces; record 13 lies on trace 1 again.
    const int trace = i % gather.traces;
    KvFbRecord r;
    r.ffid = 10;
    r.channel = trace + 1;
    r.offset = gather.offset(trace);
    r.g_elev = 300 + i;
    r.s_elev = 500 + i;
    r.g_line = 7000 + i;
    r.g_stat = 2000 + i;
    r.trace_no = trace + 1;
    // Picking moves a pick back to the arrival, 3 ms earlier than stored.
    r.fb_time = float(gather.arrival(trace)) + Late;
    r.status = i % 5;
    r.sr_t = 10;
    r.ref_t = qint16(qRound(gather.arrival(trace)) - 12);
    // The status line shows this id: record 2 has fbid 9002.
    r.fbid = 9000 + i;
    return r;
}

KvFbFile calibrated(int records)
{
    const KvShotGather gather = shotGather();
    KvFbFile file;
    // filePolarityBecomesTheProjects writes -1 instead.
    file.polarity = 1;
    for (int i = 0; i < records; ++i)
        file.records.append(recordOf(gather, i));
    return file;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

// What a record should hold after the edits: as stored, picked (status 1 at the arrival) or
// deleted (status 3 at time 0).
enum Outcome { Unchanged, Picked, Deleted };

// Reads the file's 84-byte records itself: every record holds the original bytes but for the
// time (byte 60) and status (byte 64) of the records that \a outcome changes. Empty when all
// is as expected, else what differs.
QString checkRecords(const QByteArray &file, const QByteArray &original,
                     const std::function<Outcome(int)> &outcome)
{
    const KvShotGather gather = shotGather();
    // A size change is reported before any record is compared.
    if (file.size() != original.size())
        return QStringLiteral("size %1, not %2").arg(file.size()).arg(original.size());
    if (file.left(16) != original.left(16))
        return QStringLiteral("the header changed");
    // Only whole records are compared.
    const int records = (file.size() - 16) / 84;
    for (int i = 0; i < records; ++i) {
        const int at = 16 + 84 * i;
        char record[84];
        // The expected record starts as the original, and only its time and status are replaced.
        std::copy_n(original.constData() + at, sizeof record, record);
        const Outcome change = outcome(i);
        if (change != Unchanged) {
            // For example, record 14 picked expects the arrival of trace 2 and status 1; deleted,
            // it expects time 0 and status 3.
            const float time = change == Picked ? float(gather.arrival(i % gather.traces)) : 0;
            qToLittleEndian<float>(time, record + 60);
            qToLittleEndian<qint32>(change == Picked ? 1 : 3, record + 64);
        }
        const QByteArray expected(record, sizeof record);
        const QByteArray stored = file.mid(at, 84);
        // Only the first difference is reported, with both times and statuses.
        if (stored != expected) {
            return QStringLiteral("record %1: time %2 status %3, expected time %4 status %5")
                .arg(i)
                .arg(qFromLittleEndian<float>(stored.constData() + 60))
                .arg(qFromLittleEndian<qint32>(stored.constData() + 64))
                .arg(qFromLittleEndian<float>(expected.constData() + 60))
                .arg(qFromLittleEndian<qint32>(expected.constData() + 64));
        }
    }
    return QString();
}

// Every record but those of status 4 gets the change; status 4 is never edited.
std::function<Outcome(int)> allBut4(Outcome change)
{
    // In recordOf the status is i % 5, so records 4 and 9 of twelve keep their bytes.
    return [change](int i) { return i % 5 == 4 ? Unchanged : change; };
}

KvDisplayDefine screen(int perScreen, int aligning = 400)
{
    KvDisplayDefine display;
    display.start_time = 0;
    display.end_time = EndTime;
    display.timeline_interval = 100;
    display.enable_agc = false;
    display.trace_number_per_screen = perScreen;
    // The default 400 equals the end time; the Ctrl+T rows use 300 or 500.
    display.aligning_time = aligning;
    return display;
}

KvFitDisplayDefine editing(bool on, bool lvl = false, bool flatten = false)
{
    KvFitDisplayDefine fit;
    fit.pick_editable = on;
    fit.lvl_delay_time = lvl;
    fit.flatten_out = flatten;
    return fit;
}

void press(KvEditFBViewController &view, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    // The key goes straight to handleKeyEvent, so no widget needs focus.
    view.handleKeyEvent(&event);
}

// A drag with \a button on the canvas between two plot positions (column, ms).
void drag(KvEditFBViewController &view, Qt::MouseButton button, QPointF from, QPointF to)
{
    KvCanvas *plot = view.canvas();
    // Columns map through the top x axis, times through the left y axis.
    const auto pixel = [plot](QPointF at) {
        return QPoint(qRound(plot->transform(QwtPlot::xTop, at.x())),
                      qRound(plot->transform(QwtPlot::yLeft, at.y())));
    };
    QWidget *surface = plot->canvas();
    // Enter and a hover move come before the press, a midpoint move makes it a drag, and the
    // release ends the selection.
    KvMouse::enter(surface, pixel(from));
    KvMouse::move(surface, pixel(from));
    KvMouse::press(surface, pixel(from), button);
    KvMouse::move(surface, (pixel(from) + pixel(to)) / 2, button);
    KvMouse::move(surface, pixel(to), button);
    KvMouse::release(surface, pixel(to), button);
}

// Through every column, 2 ms below the arrivals (12.5 ms further each column).
void dragAlongTheArrivals(KvEditFBViewController &view, Qt::MouseButton button)
{
    const KvShotGather gather = shotGather();
    const double first = gather.arrival(0) + 2.0;
    // The line runs from column 0.5 to 12.5, past the last of the twelve columns, 2 ms below the
    // first arrival at its start.
    drag(view, button, QPointF(0.5, first - 6.25), QPointF(Traces + 0.5, first + 12.5 * 11.75));
}

struct MenuEntry
{
    QString text;
    bool enabled;
};

// The entries of the context menu that the canvas asks for, separators as "-"; empty when
// no menu showed. \a choose, when not empty, is triggered.
QList<MenuEntry> shownMenu(KvEditFBViewController &view, const QString &choose = QString())
{
    QList<MenuEntry> entries;
    // The timer fires after the emit below, inside the menu's own loop or in the qWait, either way
    // within the 100 ms.
    QTimer::singleShot(50, [&entries, choose] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            entries << MenuEntry{action->isSeparator() ? QStringLiteral("-") : action->text(),
                                 action->isEnabled()};
            if (action->text() == choose)
                chosen = action;
        }
        // The menu and its actions go when it closes.
        if (chosen)
            chosen->trigger();
        menu->close();
    });
    // A fixed point on the canvas.
    emit view.canvas()->customContextMenuRequested(QPoint(200, 200));
    QTest::qWait(100);
    return entries;
}

// Takes the task monitor's "Remove this window" on the row of \a job.
void removeThisWindow(KvAbstractJob *job)
{
    auto *list = KvTaskMonitor::instance()->findChild<QTreeView *>();
    const auto *model = qobject_cast<const KvTaskItemModel *>(list->model());
    // deleteJob acts on the current row, so the job's row is selected first.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->taskAt(row) == job)
            list->setCurrentIndex(model->index(row, 0));
    }
    KvTaskMonitor::instance()->deleteJob();
}

void removeAllWindows()
{
    // Invoked by name through the meta-object; its return is not checked.
    QMetaObject::invokeMethod(KvTaskMonitor::instance(), "removeAllWindows");
}

QPushButton *buttonOf(QWidget *dialog, const QString &text)
{
    // The whole text must match: "Abort" finds nothing in "&Abort".
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The view with its first-break parser in reach, as the edit gadget and the dialogs of the
// module reach it.
class EditView : public KvEditFBViewController
{
public:
    using KvEditFBViewController::KvEditFBViewController;
    KvFBFileParser *fbParser() const
    {
        // Null when the auxiliary parser is missing or of another type.
        return qobject_cast<KvFBFileParser *>(auxiliaryFileParser());
    }
};

enum Action {
    LeftDrag,
    MiddleDrag,
    LeftDragOverStatus4,
    CtrlD,
    CtrlShiftD,
    DAlone,
    CtrlT,
    CtrlFour,
    CtrlFourTwice
};

} // namespace

// Lets Outcome be a QFETCH column; initTestCase registers it too.
Q_DECLARE_METATYPE(Outcome)

class TestKvEditFBViewController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void identity();
    void edits_data();
    void edits();
    void statusLine();
    void statusLineWithoutRecords();
    void filePolarityBecomesTheProjects();
    void contextMenu_data();
    void contextMenu();
    void clearAsksNothing();
    void deletedWithoutACloseAsks();
    void deleteAllErrors_data();
    void deleteAllErrors();
    void abortKeepsWhatWasDone();
    void autosaveDuringTheDeletionWritesNothing();
    void saveAsMovesTitleAndLock();
    void failedSaveKeepsTheViewOpen();
    void mainWindowStaysOpenWhenTheSaveFails();
    void removeThisWindowClosesAsTheCloseButton_data();
    void removeThisWindowClosesAsTheCloseButton();
    void removeAllWindowsStopsAtTheFirstViewThatStays();
    void holdsTheLibraryOnlyWhileEditing();
    void editingTimeout();
    void badFiles_data();
    void badFiles();
    void firstBreaksOfEveryStatusPicture();

private:
    //! The fixture as \a name in the temporary folder, and the view on it with \a display
    //! stored for the project; its file locked, as the edit setting dialog leaves it.
    std::unique_ptr<EditView> open(const KvDisplayDefine &display,
                                                 const QString &name = QStringLiteral("shot.cal"),
                                                 int records = Traces);
    std::unique_ptr<EditView> show(std::unique_ptr<EditView> view);
    bool isLocked(const QString &path) const;

    QTemporaryDir m_files;
    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    QString m_segy;
    QString m_fb;
    QByteArray m_original;
};

void TestKvEditFBViewController::initTestCase()
{
    QVERIFY(m_files.isValid());
    KvQuillonTestSupport::startBaseLibrary();
    m_segy = m_files.filePath(QStringLiteral("shot.sgy"));
    // One SEG-Y serves every test but those that write their own.
    QVERIFY(shotGather().segy().write(m_segy));
    qRegisterMetaType<Outcome>();
}

void TestKvEditFBViewController::init()
{
    // A fresh database session for every test.
    m_db = std::make_unique<KvTestDatabase>();
    QVERIFY(m_db->openSession(QStringLiteral("edit")) != -1);
    KvSharedMemory::init();
    // Every box goes to the recorder, so none blocks a test.
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
    KvLibraryManager &libraries = KvLibraryManager::instance();
    // library() is null once a test removed it, and it is loaded again here.
    if (!libraries.library(EditingLibrary))
        QVERIFY(libraries.loadLib(EditingLibrary));
}

void TestKvEditFBViewController::cleanup()
{
    // The recorder goes first, then the session, the shared memory and the database.
    m_boxes.reset();
    KvTestDatabase::endSession();
    KvSharedMemory::finish();
    m_db.reset();
}

std::unique_ptr<EditView>
TestKvEditFBViewController::open(const KvDisplayDefine &display, const QString &name,
                                 int records)
{
    // m_fb and m_original keep only the latest file; a second open replaces them.
    m_fb = m_files.filePath(name);
    m_original = calibrated(records).bytes();
    if (!writeFile(m_fb, m_original))
        return nullptr;
    // Stored before the view is built, since the view reads the project's define.
    KvDisplayDefineNode().setDefine(display);
    // Fails when the file is already locked, giving null.
    if (!KvSharedMemory::instance().tryLockFile(m_fb))
        return nullptr;
    return std::make_unique<EditView>(m_fb, m_segy);
}

std::unique_ptr<EditView>
TestKvEditFBViewController::show(std::unique_ptr<EditView> view)
{
    // The size gives the canvas room for the drag pixels, and the replot puts the axis maps in
    // step.
    view->resize(1000, 700);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    view->canvas()->replot();
    return view;
}

bool TestKvEditFBViewController::isLocked(const QString &path) const
{
    // canonicalFilePath resolves the path as the lock list stores it; it is empty for a missing
    // file.
    return KvSharedMemory::instance().stringList().contains(QFileInfo(path).canonicalFilePath());
}

void TestKvEditFBViewController::identity()
{
    auto view = open(screen(Traces));
    QVERIFY(view);
    QCOMPARE(view->property("FBFile").toString(), m_fb);
    QCOMPARE(view->property("SegyFile").toString(), m_segy);
    QCOMPARE(view->property("FBVisible").toBool(), true);
    // FBVisible can be written, but FBFile refuses a new value.
    QVERIFY(view->setProperty("FBVisible", false));
    QCOMPARE(view->fbVisible(), false);
    QVERIFY(!view->setProperty("FBFile", QStringLiteral("other.cal")));
    QVERIFY(view->saveable());
    QVERIFY(view->editable());
    QCOMPARE(view->description(), QStringLiteral("EditFB: ") + m_fb);
    KvAbstractJob *job = view->delegateJob();
    QVERIFY(job);
    QCOMPARE(job->taskName(), view->description());
    QCOMPARE(job->usedFiles(), (QStringList{m_fb, m_segy}));
    QVERIFY(view->segyParser());
    QCOMPARE(view->segyParser()->totalTraces(), Traces);
    // All twelve traces fit on one screen, so the slider has no second position.
    QCOMPARE(view->slider()->maximum(), 0);
    // The lock taken in open() stays with the view.
    QVERIFY(isLocked(m_fb));
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestKvEditFBViewController::edits_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("library");
    QTest::addColumn<bool>("editingOn");
    QTest::addColumn<bool>("lvl");
    QTest::addColumn<bool>("flatten");
    QTest::addColumn<int>("aligning");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("visible");

    // Columns: the action, library loaded, pick_editable, LVL, flatten-out, aligning time, the
    // change expected on every record but status 4, and pick visibility afterwards.
    QTest::newRow("left drag across the arrival")
        << int(LeftDrag) << true << true << false << false << 300 << Picked << true;
    QTest::newRow("middle drag")
        << int(MiddleDrag) << true << true << false << false << 300 << Deleted << true;
    QTest::newRow("a record of status 4")
        << int(LeftDragOverStatus4) << true << true << false << false << 300 << Unchanged
        << true;
    QTest::newRow("left drag without the library")
        << int(LeftDrag) << false << true << false << false << 300 << Unchanged << true;
    QTest::newRow("middle drag without the library")
        << int(MiddleDrag) << false << true << false << false << 300 << Unchanged << true;
    QTest::newRow("Ctrl+D without the library")
        << int(CtrlD) << false << true << false << false << 300 << Unchanged << true;
    QTest::newRow("Ctrl+T without the library")
        << int(CtrlT) << false << true << true << true << 300 << Unchanged << true;
    QTest::newRow("left drag with editing off")
        << int(LeftDrag) << true << false << false << false << 300 << Unchanged << true;
    QTest::newRow("Ctrl+D") << int(CtrlD) << true << true << false << false << 300 << Deleted
                            << true;
    QTest::newRow("Ctrl+Shift+D")
        << int(CtrlShiftD) << true << true << false << false << 300 << Deleted << true;
    QTest::newRow("D alone") << int(DAlone) << true << true << false << false << 400
                             << Unchanged << true;
    // Ctrl+D deletes with editing off, while drags need editing on.
    QTest::newRow("Ctrl+D with editing off, library loaded")
        << int(CtrlD) << true << false << false << false << 300 << Deleted << true;
    QTest::newRow("Ctrl+T") << int(CtrlT) << true << true << true << true << 300 << Picked
                            << true;
    QTest::newRow("Ctrl+T with editing off")
        << int(CtrlT) << true << false << true << true << 300 << Picked << true;
    QTest::newRow("Ctrl+T without LVL")
        << int(CtrlT) << true << true << false << true << 300 << Unchanged << true;
    QTest::newRow("Ctrl+T without flatten-out")
        << int(CtrlT) << true << true << true << false << 300 << Unchanged << true;
    // An aligning time of 500, past the 400 ms end, makes Ctrl+T change nothing.
    QTest::newRow("Ctrl+T, aligning time below the end")
        << int(CtrlT) << true << true << true << true << EndTime + 100 << Unchanged << true;
    // Ctrl+4 hides the picks and a second Ctrl+4 shows them again; the file is unchanged either
    // way.
    QTest::newRow("Ctrl+4") << int(CtrlFour) << true << true << false << false << 400
                            << Unchanged << false;
    QTest::newRow("Ctrl+4 twice")
        << int(CtrlFourTwice) << true << true << false << false << 300 << Unchanged << true;
}

// Every edit reaches the file through save(), invoked by name as autosave invokes it; the
// file is then read record by record.
void TestKvEditFBViewController::edits()
{
    QFETCH(int, action);
    QFETCH(bool, library);
    QFETCH(bool, editingOn);
    QFETCH(bool, lvl);
    QFETCH(bool, flatten);
    QFETCH(int, aligning);
    QFETCH(Outcome, outcome);
    QFETCH(bool, visible);
    // Removed before open(); init loads it for the next row.
    if (!library)
        KvLibraryManager::instance().removeLib(EditingLibrary);
    auto view = show(open(screen(Traces, aligning)));
    QVERIFY(view);
    view->setFitDisplayDefine(editing(editingOn, lvl, flatten));
    // The spy is made after setFitDisplayDefine, so only the action below counts.
    QSignalSpy active(view.get(), &KvEditFBViewController::editableActive);

    switch (Action(action)) {
    case LeftDrag:
        dragAlongTheArrivals(*view, Qt::LeftButton);
        break;
    case MiddleDrag:
        dragAlongTheArrivals(*view, Qt::MiddleButton);
        break;
    case LeftDragOverStatus4: {
        const double arrival = shotGather().arrival(4);
        drag(*view, Qt::LeftButton, QPointF(4.8, arrival - 4), QPointF(5.2, arrival + 4));
        break;
    }
    case CtrlD:
        press(*view, Qt::Key_D, Qt::ControlModifier);
        break;
    case CtrlShiftD:
        press(*view, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case DAlone:
        press(*view, Qt::Key_D, Qt::NoModifier);
        break;
    case CtrlT:
        press(*view, Qt::Key_T, Qt::ControlModifier);
        break;
    case CtrlFour:
        press(*view, Qt::Key_4, Qt::ControlModifier);
        break;
    case CtrlFourTwice:
        press(*view, Qt::Key_4, Qt::ControlModifier);
        press(*view, Qt::Key_4, Qt::ControlModifier);
        break;
    }
    // Only canvas selections count as editing activity, and only those the pickers gave.
    const bool selection = action == LeftDrag || action == MiddleDrag
                           || action == LeftDragOverStatus4;
    QCOMPARE(active.count(), selection && library && editingOn ? 1 : 0);
    QCOMPARE(view->fbVisible(), visible);

    // save is reached by name, as autosave reaches it.
    QVERIFY(QMetaObject::invokeMethod(view.get(), "save"));
    const QString differs =
        checkRecords(readFile(m_fb), m_original,
                     outcome == Unchanged ? std::function<Outcome(int)>([](int) {
                         return Unchanged;
                     })
                                          : allBut4(outcome));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestKvEditFBViewController::statusLine()
{
    auto view = open(screen(8));
    QVERIFY(view);
    QSignalSpy lines(view.get(), &KvAbstractViewController::outputInfo);
    // Column 3.2 names channel 3, record 2 (fbid 9002), and 119.6 ms shows as 120.
    emit view->canvas()->moved(QPointF(3.2, 119.6));
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.last().first().toString(),
             QStringLiteral("fbid: 9002  ffid: 10  channel: 3  offset: 75  "
                            "source_elevation: 502  group_elevation: 302  group_line: 7002  "
                            "group_station: 2002  time(ms): 120"));
    // Beyond the last trace of the screen: its record; the time kept within the screen.
    view->slider()->setValue(4);
    // With the screen moved to trace 4, column 40 falls beyond trace 11 and gives record 11; 1e9
    // ms is held at 400.
    emit view->canvas()->moved(QPointF(40.0, 1e9));
    QVERIFY(lines.last().first().toString().startsWith(QStringLiteral("fbid: 9011  ")));
    QVERIFY(lines.last().first().toString().endsWith(QStringLiteral("  time(ms): 400")));
    // A column below the screen gives its first trace, 4, and a negative time shows as 0.
    emit view->canvas()->moved(QPointF(-3.0, -50.0));
    QVERIFY(lines.last().first().toString().startsWith(QStringLiteral("fbid: 9004  ")));
    QVERIFY(lines.last().first().toString().endsWith(QStringLiteral("  time(ms): 0")));
    // The slider's move names the first trace of the new screen at 0 ms.
    view->slider()->setValue(2);
    QVERIFY(lines.last().first().toString().startsWith(QStringLiteral("fbid: 9002  ")));
}

void TestKvEditFBViewController::statusLineWithoutRecords()
{
    // No records, only the header.
    auto view = open(screen(8), QStringLiteral("empty.cal"), 0);
    QVERIFY(view);
    QSignalSpy lines(view.get(), &KvAbstractViewController::outputInfo);
    emit view->canvas()->moved(QPointF(3.0, 120.0));
    QCOMPARE(lines.count(), 1);
    // The line is still emitted once, empty.
    QCOMPARE(lines.last().first().toString(), QString());
    // Neither a cleared view.
    auto full = open(screen(8), QStringLiteral("full.cal"));
    QVERIFY(full);
    // The clear comes before the spy, so only the move's line is counted.
    full->clear();
    QSignalSpy cleared(full.get(), &KvAbstractViewController::outputInfo);
    emit full->canvas()->moved(QPointF(3.0, 120.0));
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(cleared.last().first().toString(), QString());
}

void TestKvEditFBViewController::filePolarityBecomesTheProjects()
{
    KvFbFile file = calibrated(Traces);
    // The file header carries polarity -1.
    file.polarity = -1;
    m_fb = m_files.filePath(QStringLiteral("reversed.cal"));
    QVERIFY(file.write(m_fb));
    KvDisplayDefineNode().setDefine(screen(Traces));
    QVERIFY(!KvDisplayDefineNode().define().negative_polarity);
    QVERIFY(KvSharedMemory::instance().tryLockFile(m_fb));
    KvEditFBViewController view(m_fb, m_segy);
    // The view takes the file's polarity and writes it into the project's define.
    QVERIFY(view.displayDefine().negative_polarity);
    QVERIFY(KvDisplayDefineNode().define().negative_polarity);
}

void TestKvEditFBViewController::contextMenu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("editingOn");
    QTest::addColumn<bool>("flatten");
    QTest::addColumn<bool>("shown");

    // The menu shows only for a cal suffix, in any case, and only with editing on.
    QTest::newRow("cal") << "shot.cal" << true << true << true;
    QTest::newRow("CAL") << "shot.CAL" << true << true << true;
    QTest::newRow("fb") << "shot.fb" << true << true << false;
    QTest::newRow("fit") << "shot.fit" << true << true << false;
    QTest::newRow("cal, editing off") << "shot.cal" << false << true << false;
    // Without flatten-out the menu still shows, but "Pick all" is disabled.
    QTest::newRow("cal, flatten-out off") << "shot.cal" << true << false << true;
}

void TestKvEditFBViewController::contextMenu()
{
    QFETCH(QString, name);
    QFETCH(bool, editingOn);
    QFETCH(bool, flatten);
    QFETCH(bool, shown);
    auto view = show(open(screen(Traces), name));
    QVERIFY(view);
    view->setFitDisplayDefine(editing(editingOn, true, flatten));

    const QList<MenuEntry> entries =
        shownMenu(*view, shown ? QStringLiteral("&Delete all FBs displayed") : QString());
    if (!shown) {
        QVERIFY(entries.isEmpty());
        return;
    }
    QCOMPARE(entries.size(), 5);
    QCOMPARE(entries.at(0).text, QStringLiteral("-"));
    QCOMPARE(entries.at(1).text, QStringLiteral("&Pick all FBs displayed"));
    QCOMPARE(entries.at(1).enabled, flatten);
    QCOMPARE(entries.at(2).text, QStringLiteral("&Delete all FBs displayed"));
    QVERIFY(entries.at(2).enabled);
    QCOMPARE(entries.at(3).text, QStringLiteral("-"));
    QCOMPARE(entries.at(4).text, QStringLiteral("Delete all error FB in the file"));
    QVERIFY(entries.at(4).enabled);
    // The chosen entry deleted the screen.
    QTRY_VERIFY(view->fbParser() && view->fbParser()->hasChanged());
    view->save();
    const QString differs = checkRecords(readFile(m_fb), m_original, allBut4(Deleted));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestKvEditFBViewController::clearAsksNothing()
{
    auto view = open(screen(Traces));
    QVERIFY(view);
    press(*view, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(view->fbParser()->hasChanged());
    // The clear drops the edits, so the destruction asks nothing, leaves the file as it was and
    // gives up the lock.
    view->clear();
    view.reset();
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(readFile(m_fb), m_original);
    QVERIFY(!isLocked(m_fb));
}

// Deleted without a close, the view asks as it goes.
void TestKvEditFBViewController::deletedWithoutACloseAsks()
{
    auto view = open(screen(Traces));
    QVERIFY(view);
    press(*view, Qt::Key_D, Qt::ControlModifier);
    m_boxes->setAnswer(QMessageBox::Save);
    // The destruction asks "Before Exit" once and saves on the Save answer.
    view.reset();
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Before Exit"));
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("The file: %1 has been modified.\nDo you want to save your "
                            "changes?")
                 .arg(m_fb));
    const QString differs = checkRecords(readFile(m_fb), m_original, allBut4(Deleted));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY(!isLocked(m_fb));
}

void TestKvEditFBViewController::deleteAllErrors_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("No") << int(QMessageBox::No) << false;
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    // NoButton stands for Enter, which takes the default No checked below.
    QTest::newRow("Enter: No") << int(QMessageBox::NoButton) << false;
}

void TestKvEditFBViewController::deleteAllErrors()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    // 60 records, so twelve have status 2 (records 2, 7, ..., 57).
    constexpr int Records = 60;
    auto view = open(screen(Traces), QStringLiteral("shot.cal"), Records);
    QVERIFY(view);
    view->setFitDisplayDefine(editing(true));
    m_boxes->setAnswer(QMessageBox::StandardButton(answer));
    QVERIFY(QMetaObject::invokeMethod(view.get(), "deleteTotalFBs"));

    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request &question = m_boxes->requests().first();
    QCOMPARE(question.icon, QMessageBox::Warning);
    QCOMPARE(question.title, QStringLiteral("Delete all error FB in the file"));
    QCOMPARE(question.text, QStringLiteral("The deleted can not be restored, are you sure you "
                                           "want to continue?"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.defaultButton, QMessageBox::No);
    QCOMPARE(view->fbParser()->hasChanged(), deleted);
    view->save();
    const QString differs = checkRecords(readFile(m_fb), m_original, [deleted](int i) {
        // Only status 2 records are deleted; for example, record 7 becomes time 0 and status 3,
        // while record 8 stays.
        return deleted && i % 5 == 2 ? Deleted : Unchanged;
    });
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Abort halfway: the records rewritten so far stay rewritten and are saved, the rest keep
// status 2. The job waits at 50 % until the test pressed Abort.
void TestKvEditFBViewController::abortKeepsWhatWasDone()
{
    constexpr int Records = 1000;
    auto view = open(screen(Traces), QStringLiteral("shot.cal"), Records);
    QVERIFY(view);
    KvFBFileParser *parser = view->fbParser();
    QVERIFY(parser);
    m_boxes->setAnswer(QMessageBox::Yes);
    QSemaphore halfway;
    QSemaphore never;
    // A direct connection runs the handler where progress is emitted. At 50 % it holds the job for
    // up to 2 s, since nothing ever releases "never", so the Abort lands before more records
    // change.
    connect(parser, &KvFBFileParser::progress, parser, [&](int value) {
        if (value == 50) {
            halfway.release();
            // Long enough for the Abort below to raise the stop flag.
            never.tryAcquire(1, 2000);
        }
    }, Qt::DirectConnection);
    bool aborted = false;
    QVERIFY(KvQuillonTestSupport::onModal(
        [&] { QMetaObject::invokeMethod(view.get(), "deleteTotalFBs"); },
        [&](QWidget *modal) {
            // The job must reach 50 % before Abort is pressed.
            QVERIFY(halfway.tryAcquire(1, 30000));
            QPushButton *abort = buttonOf(modal, QStringLiteral("Abort"));
            QVERIFY(abort);
            QCOMPARE(modal->windowTitle(), QStringLiteral("Delete all error FB in the file"));
            abort->click();
            aborted = true;
        }));
    QVERIFY(aborted);
    QVERIFY(!parser->isBusy());
    view->save();
    // Record 500 brought the progress to 50 %, after its own rewrite.
    const QString differs = checkRecords(readFile(m_fb), m_original, [](int i) {
        // Record 497 is deleted and record 502 is not.
        return i <= 500 && i % 5 == 2 ? Deleted : Unchanged;
    });
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Autosave fires inside the deletion's dialog: it writes nothing and says nothing, and the
// next save writes the job's records with the edits made before.
void TestKvEditFBViewController::autosaveDuringTheDeletionWritesNothing()
{
    constexpr int Records = 100;
    auto view = open(screen(Traces), QStringLiteral("shot.cal"), Records);
    QVERIFY(view);
    KvFBFileParser *parser = view->fbParser();
    QVERIFY(parser);
    // The first screen deleted beforehand.
    press(*view, Qt::Key_D, Qt::ControlModifier);
    m_boxes->setAnswer(QMessageBox::Yes);
    QSemaphore started;
    QSemaphore goOn;
    // At 0 % the job waits for up to 30 s, keeping the parser busy while save runs.
    connect(parser, &KvFBFileParser::progress, parser, [&](int value) {
        if (value == 0) {
            started.release();
            goOn.tryAcquire(1, 30000);
        }
    }, Qt::DirectConnection);
    QByteArray duringJob;
    QVERIFY(KvQuillonTestSupport::onModal(
        [&] { QMetaObject::invokeMethod(view.get(), "deleteTotalFBs"); },
        [&](QWidget *modal) {
            QVERIFY(started.tryAcquire(1, 30000));
            QVERIFY(parser->isBusy());
            // The save during the job returns without writing or asking.
            QVERIFY(QMetaObject::invokeMethod(view.get(), "save"));
            duringJob = readFile(m_fb);
            goOn.release();
            QTRY_VERIFY(!modal->isVisible());
        }));
    QCOMPARE(duringJob, m_original);
    // Only the Yes question of the deletion was shown.
    QCOMPARE(m_boxes->requests().size(), 1);
    QVERIFY(parser->hasChanged());
    QVERIFY(QMetaObject::invokeMethod(view.get(), "save"));
    const QString differs = checkRecords(readFile(m_fb), m_original, [](int i) {
        if (i % 5 == 4)
            return Unchanged;
        // For example, record 5 (status 0, on the first screen) is deleted by Ctrl+D, record 7
        // (status 2) by the job, and record 20 stays.
        return i < Traces || i % 5 == 2 ? Deleted : Unchanged;
    });
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(m_boxes->requests().size(), 1);
}

void TestKvEditFBViewController::saveAsMovesTitleAndLock()
{
    auto view = open(screen(Traces));
    QVERIFY(view);
    QSignalSpy populated(view.get(), &KvAbstractViewController::populate);
    QSignalSpy retitled(view->delegateJob(), &KvAbstractJob::changeTaskName);
    press(*view, Qt::Key_D, Qt::ControlModifier);
    const QString target = m_files.filePath(QStringLiteral("checked.cal"));
    // A save with a path writes to that path and moves the view onto it.
    QVERIFY(QMetaObject::invokeMethod(view.get(), "save", Q_ARG(QString, target)));

    QCOMPARE(view->fbFile(), target);
    QCOMPARE(view->property("FBFile").toString(), target);
    QCOMPARE(view->description(), QStringLiteral("EditFB: ") + target);
    QCOMPARE(view->delegateJob()->taskName(), view->description());
    QCOMPARE(view->delegateJob()->usedFiles(), (QStringList{target, m_segy}));
    QCOMPARE(retitled.count(), 1);
    QVERIFY(populated.count() >= 1);
    // The old file keeps its original bytes.
    QCOMPARE(readFile(m_fb), m_original);
    const QString differs = checkRecords(readFile(target), m_original, allBut4(Deleted));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY(isLocked(target));
    QVERIFY(!isLocked(m_fb));

    // The edits are saved, so the close asks nothing.
    QVERIFY(view->close());
    view.reset();
    QVERIFY(!isLocked(target));
    QVERIFY(m_boxes->requests().isEmpty());
}

// The write fails (a file-size limit): "Before Exit" answered Save keeps the sub-window, the
// view and its edits; once the write can succeed, the close saves them.
void TestKvEditFBViewController::failedSaveKeepsTheViewOpen()
{
    auto owned = open(screen(Traces));
    QVERIFY(owned);
    // The MDI area owns the view from here, and the QPointer shows when it is deleted.
    QPointer<EditView> view(owned.release());
    press(*view, Qt::Key_D, Qt::ControlModifier);
    QMdiArea area;
    QMdiSubWindow *window = area.addSubWindow(view);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    m_boxes->setAnswer(QMessageBox::Save);
    {
        // A 16-byte limit leaves room for the header but not for one 84-byte record.
        const KvFileSizeLimit limit(16);
        QVERIFY(limit.isSet());
        // The failed save refuses the close.
        QVERIFY(!window->close());
    }
    QVERIFY(view);
    QVERIFY(window->isVisible());
    // Two boxes: the question, then a critical error.
    QCOMPARE(m_boxes->requests().size(), 2);
    QCOMPARE(m_boxes->requests().first().title, QStringLiteral("Before Exit"));
    QCOMPARE(m_boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(readFile(m_fb), m_original);
    QVERIFY(view->fbParser()->hasChanged());

    // The limit is gone with its scope; the close asks again, saves and deletes the view, and the
    // deletion is deferred, hence the wait.
    QVERIFY(window->close());
    QTRY_VERIFY(!view);
    const QString differs = checkRecords(readFile(m_fb), m_original, allBut4(Deleted));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(m_boxes->requests().size(), 3);
    QVERIFY(!isLocked(m_fb));
}

void TestKvEditFBViewController::mainWindowStaysOpenWhenTheSaveFails()
{
    auto window = std::make_unique<KvQuillon>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto owned = open(screen(Traces));
    QVERIFY(owned);
    QPointer<EditView> view(owned.release());
    // The main window takes the view in, giving it a parent.
    emit KvProjectManager::instance().aboutToAddWorkspace(view);
    QVERIFY(view->parentWidget());
    press(*view, Qt::Key_D, Qt::ControlModifier);
    const auto asked = [this](const QString &title) {
        int count = 0;
        for (const KvMessageBox::Request &request : m_boxes->requests())
            count += request.title == title ? 1 : 0;
        return count;
    };
    // The view's task counts as a running job: the window asks about it first.
    m_boxes->setAnswer(QMessageBox::Save);
    m_boxes->queueAnswers({QMessageBox::Yes});
    QAction *closeProject = window->findChild<QAction *>(QStringLiteral("action_Close_Project"));
    QVERIFY(closeProject);
    {
        const KvFileSizeLimit limit(16);
        QVERIFY(limit.isSet());
        QVERIFY(!window->close());
        // Closing the project is refused too, so the project's define stays valid.
        closeProject->trigger();
    }
    QVERIFY(window->isVisible());
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QVERIFY(KvProjectManager::instance().define().isValid());
    QVERIFY(view->fbParser()->hasChanged());
    QCOMPARE(readFile(m_fb), m_original);
    // Two tries, each asked and each failed.
    QCOMPARE(asked(QStringLiteral("Before Exit")), 4);

    // One more Yes for the running-job question; with the limit gone, the close saves and
    // succeeds.
    m_boxes->queueAnswers({QMessageBox::Yes});
    QVERIFY(window->close());
    QTRY_VERIFY(!view);
    const QString differs = checkRecords(readFile(m_fb), m_original, allBut4(Deleted));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    window.reset();
}

void TestKvEditFBViewController::removeThisWindowClosesAsTheCloseButton_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("outcome");
    // Discard closes without writing, and Save closes and writes the deletion. A failed save keeps
    // everything open and unwritten.
    QTest::newRow("discard") << int(QMessageBox::Discard) << false << true << int(Unchanged);
    QTest::newRow("save") << int(QMessageBox::Save) << false << true << int(Deleted);
    QTest::newRow("failed save") << int(QMessageBox::Save) << true << false << int(Unchanged);
}

// In the real main window the task monitor's entry runs the view's exit step first.
void TestKvEditFBViewController::removeThisWindowClosesAsTheCloseButton()
{
    QFETCH(int, answer);
    QFETCH(bool, failing);
    QFETCH(bool, closed);
    QFETCH(int, outcome);
    auto window = std::make_unique<KvQuillon>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto owned = open(screen(Traces));
    QVERIFY(owned);
    QPointer<EditView> view(owned.release());
    emit KvProjectManager::instance().aboutToAddWorkspace(view);
    QPointer<QWidget> frame = view->parentWidget();
    QVERIFY(frame);
    QPointer<KvAbstractJob> job = view->delegateJob();
    // The view's job must be listed for the monitor to find its row.
    QVERIFY(KvTaskManager::instance().taskList().contains(job.data()));
    press(*view, Qt::Key_D, Qt::ControlModifier);

    m_boxes->setAnswer(QMessageBox::StandardButton(answer));
    {
        std::unique_ptr<KvFileSizeLimit> limit;
        if (failing) {
            limit = std::make_unique<KvFileSizeLimit>(16);
            QVERIFY(limit->isSet());
        }
        removeThisWindow(job);
    }
    QVERIFY(!m_boxes->requests().isEmpty());
    QCOMPARE(m_boxes->requests().first().title, QStringLiteral("Before Exit"));
    // One question, plus the critical error when the save fails.
    QCOMPARE(m_boxes->requests().size(), failing ? 2 : 1);
    if (failing)
        QCOMPARE(m_boxes->last().icon, QMessageBox::Critical);
    if (closed) {
        // The view, its frame and its job are all deleted, and the lock is released.
        QTRY_VERIFY(!view && !frame);
        QVERIFY(!job);
        QVERIFY(!isLocked(m_fb));
    } else {
        // The wait lets deferred deletions run, so anything still here was never scheduled for
        // deletion.
        QTest::qWait(50);
        QVERIFY(view && frame && job);
        QVERIFY(frame->isVisible());
        QVERIFY(KvTaskManager::instance().taskList().contains(job.data()));
        QVERIFY(view->fbParser()->hasChanged());
    }
    const QString differs =
        checkRecords(readFile(m_fb), m_original, allBut4(Outcome(outcome)));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));

    // The surviving view is removed with Discard, which asks a third time in the failing row.
    if (view) {
        m_boxes->setAnswer(QMessageBox::Discard);
        removeThisWindow(job);
        QTRY_VERIFY(!view);
    }
    QCOMPARE(m_boxes->requests().size(), failing ? 3 : 1);
    window.reset();
}

// A view without an exit step, an edit view whose save fails and a second edit view: the
// first closes, the refusal stops the round there, and the last is not asked.
void TestKvEditFBViewController::removeAllWindowsStopsAtTheFirstViewThatStays()
{
    auto window = std::make_unique<KvQuillon>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KvProjectManager &project = KvProjectManager::instance();
    KvTestSectionView::Options options;
    options.segyFile = m_segy;
    options.traces = Traces;
    // A plain section view has no exit step and closes without asking.
    QPointer<KvTestSectionView> plain = new KvTestSectionView(options);
    emit project.aboutToAddWorkspace(plain);
    auto owned = open(screen(Traces), QStringLiteral("first.cal"));
    QVERIFY(owned);
    QPointer<EditView> first(owned.release());
    // Kept, since the next open() replaces m_fb.
    const QString firstFile = m_fb;
    emit project.aboutToAddWorkspace(first);
    press(*first, Qt::Key_D, Qt::ControlModifier);
    owned = open(screen(Traces), QStringLiteral("second.cal"));
    QVERIFY(owned);
    QPointer<EditView> second(owned.release());
    emit project.aboutToAddWorkspace(second);
    press(*second, Qt::Key_D, Qt::ControlModifier);
    QPointer<QWidget> secondFrame = second->parentWidget();

    m_boxes->setAnswer(QMessageBox::Save);
    {
        const KvFileSizeLimit limit(16);
        QVERIFY(limit.isSet());
        removeAllWindows();
    }
    QTRY_VERIFY(!plain);
    QTest::qWait(50);
    QVERIFY(first && second && secondFrame);
    QVERIFY(first->parentWidget()->isVisible() && secondFrame->isVisible());
    // The first view's question and its error; the second view was never asked.
    QCOMPARE(m_boxes->requests().size(), 2);
    QVERIFY(m_boxes->requests().first().text.contains(firstFile));
    // Both jobs stay, in their order.
    QCOMPARE(KvTaskManager::instance().taskList(),
             (QList<KvAbstractJob *>{first->delegateJob(), second->delegateJob()}));
    QVERIFY(first->fbParser()->hasChanged() && second->fbParser()->hasChanged());

    // Asked again, both save.
    removeAllWindows();
    QTRY_VERIFY(!first && !second);
    QCOMPARE(m_boxes->requests().size(), 4);
    QVERIFY(KvTaskManager::instance().taskList().isEmpty());
    for (const QString &file : {firstFile, m_fb}) {
        // Both files came from calibrated(Traces), so one original serves both.
        const QString differs = checkRecords(readFile(file), m_original, allBut4(Deleted));
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
    window.reset();
}

void TestKvEditFBViewController::holdsTheLibraryOnlyWhileEditing()
{
    KvLibraryManager &libraries = KvLibraryManager::instance();
    KvLibrary *library = libraries.library(EditingLibrary);
    QVERIFY(library);
    // The count before the view exists.
    const int held = library->loadAcquire();
    auto view = open(screen(Traces));
    QVERIFY(view);
    // One reference of the view's own while editing, given back when it ends or the view
    // goes.
    view->setFitDisplayDefine(editing(true));
    QCOMPARE(library->loadAcquire(), held + 1);
    // Changing LVL while editing adds no second reference.
    view->setFitDisplayDefine(editing(true, true));
    QCOMPARE(library->loadAcquire(), held + 1);
    view->setFitDisplayDefine(editing(false));
    QCOMPARE(library->loadAcquire(), held);
    view->setFitDisplayDefine(editing(true));
    QCOMPARE(library->loadAcquire(), held + 1);
    view.reset();
    // The manager still holds the same library after the view gave its reference back.
    QCOMPARE(libraries.library(EditingLibrary), library);
    QCOMPARE(library->loadAcquire(), held);

    // Never loaded by the view.
    libraries.removeLib(EditingLibrary);
    view = open(screen(Traces), QStringLiteral("other.cal"));
    QVERIFY(view);
    // With the library removed, turning editing on does not load it.
    view->setFitDisplayDefine(editing(true));
    QVERIFY(!libraries.library(EditingLibrary));
}

void TestKvEditFBViewController::editingTimeout()
{
    auto view = show(open(screen(Traces)));
    QVERIFY(view);
    QSignalSpy populated(view.get(), &KvAbstractViewController::populate);
    // Without editing the timeout does nothing, so populate is not emitted.
    view->slotEditableTimeout();
    QCOMPARE(populated.count(), 0);
    view->setFitDisplayDefine(editing(true));
    QCOMPARE(populated.count(), 1);
    // While editing, the timeout switches pick_editable off and repopulates.
    view->slotEditableTimeout();
    QVERIFY(!view->fitDisplayDefine().pick_editable);
    QCOMPARE(populated.count(), 2);
    // The pickers are off: a drag changes nothing.
    dragAlongTheArrivals(*view, Qt::LeftButton);
    QVERIFY(!view->fbParser()->hasChanged());
}

void TestKvEditFBViewController::badFiles_data()
{
    QTest::addColumn<QString>("segyName");
    QTest::addColumn<QString>("fbName");
    QTest::addColumn<QByteArray>("fbBytes");
    QTest::addColumn<QString>("reason");

    const QByteArray fine = calibrated(Traces).bytes();
    QTest::newRow("SEG-Y without a whole trace")
        << "short.sgy" << "shot.cal" << fine << "holds no complete trace";
    QTest::newRow("first breaks of another suffix")
        << "" << "shot.txt" << fine << "its suffix is not \"fb\", \"fit\" or \"cal\"";
    // The header and one record short by a byte.
    QTest::newRow("first breaks without a whole record")
        << "" << "short.cal" << fine.left(16 + 83) << "holds no complete record";
}

void TestKvEditFBViewController::badFiles()
{
    QFETCH(QString, segyName);
    QFETCH(QString, fbName);
    QFETCH(QByteArray, fbBytes);
    QFETCH(QString, reason);
    QString segy = m_segy;
    if (!segyName.isEmpty()) {
        segy = m_files.filePath(segyName);
        // Cut from the working SEG-Y.
        QVERIFY(writeFile(segy, readFile(m_segy).left(3600 + 240 + 100)));
    }
    const QString fb = m_files.filePath(fbName);
    QVERIFY(writeFile(fb, fbBytes));
    QVERIFY(KvSharedMemory::instance().tryLockFile(fb));
    KvEditFBViewController view(fb, segy);
    // The construction shows exactly one warning.
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Warning"));
    QVERIFY2(m_boxes->last().text.contains(reason), qPrintable(m_boxes->last().text));
    // The warning names the SEG-Y file when that file is at fault, else the first-break file.
    QVERIFY2(m_boxes->last().text.contains(segyName.isEmpty() ? fb : segy),
             qPrintable(m_boxes->last().text));
    // The view is there all the same; over first breaks it cannot edit, saving or deleting
    // changes nothing.
    QCOMPARE(view.description(), QStringLiteral("EditFB: ") + fb);
    if (segyName.isEmpty()) {
        // Over first breaks that cannot be edited, saves and Ctrl+D leave the bytes as written and
        // show no further box.
        view.save();
        press(view, Qt::Key_D, Qt::ControlModifier);
        view.save();
        QCOMPARE(readFile(fb), fbBytes);
    }
    QCOMPARE(m_boxes->requests().size(), 1);
}

void TestKvEditFBViewController::firstBreaksOfEveryStatusPicture()
{
    KvShotGather gather;
    gather.traces = 40;
    gather.samples = 700;
    gather.fieldLike = true;
    const QString segy = m_files.filePath(QStringLiteral("field.sgy"));
    QVERIFY(gather.segy().write(segy));
    KvFbFile file = gather.firstBreaks();
    for (int i = 0; i < file.records.size(); ++i) {
        // Statuses 0 to 4 in turn, so every status appears in the picture.
        file.records[i].status = i % 5;
        // Statuses 2 and 3 as an audit leaves them: wrong times, or none.
        if (i % 5 == 2)
            file.records[i].fb_time += 25.0f;
        if (i % 5 == 3)
            file.records[i].fb_time = 0.0f;
    }
    const QString fb = m_files.filePath(QStringLiteral("statuses.cal"));
    QVERIFY(file.write(fb));
    KvDisplayDefine display = screen(gather.traces);
    // The end time matches the gather's 700 samples.
    display.end_time = 700;
    display.amplitude_gain = 1.5f;
    KvDisplayDefineNode().setDefine(display);
    QVERIFY(KvSharedMemory::instance().tryLockFile(fb));
    KvEditFBViewController view(fb, segy);
    view.resize(1400, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.canvas()->replot();
    const QImage image = view.grab().toImage();
    QVERIFY(!image.isNull());
    const QString path =
        KvQuillonTestSupport::artifact(QStringLiteral("KvEditFBViewController_statuses.png"));
    QVERIFY(image.save(path));
    QVERIFY(QFileInfo(path).size() > 0);
}

KV_TEST_MAIN(TestKvEditFBViewController)
#include "TestKvEditFBViewController.moc"
