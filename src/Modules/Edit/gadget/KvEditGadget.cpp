#include "KvEditGadget.h"
#include "ui_KvEditGadget.h"

#include "KvAbstractViewController.h"
#include "KvBaseUtil.h"
#include "KvEditFBViewController.h"
#include "KvFitDisplayDefineNode.h"
#include "KvLibrary.h"
#include "KvLibraryManager.h"
#include "KvSegyParser.h"
#include "KvViewProperties.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QShortcutEvent>
#include <QToolButton>

namespace {

const char EditingLibrary[] = "OryxEdit";
const char FitDisplayProperty[] = "FitDisplayDefine";
const int ButtonIcon = 24;
const int ButtonSize = 32;

QKeySequence fittingTimeKey()
{
    return QKeySequence(QStringLiteral("Ctrl+3"));
}

//! A view that shows edit views side by side and has one among them.
bool comparesEditViews(const KvAbstractViewController *view)
{
    return view && view->inherits("KvMultiPlaneViewController")
           && view->property("CompareType").toInt() == 2;
}

//! Twice the sample interval in whole milliseconds; 1 for data sampled faster than that.
int sensitivityStep(int sampleRateUs)
{
    const int milliseconds = sampleRateUs / 1000;
    return milliseconds > 0 ? 2 * milliseconds : 1;
}

} // namespace

class KvEditGadgetPrivate
{
public:
    explicit KvEditGadgetPrivate(KvEditGadget *owner);

    void createPickStyles();
    //! Shows \a define; \a read false marks a record from a failed read, which the controls
    //! then never store.
    void fillControls(const KvFitDisplayDefine &define, bool read);
    //! The stored define into \a define for a change of it; false, with the user told in
    //! the console, when it cannot be read.
    static bool readForChange(KvFitDisplayDefine &define);
    void checkPickStyle(int style);
    //! The first checked style; -1 when none is.
    int checkedPickStyle() const;
    void storeDefine();
    //! Whether the view's first-break file is a ".fit" file, for an editable view.
    void followFile(const KvAbstractViewController *view);
    bool isEditable() const { return viewController && viewController->editable(); }

    KvEditGadget *owner;
    Ui_KvEditGadget form;
    QActionGroup *pickStyleGroup = nullptr;
    QMenu *pickStyleMenu = nullptr;
    QPointer<QAction> editableAction;
    // Guarded: a view may go between two announcements.
    QPointer<KvAbstractViewController> viewController;
    bool fitFile = false;
    //! Whether the controls show the project's record: false when they were filled from a
    //! failed read, whose defaults they would store over it.
    bool controlsRead = true;
};

KvEditGadgetPrivate::KvEditGadgetPrivate(KvEditGadget *owner)
    : owner(owner)
{
    form.setupUi(owner);
    for (QCheckBox *box : {form.cbEditErrorFBOnly, form.cbLvlDelayTimeCorrection,
                           form.cbDisplayErrorFBOnly, form.cbFlattenOut}) {
        QObject::connect(box, &QCheckBox::toggled, owner, &KvEditGadget::slotValueChanged);
    }
}

void KvEditGadgetPrivate::createPickStyles()
{
    pickStyleGroup = new QActionGroup(owner);
    pickStyleGroup->setExclusive(true);
    QObject::connect(pickStyleGroup, &QActionGroup::triggered, owner,
                     &KvEditGadget::slotActionGroupChanged);
    pickStyleMenu = new QMenu(owner);
    const QStringList texts{QCoreApplication::translate("KvEditGadgetPrivate", "Drag Line"),
                            QCoreApplication::translate("KvEditGadgetPrivate", "Two-point"),
                            QCoreApplication::translate("KvEditGadgetPrivate", "Multi-point")};
    for (const QString &text : texts) {
        QAction *action = pickStyleMenu->addAction(text);
        pickStyleGroup->addAction(action);
        action->setCheckable(true);
    }
}

void KvEditGadgetPrivate::fillControls(const KvFitDisplayDefine &define, bool read)
{
    // Showing a define must never store it.
    const QSignalBlocker blocker(owner);
    controlsRead = read;
    const bool editable = isEditable();
    for (QWidget *control : {static_cast<QWidget *>(form.tbErrorSelect),
                             static_cast<QWidget *>(form.sbSensitivity),
                             static_cast<QWidget *>(form.cbLvlDelayTimeCorrection),
                             static_cast<QWidget *>(form.cbDisplayErrorFBOnly),
                             static_cast<QWidget *>(form.cbFlattenOut)}) {
        control->setEnabled(editable);
    }
    form.tbErrorSelect->hide();
    checkPickStyle(define.pick_style);
    form.sbSensitivity->setValue(define.pick_sensitivity);
    form.cbEditErrorFBOnly->setChecked(define.edit_errorfb_only);
    form.cbLvlDelayTimeCorrection->setChecked(define.lvl_delay_time);
    form.cbDisplayErrorFBOnly->setChecked(define.errorfb_selection);
    form.cbFlattenOut->setChecked(define.flatten_out);
    form.cbEditErrorFBOnly->setEnabled(fitFile && !define.errorfb_selection);
    if (!qobject_cast<KvEditFBViewController *>(viewController))
        form.cbDisplayErrorFBOnly->setEnabled(false);
    if (editableAction)
        editableAction->setChecked(define.pick_editable);
    if (comparesEditViews(viewController)) {
        form.cbLvlDelayTimeCorrection->setEnabled(true);
        form.cbFlattenOut->setEnabled(true);
    }
}

void KvEditGadgetPrivate::checkPickStyle(int style)
{
    const QList<QAction *> styles = pickStyleGroup->actions();
    // A style no action stands for checks none; the stored value then stays as it is.
    if (style >= 0 && style < styles.size()) {
        styles.at(style)->setChecked(true);
        return;
    }
    for (QAction *action : styles)
        action->setChecked(false);
}

int KvEditGadgetPrivate::checkedPickStyle() const
{
    const QList<QAction *> styles = pickStyleGroup->actions();
    for (int i = 0; i < styles.size(); ++i) {
        if (styles.at(i)->isChecked())
            return i;
    }
    return -1;
}

bool KvEditGadgetPrivate::readForChange(KvFitDisplayDefine &define)
{
    if (KvFitDisplayDefineNode().readDefine(define))
        return true;
    KvBaseUtil::outputInfo(KvFitDisplayDefineNode::readFailure(), nullptr);
    return false;
}

void KvEditGadgetPrivate::storeDefine()
{
    if (!controlsRead) {
        KvBaseUtil::outputInfo(KvFitDisplayDefineNode::readFailure(), nullptr);
        return;
    }
    // The editing switch and the model-time display have controls of their own.
    KvFitDisplayDefine define;
    if (!readForChange(define))
        return;
    const int style = checkedPickStyle();
    if (style >= 0)
        define.pick_style = style;
    define.pick_sensitivity = form.sbSensitivity->value();
    define.edit_errorfb_only = form.cbEditErrorFBOnly->isChecked();
    define.lvl_delay_time = form.cbLvlDelayTimeCorrection->isChecked();
    define.errorfb_selection = form.cbDisplayErrorFBOnly->isChecked();
    define.flatten_out = form.cbFlattenOut->isChecked();
    KvFitDisplayDefineNode().setDefine(define);
}

void KvEditGadgetPrivate::followFile(const KvAbstractViewController *view)
{
    const QString file = view->property("FBFile").toString();
    fitFile = QFileInfo(file).suffix().compare(QLatin1String("fit"), Qt::CaseInsensitive) == 0;
}

KvEditGadget::KvEditGadget(QWidget *parent)
    : QWidget(parent)
    , d(new KvEditGadgetPrivate(this))
{
    d->createPickStyles();
    setViewController(nullptr);
    grabShortcut(fittingTimeKey(), Qt::ApplicationShortcut);
}

KvEditGadget::~KvEditGadget() = default;

void KvEditGadget::setActions(const QList<QAction *> &actions)
{
    for (int k = 0; k < actions.size(); ++k) {
        QAction *action = actions.at(k);
        auto *button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setDefaultAction(action);
        button->setIconSize(QSize(ButtonIcon, ButtonIcon));
        if (action->isCheckable())
            button->setPopupMode(QToolButton::MenuButtonPopup);
        else
            button->setFixedSize(ButtonSize, ButtonSize);
        d->form.gridLayoutEx->addWidget(button, k % 2, k / 2 + 1);
    }
}

void KvEditGadget::setEditableAction(QAction *action)
{
    d->editableAction = action;
    connect(action, &QAction::triggered, this, &KvEditGadget::slotEditableChanged);
}

QMenu *KvEditGadget::menu() const
{
    return d->pickStyleMenu;
}

void KvEditGadget::setViewController(KvAbstractViewController *view)
{
    d->viewController = view;
    if (view && view->editable()) {
        d->followFile(view);
        d->fillControls(KvViewProperties::read<KvFitDisplayDefine>(view, FitDisplayProperty),
                        !KvViewProperties::isUnread(view, FitDisplayProperty));
        auto *editView = qobject_cast<KvEditFBViewController *>(view);
        if (KvSegyParser *parser = editView ? editView->segyParser() : nullptr)
            d->form.sbSensitivity->setSingleStep(sensitivityStep(parser->sampleRate()));
    } else {
        d->fitFile = false;
        KvFitDisplayDefine define;
        const bool read = KvFitDisplayDefineNode().readDefine(define);
        d->fillControls(define, read);
    }
    if (comparesEditViews(view))
        d->fillControls(KvViewProperties::read<KvFitDisplayDefine>(view, FitDisplayProperty),
                        !KvViewProperties::isUnread(view, FitDisplayProperty));
}

KvAbstractViewController *KvEditGadget::viewController() const
{
    return d->viewController;
}

void KvEditGadget::reset()
{
    if (!d->isEditable())
        return;
    // A save under another name may have changed the file's suffix.
    d->followFile(d->viewController);
    d->fillControls(
        KvViewProperties::read<KvFitDisplayDefine>(d->viewController, FitDisplayProperty),
        !KvViewProperties::isUnread(d->viewController, FitDisplayProperty));
}

bool KvEditGadget::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut
        && static_cast<QShortcutEvent *>(event)->key() == fittingTimeKey()) {
        KvFitDisplayDefine define;
        if (KvEditGadgetPrivate::readForChange(define)) {
            define.display_fittingfb_time = !define.display_fittingfb_time;
            KvFitDisplayDefineNode().setDefine(define);
            slotValueChanged();
        }
    }
    return QWidget::event(event);
}

void KvEditGadget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        d->form.retranslateUi(this);
        const QStringList texts{tr("Drag Line"), tr("Two-point"), tr("Multi-point")};
        const QList<QAction *> styles = d->pickStyleGroup->actions();
        for (int i = 0; i < styles.size() && i < texts.size(); ++i)
            styles.at(i)->setText(texts.at(i));
    }
    QWidget::changeEvent(event);
}

void KvEditGadget::slotValueChanged()
{
    if (!signalsBlocked())
        d->storeDefine();
}

void KvEditGadget::slotEditableChanged(bool on)
{
    if (signalsBlocked())
        return;
    KvFitDisplayDefine define;
    if (!KvEditGadgetPrivate::readForChange(define)) {
        // The switch shows what is stored, which stays as it was.
        if (d->editableAction) {
            const QSignalBlocker blocker(d->editableAction.data());
            d->editableAction->setChecked(!on);
        }
        return;
    }
    KvLibraryManager &libraries = KvLibraryManager::instance();
    const QString name = QLatin1String(EditingLibrary);
    bool loaded = false;
    if (on && !libraries.library(name)) {
        loaded = true;
        libraries.loadLib(name);
    }
    define.pick_editable = on;
    // Reaches the active view, which switches its pickers.
    KvFitDisplayDefineNode().setDefine(define);
    // Asked afresh: the store may have run code that dropped the library.
    KvLibrary *library = libraries.library(name);
    if (!library)
        return;
    if (on) {
        if (!loaded)
            library->ref();
        emit editableActive();
    } else {
        library->unref();
        emit editableInactive();
    }
}

void KvEditGadget::slotActionGroupChanged(QAction *action)
{
    if (!signalsBlocked() && action && action->actionGroup() == d->pickStyleGroup)
        d->storeDefine();
}

void KvEditGadget::on_sbSensitivity_editingFinished()
{
    QSpinBox *box = d->form.sbSensitivity;
    const int step = qMax(1, box->singleStep());
    const int value = box->value();
    if (value % step == 0) {
        slotValueChanged();
        return;
    }
    // The next multiple above, or the last one in range: a value the box would clamp again
    // could never be stored. Stored by the next editing finished.
    int rounded = step * (value / step + 1);
    if (rounded > box->maximum())
        rounded = step * (box->maximum() / step);
    box->setValue(rounded);
}
