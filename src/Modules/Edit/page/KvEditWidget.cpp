#include "KvEditWidget.h"
#include "ui_KvEditWidget.h"

#include "KvAbstractViewController.h"
#include "KvBaseUtil.h"
#include "KvEditFBViewController.h"
#include "KvEditFitFBDlg.h"
#include "KvEditGadget.h"
#include "KvFileDialog.h"
#include "KvFitDisplayDefineNode.h"
#include "KvGeneralFactory.h"
#include "KvGeneralPlugin.h"
#include "KvLibraryManager.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"

#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

const int MergeOffsetKey = 50;
// Ten minutes without editing activity give the editing library back.
const int EditingIntervalMs = 600000;
const char EditingLibrary[] = "OryxEdit";

} // namespace

class KvEditWidgetPrivate
{
public:
    explicit KvEditWidgetPrivate(KvEditWidget *owner);

    void setUp();
    void editFirstBreaks();
    void saveAs();
    //! Whether the user lets the save replace the existing \a fileName.
    bool replaceAllowed(const QString &fileName) const;
    //! Asks the current view to save into \a fileName (its own file when empty).
    void save(const QString &fileName);
    void setViewActionsEnabled(bool enabled);

    KvEditWidget *owner;
    Ui_KvEditWidget form;
    QPointer<KvEditGadget> gadget;
    // Guarded: the main window deletes views at any time, and the page hears of it only at
    // the next announcement.
    QPointer<KvAbstractViewController> currentView;
    int interval = 0;
    QTimer timer;
};

KvEditWidgetPrivate::KvEditWidgetPrivate(KvEditWidget *owner)
    : owner(owner)
{
    form.setupUi(owner);
    form.actionMergeOffset->setData(MergeOffsetKey);
    form.actionFBScatterView->setVisible(false);
    form.actionFirstBreak_Browser->setVisible(false);
}

void KvEditWidgetPrivate::setUp()
{
    gadget = new KvEditGadget(nullptr);
    setViewActionsEnabled(false);
    gadget->setActions({form.actionSave, form.actionEditFB, form.actionSaveAs,
                        form.actionEditable});
    gadget->setEditableAction(form.actionEditable);
    form.actionEditable->setMenu(gadget->menu());
    interval = EditingIntervalMs;
    timer.setInterval(interval);
    QObject::connect(&timer, &QTimer::timeout, owner, &KvEditWidget::slotActiveTimeout);
    QObject::connect(gadget.data(), &KvEditGadget::editableActive, owner,
                     &KvEditWidget::slotActiveChanged);
    QObject::connect(gadget.data(), &KvEditGadget::editableInactive, owner,
                     &KvEditWidget::slotActiveChanged);
}

void KvEditWidgetPrivate::setViewActionsEnabled(bool enabled)
{
    form.actionSave->setEnabled(enabled);
    form.actionSaveAs->setEnabled(enabled);
    form.actionEditable->setEnabled(enabled);
}

void KvEditWidgetPrivate::editFirstBreaks()
{
    if (!KvProjectManager::instance().define().isValid())
        return;
    // The dialog locks the first-break file on OK; the view takes the lock over.
    KvEditFitFBDlg dialog;
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto *view = new KvEditFBViewController(dialog.firstBreakFile(), dialog.segyFile());
    QObject::connect(view, &KvEditFBViewController::editableActive, owner,
                     &KvEditWidget::slotActiveChanged);
    QObject::connect(owner, &KvEditWidget::editableTimeout, view,
                     &KvEditFBViewController::slotEditableTimeout);
    emit owner->aboutToAddWorkspace(view);
}

void KvEditWidgetPrivate::save(const QString &fileName)
{
    QMetaObject::invokeMethod(currentView.data(), "save", Qt::AutoConnection,
                              Q_ARG(QString, fileName));
}

bool KvEditWidgetPrivate::replaceAllowed(const QString &fileName) const
{
    return KvMessageBox::question(KvBaseUtil::topWidget(), KvEditWidget::tr("Save File As"),
                                  KvEditWidget::tr("%1 already exists.\nDo you want to replace "
                                                   "it?")
                                      .arg(QFileInfo(fileName).fileName()),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void KvEditWidgetPrivate::saveAs()
{
    if (!currentView)
        return;
    QString start = KvProjectManager::instance().define().data_path;
    if (KvBaseUtil::hasProperty(currentView, QStringLiteral("FBFile")))
        start = currentView->property("FBFile").toString();
    QString fileName = KvFileDialog::getSaveFileName(
        KvBaseUtil::topWidget(), KvEditWidget::tr("Save File As"), start,
        QStringLiteral("FB files (*.cal)"));
    if (fileName.isEmpty())
        return;
    // The file dialog here does not add the filter's suffix, and a first-break file without
    // one could not be opened for editing again. Its overwrite question asked about the name
    // as typed: the name with the suffix is asked about here.
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QStringLiteral(".cal");
        if (QFileInfo::exists(fileName) && !replaceAllowed(fileName))
            return;
    }
    KvBaseUtil::setProjectValue(QStringLiteral("FitFBFile"), fileName);
    save(fileName);
}

KvEditWidget::KvEditWidget()
    : d(new KvEditWidgetPrivate(this))
{
    d->setUp();
    connect(&KvProjectManager::instance(), &KvProjectManager::activeWorkspace, this,
            &KvEditWidget::slotActiveWorkspace);
    connect(this, &KvEditWidget::aboutToAddWorkspace, &KvProjectManager::instance(),
            &KvProjectManager::aboutToAddWorkspace);
}

KvEditWidget::~KvEditWidget() = default;

QMenu *KvEditWidget::menu() const
{
    return d->form.menuEdit;
}

QList<QAction *> KvEditWidget::pluginActions() const
{
    QList<QAction *> actions;
    for (const KvGeneralPlugin *plugin : KvGeneralFactory::editInstance().plugins())
        actions.append(plugin->createAction());
    return actions;
}

KvEditGadget *KvEditWidget::gadget() const
{
    return d->gadget;
}

void KvEditWidget::detachGadget()
{
    d->gadget = nullptr;
}

KvAbstractViewController *KvEditWidget::currentView() const
{
    return d->currentView;
}

const QTimer &KvEditWidget::editingTimer() const
{
    return d->timer;
}

void KvEditWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        d->form.retranslateUi(this);
    QWidget::changeEvent(event);
}

void KvEditWidget::slotProjectChanged(const KvProjectDefine &define)
{
    const bool valid = define.isValid();
    d->form.menuEdit->setEnabled(valid);
    for (QAction *action : {d->form.actionEditFB, d->form.actionFirstBreak_Browser,
                            d->form.actionMergeOffset, d->form.actionBatch_MergeOffsdet})
        action->setEnabled(valid);
    // The base sets the whole menu, the two save actions included: the last announcement
    // decides them, whether of a project or of a workspace.
    KvModuleWidget::slotProjectChanged(define);
}

void KvEditWidget::on_actionEditFB_triggered(bool)
{
    d->editFirstBreaks();
}

void KvEditWidget::on_actionSave_triggered(bool)
{
    if (d->currentView)
        d->save(QString());
}

void KvEditWidget::on_actionSaveAs_triggered(bool)
{
    d->saveAs();
}

void KvEditWidget::slotActiveTimeout()
{
    d->timer.stop();
    KvLibraryManager::instance().removeLib(QLatin1String(EditingLibrary));
    KvFitDisplayDefine define;
    // Defaults that stood in for a failed read would be stored over the project's record.
    if (KvFitDisplayDefineNode().readDefine(define)) {
        define.pick_editable = false;
        KvFitDisplayDefineNode().setDefine(define);
    } else {
        KvBaseUtil::outputInfo(KvFitDisplayDefineNode::readFailure(), nullptr);
    }
    emit editableTimeout();
}

void KvEditWidget::slotActiveChanged()
{
    if (KvLibraryManager::instance().library(QLatin1String(EditingLibrary)))
        d->timer.start();
    else
        d->timer.stop();
}

void KvEditWidget::slotActiveWorkspace(KvAbstractViewController *view)
{
    d->currentView = view && view->editable() ? view : nullptr;
    d->setViewActionsEnabled(d->currentView);
    if (d->gadget)
        d->gadget->setViewController(view);
}
