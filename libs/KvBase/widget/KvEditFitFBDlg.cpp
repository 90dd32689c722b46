/*
 * A dialog that picks a first-break file and its SEG-Y file and edits four fit-display options.
 * The constructor fills the fields from the project values and the stored define, and records in
 * defineRead whether that read succeeded. accept stores through the private part before it
 * validates, then checks both files and claims the first-break file in the shared lock table.
 * populate enables the options group only for a calibrated file, and the text-change slot colours
 * the first-break field and enables OK.
 */
#include "KvEditFitFBDlg.h"
#include "ui_KvEditFitFBDlg.h"

#include "KvBaseUtilValues.h"
#include "KvFBDefine.h"
#include "KvFBFileParser.h"
#include "KvFileDialog.h"
#include "KvFitDisplayDefineNode.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "KvSharedMemory.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString FirstBreakKey = QStringLiteral("FitFBFile");
const QString SegyKey = QStringLiteral("FitSegyFile");
// Records 0 to 4 are read; a file with fewer records is judged on those it has.
const int CheckedRecords = 5;

// The display options need the references of a calibrated file: its first records (up to
// five) all carry non-zero sr_t and ref_t.
bool calibratedReferences(const QString &firstBreak, const QString &segy)
{
    if (!QFile::exists(firstBreak) || !QFile::exists(segy))
        return false;
    // Only a .cal suffix, in any letter case, counts as calibrated.
    if (QFileInfo(firstBreak).suffix().compare(QLatin1String("cal"), Qt::CaseInsensitive) != 0)
        return false;
    KvFBFileParser parser(firstBreak);
    KvFBDefine record;
    int read = 0;
    for (int index = 0; index < CheckedRecords; ++index) {
        // A failed read ends the scan, and with no record read the result is false. For example,
        // three readable records with non-zero references give true, while a zero sr_t in record 1
        // returns false at once.
        if (!parser.getFirstBreakInfo(index, record))
            break;
        ++read;
        if (record.sr_t == 0 || record.ref_t == 0)
            return false;
    }
    return read > 0;
}

} // namespace

class KvEditFitFBDlgPrivate
{
public:
    void browse(QWidget *parent, QLineEdit *target, const QString &caption,
                const QString &filter);
    //! Stores the names and the four options; false, with the options not stored, when
    //! they were shown from a failed read or what is stored cannot be read now.
    bool store() const;
    void warn(QWidget *parent, const QString &text) const;

    Ui::KvEditFitFBDlg form;
    //! Whether the options show the project's record: false when the database could not be
    //! read, and they then show defaults the project never chose.
    bool defineRead = false;
};

void KvEditFitFBDlgPrivate::browse(QWidget *parent, QLineEdit *target, const QString &caption,
                                   const QString &filter)
{
    // Opens at the project's data path. A cancelled dialog returns an empty name and leaves the
    // field unchanged.
    const QString name = KvFileDialog::getOpenFileName(
        parent, caption, KvProjectManager::instance().define().data_path, filter);
    if (!name.isEmpty())
        target->setText(name);
}

bool KvEditFitFBDlgPrivate::store() const
{
    // The names are stored trimmed, while firstBreakFile and segyFile return them untrimmed.
    KvBaseUtil::setProjectValue(FirstBreakKey, form.txtFBFile->text().trimmed());
    KvBaseUtil::setProjectValue(SegyKey, form.txtSegyFile->text().trimmed());
    KvFitDisplayDefineNode node;
    KvFitDisplayDefine define;
    // The define is read again so the four options are written over the current record and its
    // other fields are kept. When either read fails, the define is not written, but the two names
    // above already are.
    if (!defineRead || !node.readDefine(define))
        return false;
    define.lvl_delay_time = form.yesLVL_DelayT->isChecked();
    define.flatten_out = form.yesFlatten_out->isChecked();
    define.display_fittingfb_time = form.yesFittingFBTime->isChecked();
    define.errorfb_selection = form.errorFBSelection->isChecked();
    node.setDefine(define);
    return true;
}

void KvEditFitFBDlgPrivate::warn(QWidget *parent, const QString &text) const
{
    KvMessageBox::warning(parent, QObject::tr("Warning"), text, QMessageBox::Ok, QMessageBox::Ok);
}

KvEditFitFBDlg::KvEditFitFBDlg(QWidget *parent)
    : KvDialog(parent)
    , d(new KvEditFitFBDlgPrivate)
{
    d->form.setupUi(this);
    d->form.txtFBFile->setText(KvBaseUtil::projectValue(FirstBreakKey, QString()).toString());
    d->form.txtSegyFile->setText(KvBaseUtil::projectValue(SegyKey, QString()).toString());
    KvFitDisplayDefine define;
    // The check boxes show whatever define holds after this call; when the read failed, store
    // refuses to write it back.
    d->defineRead = KvFitDisplayDefineNode().readDefine(define);
    d->form.yesLVL_DelayT->setChecked(define.lvl_delay_time);
    d->form.noLVL_DelayT->setChecked(!define.lvl_delay_time);
    d->form.yesFlatten_out->setChecked(define.flatten_out);
    d->form.noFlatten_out->setChecked(!define.flatten_out);
    d->form.yesFittingFBTime->setChecked(define.display_fittingfb_time);
    d->form.noFittingFBTime->setChecked(!define.display_fittingfb_time);
    d->form.errorFBSelection->setChecked(define.errorfb_selection);
}

KvEditFitFBDlg::~KvEditFitFBDlg() = default;

QString KvEditFitFBDlg::firstBreakFile() const
{
    return d->form.txtFBFile->text();
}

QString KvEditFitFBDlg::segyFile() const
{
    return d->form.txtSegyFile->text();
}

QString KvEditFitFBDlg::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvEditFitFBDlg::accept()
{
    // Stored first, so the last entries stay even when OK is refused.
    if (!d->store()) {
        d->warn(this, KvFitDisplayDefineNode::readFailure());
        return;
    }
    const QString firstBreak = firstBreakFile();
    const QString segy = segyFile();
    // isFile rejects folders as well as missing names, and the untrimmed text is what gets tested.
    if (!QFileInfo(firstBreak).isFile()) {
        d->warn(this, QObject::tr("Invalid FB filename!"));
        return;
    }
    // The SEG-Y file is checked before the claim, so a refusal never leaves the first-break
    // file claimed.
    if (!QFileInfo(segy).isFile()) {
        d->warn(this, QObject::tr("Invalid SEGY filename!"));
        return;
    }
    // Fails when the name is already claimed, and the dialog then stays open.
    if (!KvSharedMemory::instance().tryLockFile(firstBreak)) {
        d->warn(this, QObject::tr("FB file has been opened!"));
        return;
    }
    KvDialog::accept();
}

void KvEditFitFBDlg::populate()
{
    // Reads both files on every call. A missing file or a name without the .cal suffix disables
    // the group.
    d->form.parGroup->setEnabled(calibratedReferences(firstBreakFile(), segyFile()));
}

void KvEditFitFBDlg::on_btnFBSelect_clicked(bool)
{
    d->browse(this, d->form.txtFBFile, tr("Select FirstBreak file."),
              QStringLiteral("FB files (*.cal *.fb *.fit)"));
}

void KvEditFitFBDlg::on_btnSegySelect_clicked(bool)
{
    d->browse(this, d->form.txtSegyFile, tr("Select Segy file."),
              QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
}

void KvEditFitFBDlg::on_txtFBFile_textChanged(const QString &text)
{
    QLineEdit *edit = d->form.txtFBFile;
    QPalette colours = edit->palette();
    colours.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::black));
    // The field is reset to black text on white, then one of three cases applies. An empty name
    // turns the background pink; an existing non-empty file keeps the reset look and enables OK;
    // anything else (missing, a folder, a zero-size file) turns the text red.
    edit->setStyleSheet(QStringLiteral("background-color: white"));
    const QString name = text.trimmed();
    const QFileInfo file(name);
    if (name.isEmpty()) {
        d->form.btnOk->setEnabled(false);
        edit->setStyleSheet(QStringLiteral("background-color: pink"));
    } else if (file.isFile() && file.size() > 0) {
        d->form.btnOk->setEnabled(true);
    } else {
        d->form.btnOk->setEnabled(false);
        colours.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::red));
    }
    edit->setPalette(colours);
}
