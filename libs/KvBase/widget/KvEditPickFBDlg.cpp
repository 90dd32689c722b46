/*
 * A dialog that asks for a first-break file and its SEG-Y file, prefilled from the application
 * settings. The browse buttons fill a field through the private helper. accept writes the pair
 * back to the settings only after both names pass its check, so a refused OK stores nothing.
 */
#include "KvEditPickFBDlg.h"
#include "ui_KvEditPickFBDlg.h"

#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"

#include <QFile>
#include <QSettings>

namespace {

const QString FirstBreakKey = QStringLiteral("PickFirstBreakFile");
const QString SegyKey = QStringLiteral("PickSegyFile");

} // namespace

class KvEditPickFBDlgPrivate
{
public:
    void browse(QWidget *parent, QLineEdit *target, const QString &caption,
                const QString &filter);

    Ui::KvEditPickFBDlg form;
};

void KvEditPickFBDlgPrivate::browse(QWidget *parent, QLineEdit *target, const QString &caption,
                                    const QString &filter)
{
    // The file dialog opens at the project's data path; cancelling leaves the field unchanged.
    const QString name = KvFileDialog::getOpenFileName(
        parent, caption, KvProjectManager::instance().define().data_path, filter);
    if (!name.isEmpty())
        target->setText(name);
}

KvEditPickFBDlg::KvEditPickFBDlg(QWidget *parent)
    : QDialog(parent)
    , d(new KvEditPickFBDlgPrivate)
{
    d->form.setupUi(this);
    // Missing keys give empty fields on first use.
    const QSettings settings;
    d->form.txtFBFile->setText(settings.value(FirstBreakKey).toString());
    d->form.txtSegyFile->setText(settings.value(SegyKey).toString());
}

KvEditPickFBDlg::~KvEditPickFBDlg() = default;

QString KvEditPickFBDlg::firstBreakFile() const
{
    return d->form.txtFBFile->text();
}

QString KvEditPickFBDlg::segyFile() const
{
    return d->form.txtSegyFile->text();
}

void KvEditPickFBDlg::accept()
{
    const QString firstBreak = firstBreakFile();
    const QString segy = segyFile();
    // The names are tested as typed, without trimming, so a name with a leading space fails unless
    // a file of that exact name exists. QFile::exists also accepts folders.
    if (firstBreak.isEmpty() || segy.isEmpty() || !QFile::exists(firstBreak)
        || !QFile::exists(segy)) {
        KvMessageBox::warning(this, QObject::tr("Warning"), QObject::tr("Invalid fileName !"),
                              QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    QSettings settings;
    settings.setValue(FirstBreakKey, firstBreak);
    settings.setValue(SegyKey, segy);
    QDialog::accept();
}

void KvEditPickFBDlg::on_btnFBSelect_clicked(bool)
{
    // The browse filter offers only .cal files, but a typed name with any suffix can pass accept.
    d->browse(this, d->form.txtFBFile, tr("Select FirstBreak file."),
              QStringLiteral("FB files (*.cal)"));
}

void KvEditPickFBDlg::on_btnSegySelect_clicked(bool)
{
    d->browse(this, d->form.txtSegyFile, tr("Select Segy file."),
              QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
}
