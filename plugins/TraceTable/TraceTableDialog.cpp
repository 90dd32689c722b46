/*
 * Lets the user pick a SEG-Y file, two custom header words and a fast step, then opens the header
 * table. accept checks the project's header definition, opens the file and builds the index if it
 * is missing. It extracts the shot list only for a file other than the one whose list is held,
 * then runs ShowHeaderTable modally and stores the settings. keepWord keeps the settings in step
 * with the spin boxes, and progressOf relays TraceTableIndex percentages to a progress dialog.
 */
#include "TraceTableDialog.h"
#include "ui_TraceTableDialog.h"

#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "KvTraceHeaderDefineNode.h"
#include "OryxSegy.h"
#include "ShowHeaderTable.h"
#include "ToolFileList.h"
#include "ToolJob.h"
#include "ToolProgressDialog.h"
#include "TraceTableIndex.h"
#include "TraceTableSettings.h"

#include <QProgressDialog>

#include <memory>

class TraceTableDialogPrivate
{
public:
    explicit TraceTableDialogPrivate(TraceTableDialog *owner)
        : q(owner)
    {
    }

    void error(const QString &text) const;
    //! The refusal of an index or a table under a definition that could not be read.
    void definitionError() const;
    void showSettings();
    //! Takes a custom box's value and keeps the word inside the header.
    void keepWord(QSpinBox *positionBox, int &position, int bytes) const;
    TraceTableIndex::Progress progressOf(QProgressDialog *dialog) const;

    TraceTableDialog *q;
    Ui::TraceTableDialog form;
    TraceTableSettings settings;
    QString dataPath;
    OryxHeaderDef hdrDef;
    //! Whether hdrDef is the project's: false when the database could not be read.
    bool defined = false;
    //! The file whose shot list is held; empty while none is.
    QString shotsName;
    QVector<ffidIndex> shots;
};

void TraceTableDialogPrivate::error(const QString &text) const
{
    // Each error is a critical message box over this dialog.
    KvMessageBox::critical(q, TraceTableDialog::tr("Error"), text);
}

void TraceTableDialogPrivate::definitionError() const
{
    error(KvTraceHeaderDefineNode::readFailure());
}

void TraceTableDialogPrivate::showSettings()
{
    form.segyName->setText(settings.segyName);
    if (settings.segyName.isEmpty())
        form.okButton->setEnabled(false);
    // Each box's slot runs on a change, so a stored word beyond the header comes back in.
    const TraceTableSettings stored = settings;
    form.custH1Pos->setValue(stored.cust1Pos);
    form.custH1Len->setValue(stored.cust1Len);
    form.custH2Pos->setValue(stored.cust2Pos);
    form.custH2Len->setValue(stored.cust2Len);
    form.fastStep->setValue(stored.fastStep);
    // A value the box held already ran no slot; one it could not hold was taken in.
    settings.cust1Len = form.custH1Len->value();
    settings.cust2Len = form.custH2Len->value();
    // The positions are checked last, once both lengths are settled, so each is kept against its
    // final length.
    keepWord(form.custH1Pos, settings.cust1Pos, settings.cust1Len);
    keepWord(form.custH2Pos, settings.cust2Pos, settings.cust2Len);
    settings.fastStep = form.fastStep->value();
}

void TraceTableDialogPrivate::keepWord(QSpinBox *positionBox, int &position, int bytes) const
{
    position = positionBox->value();
    const int kept = TraceTableSettings::keptInHeader(position, bytes);
    if (kept != position)
        positionBox->setValue(kept);
    position = positionBox->value();
}

TraceTableIndex::Progress TraceTableDialogPrivate::progressOf(QProgressDialog *dialog) const
{
    // The callback keeps a raw pointer to the dialog. It may run only while that dialog lives, as
    // in buildSegyIndex and extractShotIndex, which hold the dialog across the call.
    return [dialog](int percent) { dialog->setValue(percent); };
}

TraceTableDialog::TraceTableDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new TraceTableDialogPrivate(this))
{
    d->form.setupUi(this);
    // Start folder of the file picker.
    d->dataPath = KvProjectManager::instance().define().data_path;
    d->defined = ToolJob::loadTraceHeaderDefine(d->hdrDef);
    // The stored values are loaded first, and showSettings then pushes them into the boxes.
    d->settings.load();
    d->showSettings();
}

TraceTableDialog::~TraceTableDialog() = default;

const TraceTableSettings &TraceTableDialog::settings() const
{
    return d->settings;
}

QString TraceTableDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void TraceTableDialog::accept()
{
    // The index and the shot list would keep words the project did not ask for.
    if (!d->defined) {
        d->definitionError();
        return;
    }
    const QString name = d->settings.segyName;
    // The file is opened only to give OryxSegy a device for the trace count and the index test. It
    // is closed before the table opens, and the table reads the file through settings.segyName.
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        d->error(tr("Error: fail to open the file: %1").arg(name));
        return;
    }
    // Declared after file, so segy is destroyed first on every return.
    const auto segy = std::make_unique<OryxSegy>(&file);
    segy->copyHdrDef(d->hdrDef);
    // The shot list and the table need one trace at least.
    if (segy->totalTraces() <= 0) {
        d->error(tr("Error: the file holds no trace that can be read: %1").arg(name));
        return;
    }
    // The index is built only when it is missing; a failed build has already shown its error.
    if (!segy->indexExist() && !buildSegyIndex(segy.get(), name))
        return;
    // Accepting the same file again reuses the held list. shotsName is set only after a successful
    // extraction, so a failed one is tried again next time.
    if (name != d->shotsName) {
        if (!extractShotIndex())
            return;
        d->shotsName = name;
    }
    file.close();
    // The table keeps a pointer to settings, which outlives it, and receives its own copy of the
    // shot list.
    ShowHeaderTable table(&d->settings, d->shots);
    if (!table.hasHeaderDefine()) {
        d->definitionError();
        return;
    }
    table.exec();
    // Settings are stored only after the table ran. No base accept runs here, so this dialog stays
    // open for another file.
    d->settings.store();
}

bool TraceTableDialog::buildSegyIndex(OryxSegy *segy, const QString &segyName)
{
    const std::unique_ptr<QProgressDialog> progress = ToolProgressDialog::open(
        this, tr("Create SEGY Index......"), tr("Browse SEGY Header"));
    const TraceTableIndex::Result result = TraceTableIndex::build(
        segyName, segy->trBytes(), segy->totalTraces(), d->hdrDef, d->progressOf(progress.get()));
    // The progress dialog is closed before any error box appears.
    progress->close();
    if (result == TraceTableIndex::Result::SegyNotOpened) {
        d->error(tr("Error: fail to open the file: %1").arg(segyName));
        return false;
    }
    if (result == TraceTableIndex::Result::IndexNotWritten) {
        d->error(tr("Error: fail to create the file: %1")
                     .arg(TraceTableIndex::indexName(segyName)));
        return false;
    }
    // Any other result counts as a built index.
    return true;
}

bool TraceTableDialog::extractShotIndex()
{
    // Both are cleared first, so a failed extraction leaves no shot list and no file name behind.
    d->shots.clear();
    d->shotsName.clear();
    const QString index = TraceTableIndex::indexName(d->settings.segyName);
    const std::unique_ptr<QProgressDialog> progress = ToolProgressDialog::open(
        this, tr("Extracting Shot Index......"), tr("Browse SEGY Header"));
    progress->setMinimumDuration(1000);
    const bool read = TraceTableIndex::extractShots(index, d->shots, d->progressOf(progress.get()));
    progress->close();
    // An index that yields no shot is also refused, because the table needs at least one shot.
    if (!read || d->shots.isEmpty()) {
        d->shots.clear();
        d->error(tr("Error: can not open file: %1").arg(index));
        return false;
    }
    return true;
}

void TraceTableDialog::on_segyName_textChanged(const QString &text)
{
    d->settings.segyName = text;
    // One test decides both the text colour and the OK button: an unusable name turns red and
    // disables OK.
    const bool usable = ToolFileList::isUsableFile(text);
    QPalette palette = d->form.segyName->palette();
    palette.setColor(QPalette::Text, usable ? Qt::black : Qt::red);
    d->form.segyName->setPalette(palette);
    d->form.okButton->setEnabled(usable);
}

void TraceTableDialog::on_openButton_clicked()
{
    const QString name = KvFileDialog::getOpenFileName(
        this, tr("Open"), d->dataPath, QStringLiteral("SEGY Files (*.sgy *.segy *.SGY *.SEGY)"));
    // A cancelled picker returns an empty name and leaves the field as it was. setText runs
    // on_segyName_textChanged, which updates settings.
    if (!name.isEmpty())
        d->form.segyName->setText(name);
}

void TraceTableDialog::on_custH1Pos_valueChanged(int)
{
    d->keepWord(d->form.custH1Pos, d->settings.cust1Pos, d->settings.cust1Len);
}

void TraceTableDialog::on_custH1Len_valueChanged(int value)
{
    // The new length is stored first, then the position is checked against it, so a longer word
    // can move the position back to keep the word inside the header.
    d->settings.cust1Len = value;
    d->keepWord(d->form.custH1Pos, d->settings.cust1Pos, d->settings.cust1Len);
}

void TraceTableDialog::on_custH2Pos_valueChanged(int)
{
    d->keepWord(d->form.custH2Pos, d->settings.cust2Pos, d->settings.cust2Len);
}

void TraceTableDialog::on_custH2Len_valueChanged(int value)
{
    d->settings.cust2Len = value;
    d->keepWord(d->form.custH2Pos, d->settings.cust2Pos, d->settings.cust2Len);
}

void TraceTableDialog::on_fastStep_valueChanged(int value)
{
    // The fast step sets how far the bulk buttons of the table move, and it appears in their
    // tooltips.
    d->settings.fastStep = value;
}
