/*
 * Lets the user pick a first-break file and a fast step, then on OK builds the file's shot index
 * with PickTableShotIndex and shows it in a modal fbTableDialog. The private part holds the form,
 * the settings the table reads, and the index of the file last read. loadedName ties that index to
 * a file name, so a repeated OK on the same name reuses it. The two stored settings are read from
 * the project values when the dialog is built and written back after every table closes.
 */
#include "PickTableDialog.h"
#include "ui_PickTableDialog.h"

#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "PickTableSettings.h"
#include "PickTableShotIndex.h"
#include "ToolFileList.h"
#include "ToolProgressDialog.h"
#include "ToolProjectValues.h"
#include "fbTableDialog.h"

#include <QProgressDialog>

namespace {

// Builds the project-value key of one stored field from the plugin name, the dialog name and the
// field.
QString valueKey(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("PickTable"), QStringLiteral("PickTableDialog"),
                                  QLatin1String(field));
}

} // namespace

class PickTableDialogPrivate
{
public:
    explicit PickTableDialogPrivate(PickTableDialog *owner)
        : q(owner)
    {
    }

    void loadSettings();
    void saveSettings() const;
    void showSettings();
    void warn(const QString &text) const;

    PickTableDialog *q;
    Ui::PickTableDialog form;
    PickTableSettings settings;
    QString dataPath;
    //! The file whose shot index is held; empty while none is.
    QString loadedName;
    QVector<ffidIndex> shots;
};

void PickTableDialogPrivate::loadSettings()
{
    settings.fbName = ToolProjectValues::readString(valueKey("fbName"), settings.fbName);
    settings.fastStep = ToolProjectValues::readInt(valueKey("fastStep"), settings.fastStep);
}

void PickTableDialogPrivate::saveSettings() const
{
    ToolProjectValues::write(valueKey("fbName"), settings.fbName);
    ToolProjectValues::write(valueKey("fastStep"), settings.fastStep);
}

void PickTableDialogPrivate::showSettings()
{
    // Copied first: setting the widgets fires the slots connected by name, which write the
    // widgets' values back into settings.
    const PickTableSettings stored = settings;
    form.fbName->setText(stored.fbName);
    form.fastStep->setValue(stored.fastStep);
    // A stored step outside the box's range is used as the box shows it.
    settings.fastStep = form.fastStep->value();
}

void PickTableDialogPrivate::warn(const QString &text) const
{
    KvMessageBox::warning(q, PickTableDialog::tr("Pick Table"), text);
}

PickTableDialog::PickTableDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new PickTableDialogPrivate(this))
{
    d->form.setupUi(this);
    d->dataPath = KvProjectManager::instance().define().data_path;
    d->loadSettings();
    d->showSettings();
    // An empty stored name leaves the empty line edit unchanged, so no textChanged arrives to
    // disable OK; it is disabled here instead.
    if (d->settings.fbName.isEmpty())
        d->form.okButton->setEnabled(false);
}

PickTableDialog::~PickTableDialog() = default;

const PickTableSettings &PickTableDialog::settings() const
{
    return d->settings;
}

QString PickTableDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void PickTableDialog::accept()
{
    // A name other than the one last read needs a fresh index. After a failure the dialog stays
    // open with loadedName empty, so the next OK tries again.
    if (d->settings.fbName != d->loadedName) {
        if (!extractShotIndex())
            return;
        d->loadedName = d->settings.fbName;
    }
    {
        // The table gets a pointer to settings, which lives in the private part and so outlives
        // the table scoped to this block.
        fbTableDialog table(&d->settings, d->shots, nullptr);
        table.exec();
    }
    // Stored only after a table has been shown, never after a failed read.
    d->saveSettings();
}

bool PickTableDialog::extractShotIndex()
{
    // Cleared first, so a failed open leaves no index that belongs to an earlier file.
    d->shots.clear();
    d->loadedName.clear();
    PickTableShotIndex index;
    if (!index.open(d->settings.fbName)) {
        d->warn(tr("Error: fail to open the FB file!"));
        return false;
    }
    // An incomplete file is still indexed: the warning is shown and the scan goes on over the
    // records present.
    if (index.incomplete())
        d->warn(tr("Warning: the FB file is incomplete!"));
    const std::unique_ptr<QProgressDialog> progress =
        ToolProgressDialog::open(this, tr("Extracting Shot Index......"), tr("Pick Table"));
    QProgressDialog *bar = progress.get();
    d->shots = index.scan([bar](int percent) { bar->setValue(percent); });
    d->settings.polarity = index.polarity();
    d->settings.minOff = index.minOff();
    d->settings.maxOff = index.maxOff();
    d->settings.fbNum = index.records();
    // shotNum counts runs of equal FFIDs, so an FFID that comes back after another shot counts
    // twice.
    d->settings.shotNum = d->shots.size();
    progress->close();
    return true;
}

void PickTableDialog::on_fbName_textChanged(const QString &)
{
    d->settings.fbName = d->form.fbName->text();
    QLineEdit *field = d->form.fbName;
    // An empty name gets a pink field and a disabled OK. Any other name gets a white field, with
    // black text and OK on when ToolFileList accepts the file, or red text and OK off when it does
    // not.
    if (d->settings.fbName.isEmpty()) {
        field->setStyleSheet(QStringLiteral("background-color: pink"));
        d->form.okButton->setEnabled(false);
        return;
    }
    field->setStyleSheet(QStringLiteral("background-color: white"));
    const bool usable = ToolFileList::isUsableFile(d->settings.fbName);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, usable ? Qt::black : Qt::red);
    field->setPalette(palette);
    d->form.okButton->setEnabled(usable);
}

void PickTableDialog::on_openButton_clicked()
{
    const QString name = KvFileDialog::getOpenFileName(this, tr("Open"), d->dataPath,
                                                       QStringLiteral("FB files (*.cal *.fb *.fit)"));
    // A cancelled chooser returns an empty name and leaves the field as it is; a chosen name goes
    // through on_fbName_textChanged.
    if (!name.isEmpty())
        d->form.fbName->setText(name);
}

void PickTableDialog::on_fastStep_valueChanged(int)
{
    d->settings.fastStep = d->form.fastStep->value();
}
