/*
 * Dialog for the calibration options, with its state kept in a private object. The constructor
 * binds a file table and a list-edit helper to settings.cfbNames, then loads the stored values,
 * derives the SEG-Y and output lists and shows them. Add, delete, clear and sort go through the
 * helper. The helper is given the two derived lists and callbacks that recompose and redisplay. OK
 * stores the options and launches a job that keeps its own copy of them.
 */
#include "PickAdjustDialog.h"
#include "ui_PickAdjustDialog.h"

#include "KvProjectManager.h"
#include "PickAdjustJob.h"
#include "ToolFileList.h"
#include "ToolFileTable.h"
#include "ToolJobLauncher.h"
#include "ToolListEdits.h"
#include "ToolProjectValues.h"

#include <QHeaderView>

#include <memory>

namespace {

// Builds one project-value key per stored field; only customizedStr and cfbNames are ever read or
// written through it.
QString valueKey(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("PickAdjust"), QStringLiteral("PickAdjustDialog"),
                                  QLatin1String(field));
}

} // namespace

class PickAdjustDialogPrivate
{
public:
    explicit PickAdjustDialogPrivate(PickAdjustDialog *owner);

    void loadSettings();
    void saveSettings() const;
    //! Both derived lists again, after the input list or the custom string changed.
    void compose();
    void showSettings();
    void setButtons();
    //! Delete is enabled exactly while rows are selected.
    void updateDeleteButton();
    //! A row is red when its compact file or its SEG-Y file is missing or empty.
    bool isUnusable(int row) const;

    PickAdjustDialog *q;
    Ui::PickAdjustDialog form;
    PickAdjustSettings settings;
    QString dataPath;
    ToolFileTable *table = nullptr;
    std::unique_ptr<ToolListEdits> edits;
};

PickAdjustDialogPrivate::PickAdjustDialogPrivate(PickAdjustDialog *owner)
    : q(owner)
{
}

void PickAdjustDialogPrivate::loadSettings()
{
    // The current custom string is passed as the fallback for a project without a stored value.
    settings.customizedStr =
        ToolProjectValues::readString(valueKey("customizedStr"), settings.customizedStr);
    settings.cfbNames.clear();
    ToolProjectValues::readList(valueKey("cfbNames"), settings.cfbNames);
}

void PickAdjustDialogPrivate::saveSettings() const
{
    ToolProjectValues::write(valueKey("customizedStr"), settings.customizedStr);
    ToolProjectValues::writeList(valueKey("cfbNames"), settings.cfbNames);
}

void PickAdjustDialogPrivate::compose()
{
    settings.composeSegyFiles();
    settings.composeOutputFiles();
}

// Uses value() for segyNames, so a row past the derived list gets an empty name and shows red
// instead of failing; cfbNames.at requires row to be inside the input list. For example,
// "d/line1.cfb" has no ".sgy" in its path, so it gets an empty SEG-Y name and its row is red.
bool PickAdjustDialogPrivate::isUnusable(int row) const
{
    const QString segy = settings.segyNames.value(row);
    return !ToolFileList::isUsableFile(settings.cfbNames.at(row)) || segy.isEmpty()
           || !ToolFileList::isUsableFile(segy);
}

void PickAdjustDialogPrivate::showSettings()
{
    form.total->setText(QString::number(settings.cfbNames.size()));
    form.customizedStr->setText(settings.customizedStr);
    // Only the first card's output name is shown; with an empty list, value(0) leaves the field
    // blank.
    form.outputFBName->setText(settings.calNames.value(0));
    // The table colours each row with the predicate, so it must run after compose for the colours
    // to match the current names.
    table->refresh(PickAdjustDialog::tr("CFB Files"), [this](int row) { return isUnusable(row); });
    setButtons();
}

void PickAdjustDialogPrivate::setButtons()
{
    const bool listed = !settings.cfbNames.isEmpty();
    form.clearButton->setEnabled(listed);
    // This value is overridden at once by updateDeleteButton, so Delete in effect follows only the
    // selection.
    form.deleteButton->setEnabled(listed);
    form.okButton->setEnabled(listed && !table->hasInvalidFile());
    updateDeleteButton();
}

void PickAdjustDialogPrivate::updateDeleteButton()
{
    form.deleteButton->setEnabled(table->hasSelection());
}

// The order matters: the table and helper must exist before showSettings uses them, and compose
// must run before showSettings so the output field and row colours reflect cfbNames.
PickAdjustDialog::PickAdjustDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new PickAdjustDialogPrivate(this))
{
    d->form.setupUi(this);
    // The table gets the address of cfbNames itself, so the table and the settings work on one
    // list.
    d->table = new ToolFileTable(d->form.tableView, &d->settings.cfbNames, {25, true}, this);
    d->edits = std::make_unique<ToolListEdits>(
        d->table, &d->settings.cfbNames,
        ToolListEdits::Hooks{nullptr, {&d->settings.segyNames, &d->settings.calNames},
                             [this] { d->compose(); }, [this] { d->showSettings(); }});
    connect(d->table, &ToolFileTable::selectionChanged, this, &PickAdjustDialog::setDeleteButton);
    // The project's data folder, used as the starting folder of the file chooser in
    // on_addButton_clicked.
    d->dataPath = KvProjectManager::instance().define().data_path;
    d->loadSettings();
    d->compose();
    d->showSettings();
    QHeaderView *fileHeader = d->table->header();
    fileHeader->setToolTip(tr("Sort Files"));
    connect(fileHeader, &QHeaderView::sectionClicked, this,
            &PickAdjustDialog::slot_fileHeader_sectionClicked);
}

PickAdjustDialog::~PickAdjustDialog()
{
    delete d;
}

const PickAdjustSettings &PickAdjustDialog::settings() const
{
    return d->settings;
}

void PickAdjustDialog::accept()
{
    // The options are stored before the job is launched. The job copies the settings in its
    // constructor, so later edits in the dialog do not reach it.
    d->saveSettings();
    ToolJobLauncher::launch(new PickAdjustJob(d->settings));
    QDialog::accept();
}

QString PickAdjustDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void PickAdjustDialog::on_addButton_clicked()
{
    d->table->addFromChooser(this, d->dataPath, QStringLiteral("CFB files (*.cfb)"));
    // Runs after every chooser call, cancelled or not, so the derived lists and view are always
    // recomposed.
    d->edits->added();
}

void PickAdjustDialog::on_deleteButton_clicked()
{
    // The helper is notified only when removeSelected reports that rows were actually removed.
    if (d->table->removeSelected())
        d->edits->removed();
}

void PickAdjustDialog::on_clearButton_clicked()
{
    d->edits->clear();
}

void PickAdjustDialog::on_customizedStr_textChanged()
{
    d->settings.customizedStr = d->form.customizedStr->text();
    // Only the output names depend on the custom string, so segyNames is left as it is.
    d->settings.composeOutputFiles();
    d->form.outputFBName->setText(d->settings.calNames.value(0));
}

void PickAdjustDialog::setDeleteButton()
{
    d->updateDeleteButton();
}

void PickAdjustDialog::slot_fileHeader_sectionClicked(int)
{
    // A click on any header section sorts the list; the section index is ignored.
    d->edits->sort();
}
