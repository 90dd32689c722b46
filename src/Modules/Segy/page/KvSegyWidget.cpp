/*
 * The SEG-Y module page wires its menu actions. The define dialogs run modally. View SEGY picks a
 * file, locks it, makes sure the index matches the file, and emits a new section view, which the
 * project manager relays to the main window. The lock taken in viewSegy is either released on a
 * failure path or handed over to the view with the signal.
 */
#include "KvSegyWidget.h"
#include "ui_KvSegyWidget.h"

#include "KvAbstractViewController.h"
#include "KvBaseUtil.h"
#include "KvDisplayDefineDlg.h"
#include "KvFileDialog.h"
#include "KvGeneralFactory.h"
#include "KvGeneralPlugin.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "KvSegyIndexRecord.h"
#include "KvSegyParser.h"
#include "KvSharedMemory.h"
#include "KvTraceHeaderDefineDlg.h"
#include "KvViewSegyViewController.h"

#include <QEvent>
#include <QFileInfo>

namespace {

// These keys are carried as the two actions' data.
const int ViewSegyKey = 10;
const int DisplaySettingKey = 20;

} // namespace

class KvSegyWidgetPrivate
{
public:
    explicit KvSegyWidgetPrivate(KvSegyWidget *owner)
        : owner(owner)
    {
    }

    void viewSegy();
    //! Tells the user, in the console and a message box, of bytes after the last whole trace.
    void tellPartialTrace(const QString &segyFile) const;
    //! A view needs the whole index of the file as it is now: one record for every trace.
    static bool isIndexValid(const QString &segyFile, const QString &indexFile);
    //! The section view of a locked SEG-Y file and its index; the view takes the lock over.
    static KvAbstractViewController *createSegyView(const QString &segyFile,
                                                    const QString &indexFile);

    KvSegyWidget *owner;
    Ui_KvSegyWidget form;
};

void KvSegyWidgetPrivate::viewSegy()
{
    const KvProjectDefine &project = KvProjectManager::instance().define();
    if (!project.isValid())
        return;
    const QString file = KvFileDialog::getOpenFileName(
        KvBaseUtil::topWidget(), KvSegyWidget::tr("Open File"), project.data_path,
        KvSegyWidget::tr("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    if (file.isEmpty())
        return;
    // A failed lock means the file is already open, and nothing else is done.
    KvSharedMemory &locks = KvSharedMemory::instance();
    if (!locks.tryLockFile(file)) {
        KvMessageBox::warning(owner, QObject::tr("Warning"),
                              QObject::tr("The SEGY file has been opened!"), QMessageBox::Ok,
                              QMessageBox::Ok);
        return;
    }
    // An invalid index is generated and then checked again. The lock is released when generation
    // fails or the result still does not match the file.
    const QString indexFile = file + QStringLiteral(".index");
    // A stale or partial index is built again, after the overwrite question.
    if (!isIndexValid(file, indexFile)
        && (!KvBaseUtil::generateSegyIndex(file, indexFile, KvBaseUtil::topWidget())
            || !isIndexValid(file, indexFile))) {
        locks.releaseFile(file);
        return;
    }
    // The partial-trace notice comes only once the index is good, before the view appears.
    tellPartialTrace(file);
    // The lock is not released here; the view releases it when it is destroyed.
    emit owner->aboutToAddWorkspace(createSegyView(file, indexFile));
}

void KvSegyWidgetPrivate::tellPartialTrace(const QString &segyFile) const
{
    // A separate parser is built just to read this notice.
    const QString notice = KvSegyParser(segyFile).partialTraceNotice();
    if (notice.isEmpty())
        return;
    KvBaseUtil::outputInfo(notice, nullptr);
    KvMessageBox::information(owner, QObject::tr("information"), notice);
}

bool KvSegyWidgetPrivate::isIndexValid(const QString &segyFile, const QString &indexFile)
{
    const QFileInfo index(indexFile);
    if (!index.isFile())
        return false;
    // With 1000 traces, the index must be exactly 1000 × RecordBytes. Zero traces is invalid, even
    // though an empty index would equal 0 × RecordBytes.
    const qint64 traces = KvSegyParser(segyFile).totalTraces();
    return traces > 0 && index.size() == traces * KvSegyIndexRecord::RecordBytes;
}

KvAbstractViewController *KvSegyWidgetPrivate::createSegyView(const QString &segyFile,
                                                              const QString &indexFile)
{
    return new KvViewSegyViewController(segyFile, indexFile);
}

KvSegyWidget::KvSegyWidget()
    : d(new KvSegyWidgetPrivate(this))
{
    d->form.setupUi(this);
    d->form.actionView_SEGY->setData(ViewSegyKey);
    d->form.actionDisplay_Parameters->setData(DisplaySettingKey);
    // These two actions are kept in the menu but hidden.
    d->form.actionFile_Information->setVisible(false);
    d->form.actionBrowse_SEGY_Header->setVisible(false);
    // Views reach the main window only through the project manager, via this connection.
    connect(this, &KvSegyWidget::aboutToAddWorkspace, &KvProjectManager::instance(),
            &KvProjectManager::aboutToAddWorkspace);
}

KvSegyWidget::~KvSegyWidget() = default;

QMenu *KvSegyWidget::menu() const
{
    return d->form.menuSEGY;
}

QList<QAction *> KvSegyWidget::pluginActions() const
{
    QList<QAction *> actions;
    // Each call creates fresh actions, one per plugin.
    for (const KvGeneralPlugin *plugin : KvGeneralFactory::segyInstance().plugins())
        actions.append(plugin->createAction());
    return actions;
}

void KvSegyWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        d->form.retranslateUi(this);
    QWidget::changeEvent(event);
}

void KvSegyWidget::on_actionDefine_Trace_Header_triggered(bool)
{
    // The dialog is stack-local and runs modally.
    KvTraceHeaderDefineDlg dialog;
    dialog.exec();
}

void KvSegyWidget::on_actionDisplay_Parameters_triggered(bool)
{
    KvDisplayDefineDlg dialog;
    dialog.exec();
}

void KvSegyWidget::on_actionView_SEGY_triggered(bool)
{
    d->viewSegy();
}
