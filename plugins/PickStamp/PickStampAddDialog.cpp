/*
 * Dialog that picks one first-break file and one SEG-Y file through file dialogs starting in the
 * given folder. OK stays disabled until both names are set. OK then appends the pair to the shared
 * settings, so both lists grow in step.
 */
#include "PickStampAddDialog.h"

#include "KvFileDialog.h"
#include "PickStampSettings.h"
#include "ToolFileList.h"
#include "ui_PickStampAddDialog.h"

class PickStampAddDialogPrivate
{
public:
    //! The file dialog's choice, or \a current when it was cancelled.
    QString choose(QWidget *parent, const QString &filter, const QString &current) const;

    Ui_PickStampAddDialog form;
    // Not owned; accept appends to it, so it must still exist when OK is pressed.
    PickStampSettings *settings = nullptr;
    QString folder;
    QString fbName;
    QString segyName;
};

QString PickStampAddDialogPrivate::choose(QWidget *parent, const QString &filter,
                                          const QString &current) const
{
    const QString chosen =
        KvFileDialog::getOpenFileName(parent, PickStampAddDialog::tr("Add"), folder, filter);
    // Cancelling keeps the earlier choice; a new choice is normalized before it is stored.
    return chosen.isEmpty() ? current : ToolFileList::normalized(chosen);
}

PickStampAddDialog::PickStampAddDialog(PickStampSettings *settings, const QString &folder,
                                       QWidget *parent)
    : KvDialog(parent)
    , d(new PickStampAddDialogPrivate)
{
    d->form.setupUi(this);
    d->settings = settings;
    d->folder = folder;
    // OK starts disabled, since no file has been chosen yet.
    d->form.okButton->setEnabled(false);
}

PickStampAddDialog::~PickStampAddDialog()
{
    delete d;
}

QString PickStampAddDialog::fbName() const
{
    return d->fbName;
}

QString PickStampAddDialog::segyName() const
{
    return d->segyName;
}

void PickStampAddDialog::accept()
{
    // One entry in each list together keeps entry i of fbNames paired with entry i of segyNames.
    d->settings->fbNames.append(d->fbName);
    d->settings->segyNames.append(d->segyName);
    QDialog::accept();
}

void PickStampAddDialog::on_openFBName_clicked()
{
    d->fbName = d->choose(this, QStringLiteral("FB files (*.cal *.fb *.fit)"), d->fbName);
    d->form.fbName->setText(d->fbName);
    slot_setOKButton();
}

void PickStampAddDialog::on_openSEGYName_clicked()
{
    d->segyName = d->choose(this, QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"),
                            d->segyName);
    d->form.segyName->setText(d->segyName);
    slot_setOKButton();
}

void PickStampAddDialog::slot_setOKButton()
{
    // The stored names, not the fields, decide: they are what OK adds.
    d->form.okButton->setEnabled(!d->fbName.isEmpty() && !d->segyName.isEmpty());
}
