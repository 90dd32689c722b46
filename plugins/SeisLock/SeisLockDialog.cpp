#include "SeisLockDialog.h"
#include "ui_SeisLockDialog.h"

#include "KvProjectManager.h"
#include "SeisLockJob.h"
#include "ToolCriticalBox.h"
#include "ToolFileList.h"
#include "ToolFileTable.h"
#include "ToolJobLauncher.h"
#include "ToolProjectValues.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace {

const QString Pink = QStringLiteral("background-color: pink");
const QString White = QStringLiteral("background-color: white");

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
};

SeisLockDialogPrivate::SeisLockDialogPrivate(SeisLockDialog *owner)
    : q(owner)
{
}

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
    form.suffix->setCurrentIndex(s.suffixIndex == 0 ? 0 : 1);
    table->refresh(SeisLockDialog::tr("SEGY Files"), [this](int row) {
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
    d->form.setupUi(this);
    ToolFileTable::Look look;
    d->table = new ToolFileTable(d->form.tableView, &d->settings.inputFileNames, look, this);
    connect(d->table, &ToolFileTable::selectionChanged, this, &SeisLockDialog::setDeleteButton);
    d->dataPath = KvProjectManager::instance().define().data_path;
    d->loadSettings();
    if (!d->settings.customizedStr.isEmpty())
        composeOutputFiles();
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
    d->settings.totalFiles = d->settings.inputFileNames.size();
    composeOutputFiles();
    d->updateWidgets();
}

void SeisLockDialog::on_deleteButton_clicked()
{
    const QModelIndexList rows =
        deleteRepeatList(d->form.tableView->selectionModel()->selectedIndexes());
    QStringList names;
    for (const QModelIndex &row : rows)
        names << row.data().toString();
    ToolFileList::removeFirst(d->settings.inputFileNames, names);
    d->settings.totalFiles -= rows.size();
    d->form.totalFiles->setText(QString::number(d->settings.totalFiles));
    composeOutputFiles();
    d->updateWidgets();
}

void SeisLockDialog::on_clearButton_clicked()
{
    d->settings.inputFileNames.clear();
    d->settings.outputFileNames.clear();
    d->settings.totalFiles = 0;
    d->updateWidgets();
}

void SeisLockDialog::slot_fileHeader_sectionClicked(int)
{
    if (!d->table->sortClicked())
        return;
    composeOutputFiles();
    d->updateWidgets();
}

void SeisLockDialog::on_customStr_textChanged(const QString &text)
{
    d->settings.customizedStr = text;
    d->form.customStr->setStyleSheet(text.isEmpty() ? Pink : White);
    composeOutputFiles();
    d->showFirstOutput();
}

void SeisLockDialog::on_suffix_currentIndexChanged(int index)
{
    d->settings.suffixIndex = index;
    composeOutputFiles();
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
    ToolCriticalBox::exec(this, tr("Seis Lock"),
                          tr("Error: the customized string cannot be empty!"));
    d->form.customStr->setFocus();
    return false;
}

void SeisLockDialog::accept()
{
    if (!checkSettings())
        return;
    d->saveSettings();
    ToolJobLauncher::launch(new SeisLockJob(d->settings));
    QDialog::accept();
}

QModelIndexList SeisLockDialog::deleteRepeatList(QModelIndexList indexList)
{
    QModelIndexList kept;
    for (const QModelIndex &index : indexList) {
        if (kept.isEmpty() || kept.last().row() != index.row())
            kept << index;
    }
    return kept;
}
