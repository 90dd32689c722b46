/*
 * Controls a section view that shows a SEG-Y file's traces with the picks of a first-break file
 * and lets the user edit them. The private class is itself the view's section scene. Its
 * constructor records both file names, buildScene adds one scene controller row, and its
 * destructor settles unsaved edits and gives the file lock back. Nearly every public method
 * forwards to that scene controller through d->scene(), which may be null, so each checks it
 * first. Canvas polygons, keys and menu actions all end in KvSceneController::picking with a type
 * code.
 */
#include "KvEditFBViewController.h"

#include "KvAbstractJob.h"
#include "KvBaseUtil.h"
#include "KvCanvas.h"
#include "KvFBFileParser.h"
#include "KvLibraryManager.h"
#include "KvMessageBox.h"
#include "KvSceneController.h"
#include "KvSceneModel.h"
#include "KvSectionScene.h"
#include "KvSegyParser.h"
#include "KvSharedMemory.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>

#include <qwt_scale_map.h>

namespace {

// followEditingLibrary takes a reference only when the library manager already resolves this name
// to a library.
const QString EditingLibrary = QStringLiteral("OryxEdit");

// Type codes handed to KvSceneController::picking, each sent along a screen-wide line:
// pickAllFBsDisplayed sends PickType and deleteAllFBsDisplayed sends DeleteAllType.
constexpr int PickType = 0;
constexpr int DeleteAllType = 3;

// A two-vertex open polygon; the actions below use it as a horizontal segment across the screen's
// columns.
QPolygonF line(double x1, double y1, double x2, double y2)
{
    return QPolygonF(QVector<QPointF>{QPointF(x1, y1), QPointF(x2, y2)});
}

} // namespace

//! The scene of the view. Destroying it asks about unsaved edits, gives the first-break
//! file's lock back, then deletes the scene.
class KvEditFBViewController::KvEditFBViewControllerPrivate : public KvSectionScene
{
public:
    KvEditFBViewControllerPrivate(KvEditFBViewController *owner, const QString &fbFile,
                                  const QString &segyFile)
        : KvSectionScene(owner)
        , owner(owner)
        , fbFile(fbFile)
        , segyFile(segyFile)
    {
    }

    // The lock is released only after doAtExit, so any save it makes happens while the file is
    // still held; releaseFile runs even without a scene.
    ~KvEditFBViewControllerPrivate() override
    {
        // A window that closed asked already; a view deleted without a close asks here,
        // where a failed save can only be reported.
        if (KvSceneController *scene = this->scene())
            scene->doAtExit(owner);
        KvSharedMemory::instance().releaseFile(fbFile);
    }

    // Null both without a scene and when the scene's auxiliary parser is not a KvFBFileParser,
    // since qobject_cast then yields null.
    KvFBFileParser *fbParser() const
    {
        KvSceneController *scene = this->scene();
        return scene ? qobject_cast<KvFBFileParser *>(scene->auxiliaryFileParser()) : nullptr;
    }

    void buildScene();
    //! What cannot be shown or edited, for the warning after construction; empty when all is
    //! well.
    QStringList problems() const;
    //! The first-break record in screen column \a column; empty when no record is shown
    //! there or it cannot be read.
    QString cursorText(int column, int time) const override;
    //! Hands one reference of the editing library to the view while editing is on and the
    //! library is loaded by others; never loads it.
    void followEditingLibrary(bool editing);
    void tellTheJob();

    KvEditFBViewController *owner;
    QString fbFile;
    QString segyFile;
};

// The display settings are copied and adjusted before appendRow and showScene, so the first
// drawing already uses the file's polarity. The same copy is stored on the owner last, after
// prepare.
void KvEditFBViewController::KvEditFBViewControllerPrivate::buildScene()
{
    KvCanvas *canvas = owner->canvas();
    connect(canvas, &KvCanvas::selected, owner, &KvEditFBViewController::slotSelected);
    auto *scene = new KvSceneController(new KvSceneModel(segyFile, fbFile),
                                        QObject::tr("Edit Pick FirstBreak"));
    // The file's own polarity decides how its traces are shown and its picks snapped.
    KvDisplayDefine display = owner->displayDefine();
    const auto *parser = qobject_cast<KvFBFileParser *>(scene->auxiliaryFileParser());
    // Only a parser reporting exactly -1 turns on negative polarity; a missing parser or any other
    // value leaves it off.
    display.negative_polarity = parser && parser->polarity() == -1;
    scene->setDisplayDefine(display);
    scene->setFitDisplayDefine(owner->fitDisplayDefine());
    appendRow(scene);
    showScene();
    connect(scene, &KvSceneController::changeAuxiliaryFile, owner,
            &KvEditFBViewController::slotAuxiliaryFileChanged);
    owner->prepare();
    // Stores the file's polarity for the project when it differs from the stored one.
    owner->setDisplayDefine(display);
}

// Each check adds its own line, so both files can be reported at once. For example, a SEG-Y file
// without traces and a first-break file with another suffix give two lines joined by a newline; a
// missing scene counts as no traces.
QStringList KvEditFBViewController::KvEditFBViewControllerPrivate::problems() const
{
    QStringList found;
    const QString segy = QDir::toNativeSeparators(segyFile);
    const QString fb = QDir::toNativeSeparators(fbFile);
    KvSceneController *scene = this->scene();
    if (!scene || scene->parser()->totalTraces() <= 0)
        found << QObject::tr("The SEG-Y file: %1 holds no complete trace.").arg(segy);
    const KvFBFileParser *parser = fbParser();
    if (!parser) {
        found << QObject::tr("The file: %1 is no first-break file: its suffix is not \"fb\", "
                             "\"fit\" or \"cal\".")
                     .arg(fb);
    } else if (parser->totalFirstBreak() <= 0) {
        found << QObject::tr("The first-break file: %1 holds no complete record.").arg(fb);
    }
    return found;
}

// Screen columns count from 1, so column 1 asks fbIdxAt for index 0. An index of -1, a missing
// parser or a record that getFirstBreakInfo cannot read all give an empty string.
QString KvEditFBViewController::KvEditFBViewControllerPrivate::cursorText(int column,
                                                                         int time) const
{
    KvSceneController *scene = this->scene();
    if (!scene)
        return QString();
    const int index = scene->fbIdxAt(column - 1);
    const KvFBFileParser *parser = fbParser();
    KvFBDefine record;
    if (index == -1 || !parser || !parser->getFirstBreakInfo(index, record))
        return QString();
    return statusText(QObject::tr("fbid: "), record.fbid, record.trace_id, time);
}

// Release happens whenever editing turns off, even if nothing was taken; taking happens only when
// the manager returns a library for the name.
void KvEditFBViewController::KvEditFBViewControllerPrivate::followEditingLibrary(bool editing)
{
    if (!editing)
        owner->releaseEditingLibrary();
    else if (KvLibraryManager::instance().library(EditingLibrary))
        owner->takeEditingLibrary();
}

// Does nothing without a delegate job. It runs again after the auxiliary file changes, so the
// job's task name and used files follow the new first-break file.
void KvEditFBViewController::KvEditFBViewControllerPrivate::tellTheJob()
{
    if (KvAbstractJob *job = owner->delegateJob()) {
        job->setTaskName(owner->description());
        job->setUsedFiles(QStringList{fbFile, segyFile});
    }
}

// problems() runs after buildScene, so it inspects the scene and parser just created; every
// problem goes into a single message box.
KvEditFBViewController::KvEditFBViewController(const QString &fb, const QString &segy)
    : d(new KvEditFBViewControllerPrivate(this, fb, segy))
{
    d->buildScene();
    d->tellTheJob();
    // The view opens all the same: the edit page hands it to the main window unchecked.
    const QStringList problems = d->problems();
    if (!problems.isEmpty()) {
        KvMessageBox::warning(KvBaseUtil::topWidget(), QObject::tr("Warning"),
                              problems.join(QStringLiteral("\n")));
    }
}

KvEditFBViewController::~KvEditFBViewController() = default;

QString KvEditFBViewController::fbFile() const
{
    return d->fbFile;
}

QString KvEditFBViewController::segyFile() const
{
    return d->segyFile;
}

bool KvEditFBViewController::fbVisible() const
{
    KvSceneController *scene = d->scene();
    return scene ? scene->fbVisible() : true;
}

void KvEditFBViewController::setFBVisible(bool visible)
{
    KvSceneController *scene = d->scene();
    if (!scene)
        return;
    scene->setFBVisible(visible);
    canvas()->replot();
}

KvSegyParser *KvEditFBViewController::segyParser() const
{
    KvSceneController *scene = d->scene();
    return scene ? scene->parser() : nullptr;
}

void KvEditFBViewController::save(const QString &filename)
{
    KvSceneController *scene = d->scene();
    if (!scene)
        return;
    // A timer's save while a worker rewrites the copy: its records stay marked for later.
    if (const KvFBFileParser *parser = d->fbParser(); parser && parser->isBusy())
        return;
    scene->saveAuxiliaryFile(filename);
}

// For example "EditFB: line1.fb" for fbFile "line1.fb" in an untranslated interface; tellTheJob
// uses it as the task name.
QString KvEditFBViewController::description() const
{
    return tr("EditFB") + QStringLiteral(": ") + d->fbFile;
}

// With Ctrl held, 4 toggles the picks' visibility and D deletes every pick on screen. T picks
// every displayed trace only when both lvl_delay_time and flatten_out are set, the same condition
// that enables the context menu's pick item. The base handler runs afterwards for every key,
// handled or not.
void KvEditFBViewController::handleKeyEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const KvFitDisplayDefine &fit = fitDisplayDefine();
        switch (event->key()) {
        case Qt::Key_4:
            setFBVisible(!fbVisible());
            break;
        case Qt::Key_D:
            deleteAllFBsDisplayed();
            break;
        case Qt::Key_T:
            if (fit.lvl_delay_time && fit.flatten_out)
                pickAllFBsDisplayed();
            break;
        default:
            break;
        }
    }
    KvSectionViewController::handleKeyEvent(event);
}

bool KvEditFBViewController::saveable() const
{
    return true;
}

bool KvEditFBViewController::editable() const
{
    return true;
}

void KvEditFBViewController::clear()
{
    d->removeRows(0, d->rowCount());
    KvSectionViewController::clear();
}

// Turns editing off once; when it is already off, setFitDisplayDefine is not called again.
void KvEditFBViewController::slotEditableTimeout()
{
    KvFitDisplayDefine fit = fitDisplayDefine();
    if (!fit.pick_editable)
        return;
    fit.pick_editable = false;
    setFitDisplayDefine(fit);
}

void KvEditFBViewController::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        d->refreshTranslation();
    KvSectionViewController::changeEvent(event);
}

// Without a scene the close goes straight to the base class.
void KvEditFBViewController::closeEvent(QCloseEvent *event)
{
    KvSceneController *scene = d->scene();
    if (scene && !scene->doAtExit(this)) {
        // The chosen save failed: the view stays open with its edits.
        event->ignore();
        return;
    }
    KvSectionViewController::closeEvent(event);
}

KvAuxiliaryFileParser *KvEditFBViewController::auxiliaryFileParser() const
{
    return d->auxiliaryFileParser();
}

int KvEditFBViewController::startIdx() const
{
    return d->startIdx();
}

int KvEditFBViewController::indexCount() const
{
    return d->indexCount();
}

void KvEditFBViewController::displayDefineChanged()
{
    d->setDisplayDefine(displayDefine());
    KvSectionViewController::displayDefineChanged();
}

// First the scene gets the new fit settings and the editing library follows pick_editable. Next
// the canvas takes the pick style and turns picking on or off. Only then do the base class and
// populate() see the change.
void KvEditFBViewController::fitDisplayDefineChanged()
{
    const KvFitDisplayDefine &fit = fitDisplayDefine();
    if (KvSceneController *scene = d->scene())
        scene->setFitDisplayDefine(fit);
    d->followEditingLibrary(fit.pick_editable);
    canvas()->setPickStyle(fit.pick_style);
    canvas()->enablePicking(fit.pick_editable);
    KvSectionViewController::fitDisplayDefineChanged();
    emit populate();
}

void KvEditFBViewController::traceHeaderDefineChanged()
{
    d->setTraceHeaderDefine(traceHeaderDefine());
    KvSectionViewController::traceHeaderDefineChanged();
}

void KvEditFBViewController::slotMoved(const QPointF &pos)
{
    KvSectionViewController::slotMoved(pos);
    emit outputInfo(d->cursorTextAt(pos));
}

// The status text for the first screen column at time 0 is sent only when setStartIdx reports a
// change.
void KvEditFBViewController::on_traceSlider_valueChanged(int value)
{
    if (d->setStartIdx(value))
        emit outputInfo(d->cursorText(1, 0));
}

// The menu appears only while editing is enabled and for a file whose suffix is cal in any letter
// case, such as "LINE.CAL"; a .fb file gets no menu. The pick item stays disabled unless both
// lvl_delay_time and flatten_out are set.
void KvEditFBViewController::slotCanvasContextMenuEvent(const QPoint &pos)
{
    const KvFitDisplayDefine &fit = fitDisplayDefine();
    if (!fit.pick_editable)
        return;
    if (QFileInfo(d->fbFile).suffix().compare(QLatin1String("cal"), Qt::CaseInsensitive) != 0)
        return;
    QMenu menu;
    menu.addSeparator();
    QAction *pickAll = menu.addAction(QObject::tr("&Pick all FBs displayed"), this,
                                      &KvEditFBViewController::pickAllFBsDisplayed);
    menu.addAction(QObject::tr("&Delete all FBs displayed"), this,
                   &KvEditFBViewController::deleteAllFBsDisplayed);
    menu.addSeparator();
    menu.addAction(QObject::tr("Delete all error FB in the file"), this,
                   &KvEditFBViewController::deleteTotalFBs);
    pickAll->setEnabled(fit.lvl_delay_time && fit.flatten_out);
    menu.exec(pos);
}

void KvEditFBViewController::slotAuxiliaryFileChanged(const QString &fileName)
{
    d->fbFile = fileName;
    d->tellTheJob();
    emit populate();
}

// The polygon comes in canvas pixels. The xTop map turns x into trace columns and the yLeft map
// turns y into times, the coordinates picking works in. editableActive is emitted before the scene
// applies the edit.
void KvEditFBViewController::slotSelected(const QPolygon &polygon, int type)
{
    const QwtScaleMap columns = canvas()->canvasMap(QwtPlot::xTop);
    const QwtScaleMap times = canvas()->canvasMap(QwtPlot::yLeft);
    QPolygonF plotted;
    plotted.reserve(polygon.size());
    for (const QPoint &point : polygon)
        plotted << QPointF(columns.invTransform(point.x()), times.invTransform(point.y()));
    KvSceneController *scene = d->scene();
    if (!scene)
        return;
    emit editableActive();
    scene->picking(plotted, type);
}

// A horizontal line at the aligning time across the screen: with 48 traces per screen and an
// aligning time of 200, it runs from (0, 200) to (48, 200).
void KvEditFBViewController::pickAllFBsDisplayed()
{
    if (KvSceneController *scene = d->scene()) {
        const KvDisplayDefine &display = displayDefine();
        scene->picking(line(0, display.aligning_time, display.trace_number_per_screen,
                            display.aligning_time),
                       PickType);
    }
}

// The same shape at time 0, from column 0 to the screen's trace count.
void KvEditFBViewController::deleteAllFBsDisplayed()
{
    if (KvSceneController *scene = d->scene())
        scene->picking(line(0, 0, displayDefine().trace_number_per_screen, 0), DeleteAllType);
}

// Asks first, with No as the default button. The parser's progress drives a dialog ranging from 0
// to 100, and cancelling the dialog stops the parser's synchronous jobs. When the parser refuses
// to start, the method returns before the dialog is shown.
void KvEditFBViewController::deleteTotalFBs()
{
    const QString title = tr("Delete all error FB in the file");
    const QMessageBox::StandardButton answer = KvMessageBox::warning(
        KvBaseUtil::topWidget(), title,
        tr("The deleted can not be restored, are you sure you want to continue?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    KvSceneController *scene = d->scene();
    KvFBFileParser *parser = d->fbParser();
    if (!scene || !parser)
        return;

    QProgressDialog dialog(tr("Deleting error FB, please waiting") + QStringLiteral("..."),
                           tr("Abort"), 0, 100, KvBaseUtil::topWidget());
    dialog.setWindowTitle(title);
    dialog.setMinimumWidth(300);
    dialog.setMinimumHeight(80);
    connect(parser, &KvFBFileParser::progress, &dialog, &QProgressDialog::setValue);
    connect(&dialog, &QProgressDialog::canceled, parser, &KvFBFileParser::stopSyncJobs);
    // Refused while another worker holds the working copy: no progress would ever come.
    if (!parser->deleteTotalErrorFBs())
        return;
    // The dialog's event loop may see the view closed, or its parser dropped by the close.
    const QPointer<KvEditFBViewController> self(this);
    const QPointer<KvFBFileParser> job(parser);
    // Blocks in the dialog's own event loop until it finishes or is cancelled.
    dialog.exec();
    if (!self || !job)
        return;
    // Closed some other way (Escape) while the job still ran: it stops where it is.
    job->stopSyncJobs();
    // The scene is fetched anew rather than reused from before the dialog, since the event loop
    // may have removed it.
    if (KvSceneController *shown = d->scene())
        shown->slotDeleteTotalErrorFBs();
}
