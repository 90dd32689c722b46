/*
 * Keeps a SeisLockSettings in step with the dialog's widgets, the file table and the project
 * values. The constructor loads the stored values, composes the output names and fills the
 * widgets. After that, each slot changes the settings first and then recomposes or refreshes.
 * ToolListEdits works on the same input list and count through pointers, and calls back
 * composeOutputFiles and updateWidgets after each edit. accept checks the custom string, saves the
 * values and launches a SeisLockJob built from the settings.
 */
#include "SeisLockDialog.h"
#include "ui_SeisLockDialog.h"

#include "KvProjectManager.h"
#include "SeisLockJob.h"
#include "ToolCriticalBox.h"
#include "ToolFileList.h"
#include "ToolFileTable.h"
#include "ToolJobLauncher.h"
#include "ToolListEdits.h"
#include "ToolProjectValues.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <memory>

namespace {

const QString Pink = QStringLiteral("background-color: pink");
const QString White = QStringLiteral("background-color: white");

// Every value is stored under a key scoped by this plugin and this dialog, so other tools' keys
// with the same field names stay apart.
QString valueKey(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("SeisLock"), QStringLiteral("SeisLockDialog"),
                                  QLatin1String(field));
}

} // namespace

class SeisLockDialogPrivate
{
public:
    explicit SeisLockDialogPrivate(SeisLockDialog *owner);

    void loadSettings();
    void saveSettings() const;
    void updateWidgets();
    void showFirstOutput();

    SeisLockDialog *q;
    Ui::SeisLockDialog form;
    SeisLockSettings settings;
    QString dataPath;
    ToolFileTable *table = nullptr;
    std::unique_ptr<ToolListEdits> edits;
};

SeisLockDialogPrivate::SeisLockDialogPrivate(SeisLockDialog *owner)
    : q(owner)
{
}

// Each current value is passed as the default, so a key that is absent leaves the struct's initial
// value in place.
void SeisLockDialogPrivate::loadSettings()
{
    using namespace ToolProjectValues;
    SeisLockSettings &s = settings;
    s.customizedStr = readString(valueKey("customizedStr"), s.customizedStr);
    s.suffixIndex = readInt(valueKey("suffixIndex"), s.suffixIndex);
    s.isEncryption = readBool(valueKey("isEncryption"), s.isEncryption);
    readCountedList(valueKey("totalFiles"), s.totalFiles, valueKey("inputFileNames"),
                    s.inputFileNames);
}

// outputFileNames is not written; loading recomposes it from the other values.
void SeisLockDialogPrivate::saveSettings() const
{
    using namespace ToolProjectValues;
    const SeisLockSettings &s = settings;
    write(valueKey("totalFiles"), s.totalFiles);
    write(valueKey("customizedStr"), s.customizedStr);
    write(valueKey("suffixIndex"), s.suffixIndex);
    write(valueKey("isEncryption"), s.isEncryption);
    writeList(valueKey("inputFileNames"), s.inputFileNames);
}

void SeisLockDialogPrivate::showFirstOutput()
{
    // With an empty custom string no name is shown, even though outputFileNames may still hold
    // names composed earlier.
    if (!settings.outputFileNames.isEmpty() && !settings.customizedStr.isEmpty())
        form.outputFileName->setText(settings.outputFileNames.first());
    else
        form.outputFileName->clear();
}

void SeisLockDialogPrivate::updateWidgets()
{
    // Each value set here that differs from the widget's runs its slot.
    const SeisLockSettings &s = settings;
    form.totalFiles->setText(QString::number(s.totalFiles));
    form.customStr->setText(s.customizedStr);
    // Any stored nonzero index selects the second entry. For example, a stored 2 becomes 1, and
    // the slot then stores 1.
    form.suffix->setCurrentIndex(s.suffixIndex == 0 ? 0 : 1);
    table->refresh(SeisLockDialog::tr("SEGY Files"), [this](int row) {
        // Rows whose input file is not usable are flagged, and hasInvalidFile then keeps OK
        // disabled.
        return !ToolFileList::isUsableFile(settings.inputFileNames.at(row));
    });
    showFirstOutput();
    const bool listed = s.totalFiles != 0;
    form.clearButton->setEnabled(listed);
    form.okButton->setEnabled(listed && !table->hasInvalidFile());
    form.customStr->setFocus();
    q->setDeleteButton();
}

SeisLockDialog::SeisLockDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new SeisLockDialogPrivate(this))
{
    // setupUi must come first: it creates the widgets the table wraps and auto-connects the on_
    // slots.
    d->form.setupUi(this);
    ToolFileTable::Look look;
    d->table = new ToolFileTable(d->form.tableView, &d->settings.inputFileNames, look, this);
    connect(d->table, &ToolFileTable::selectionChanged, this, &SeisLockDialog::setDeleteButton);
    // The hooks hand ToolListEdits the count, the output list to keep in step, and the two
    // callbacks it runs after an edit.
    d->edits = std::make_unique<ToolListEdits>(
        d->table, &d->settings.inputFileNames,
        ToolListEdits::Hooks{&d->settings.totalFiles, {&d->settings.outputFileNames},
                             [this] { composeOutputFiles(); }, [this] { d->updateWidgets(); }});
    d->dataPath = KvProjectManager::instance().define().data_path;
    // Settings are loaded only after the table and edits exist, because the widget updates that
    // follow go through them.
    d->loadSettings();
    if (!d->settings.customizedStr.isEmpty())
        composeOutputFiles();
    // Filling customStr here also runs on_customStr_textChanged whenever the stored text differs
    // from the widget's.
    d->updateWidgets();
    QHeaderView *fileHeader = d->table->header();
    fileHeader->setToolTip(tr("Sort the list"));
    connect(fileHeader, &QHeaderView::sectionClicked, this,
            &SeisLockDialog::slot_fileHeader_sectionClicked);
}

SeisLockDialog::~SeisLockDialog()
{
    delete d;
}

const SeisLockSettings &SeisLockDialog::settings() const
{
    return d->settings;
}

QString SeisLockDialog::helpIndex() const
{
    return QStringLiteral("3.6.html");
}

void SeisLockDialog::on_addButton_clicked()
{
    d->table->addFromChooser(this, d->dataPath,
                             QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    d->edits->added();
}

void SeisLockDialog::on_deleteButton_clicked()
{
    // selectedIndexes returns one index per selected cell, so the rows are deduplicated before
    // removal.
    d->edits->removeRows(
        deleteRepeatList(d->form.tableView->selectionModel()->selectedIndexes()),
        d->form.totalFiles);
}

void SeisLockDialog::on_clearButton_clicked()
{
    d->edits->clear();
}

void SeisLockDialog::slot_fileHeader_sectionClicked(int)
{
    d->edits->sort();
}

void SeisLockDialog::on_customStr_textChanged(const QString &text)
{
    d->settings.customizedStr = text;
    // An empty custom string is shown on a pink background as a warning; checkSettings blocks it
    // on OK.
    d->form.customStr->setStyleSheet(text.isEmpty() ? Pink : White);
    composeOutputFiles();
    d->showFirstOutput();
}

void SeisLockDialog::on_suffix_currentIndexChanged(int index)
{
    d->settings.suffixIndex = index;
    composeOutputFiles();
    // updateWidgets sets the combo to the index it already shows, so this slot does not run again.
    d->updateWidgets();
}

void SeisLockDialog::setDeleteButton()
{
    d->form.deleteButton->setEnabled(d->table->hasSelection());
}

void SeisLockDialog::composeOutputFiles()
{
    d->settings.composeOutputFiles();
}

bool SeisLockDialog::checkSettings()
{
    // Blanks alone would name each copy like its input.
    if (!ToolFileList::outputSuffix(d->settings.customizedStr).isEmpty())
        return true;
    // On failure the dialog stays open and focus returns to the custom string.
    ToolCriticalBox::exec(this, tr("Seis Lock"),
                          tr("Error: the customized string cannot be empty!"));
    d->form.customStr->setFocus();
    return false;
}

void SeisLockDialog::accept()
{
    if (!checkSettings())
        return;
    // The values are saved before the job starts, so they are kept even if the job later fails.
    d->saveSettings();
    ToolJobLauncher::launch(new SeisLockJob(d->settings));
    QDialog::accept();
}

QModelIndexList SeisLockDialog::deleteRepeatList(QModelIndexList indexList)
{
    return ToolListEdits::withoutRepeatedRows(indexList);
}
