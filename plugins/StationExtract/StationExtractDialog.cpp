/*
 * Edits the options of the station extraction. The file table and ToolListEdits both work on
 * settings.inputFileNames through pointers into d. The edits also get fileNum, geoNames and two
 * callbacks, composeOutputFiles and showSettings, which the constructor runs itself after loading.
 * Values come from the project values at construction and are written back only in accept, which
 * then launches a StationExtractJob holding its own copy of the settings.
 */
#include "StationExtractDialog.h"
#include "ui_StationExtractDialog.h"

#include "KvFileDialog.h"
#include "KvProjectManager.h"
#include "StationExtractJob.h"
#include "ToolFileList.h"
#include "ToolFileTable.h"
#include "ToolJobLauncher.h"
#include "ToolListEdits.h"
#include "ToolProjectValues.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>
#include <memory>

namespace {

// Every key of this dialog shares the plugin and dialog names; only the field differs. The same
// key is used to read and to write each value.
QString valueKey(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("StationExtract"),
                                  QStringLiteral("StationExtractDialog"), QLatin1String(field));
}

} // namespace

class StationExtractDialogPrivate
{
public:
    void loadSettings();
    void saveSettings() const;
    void showSettings();
    void updateDeleteButton();

    Ui::StationExtractDialog form;
    StationExtractSettings settings;
    QString dataPath;
    ToolFileTable *table = nullptr;
    std::unique_ptr<ToolListEdits> edits;
};

// fileNum and the file list are read together, as one counted list.
void StationExtractDialogPrivate::loadSettings()
{
    ToolProjectValues::readCountedList(valueKey("fileNum"), settings.fileNum,
                                       valueKey("inputFileNames"), settings.inputFileNames);
    settings.geoToText = ToolProjectValues::readBool(valueKey("geoToText"), settings.geoToText);
}

// Called only from accept, so closing with Cancel leaves the stored values as they were.
void StationExtractDialogPrivate::saveSettings() const
{
    ToolProjectValues::write(valueKey("fileNum"), settings.fileNum);
    ToolProjectValues::write(valueKey("geoToText"), settings.geoToText);
    ToolProjectValues::writeList(valueKey("inputFileNames"), settings.inputFileNames);
}

void StationExtractDialogPrivate::showSettings()
{
    // The predicate marks each row whose file ToolFileList does not find usable. Any marked row
    // makes hasInvalidFile true, which keeps OK disabled below.
    table->refresh(StationExtractDialog::tr("SEGY Files"), [this](int row) {
        return !ToolFileList::isUsableFile(settings.inputFileNames.at(row));
    });
    form.totalFiles->setText(QString::number(settings.fileNum));
    const bool listed = settings.fileNum != 0;
    form.clearButton->setEnabled(listed);
    if (!listed)
        form.addButton->setFocus();
    form.geoToText->setChecked(settings.geoToText);
    form.okButton->setEnabled(listed && !table->hasInvalidFile());
    updateDeleteButton();
}

void StationExtractDialogPrivate::updateDeleteButton()
{
    form.deleteButton->setEnabled(table->hasSelection());
}

StationExtractDialog::StationExtractDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new StationExtractDialogPrivate)
{
    d->form.setupUi(this);
    ToolFileTable::Look look;
    look.shadedRows = true;
    // The table and the edits below both hold pointers into d->settings, so every change made
    // through them lands in the settings that accept stores and hands on.
    d->table = new ToolFileTable(d->form.tableView, &d->settings.inputFileNames, look, this);
    // Besides the list, the edits get the count and the derived geoNames list, plus the two steps
    // to rerun: composing the output names and refreshing the widgets.
    d->edits = std::make_unique<ToolListEdits>(
        d->table, &d->settings.inputFileNames,
        ToolListEdits::Hooks{&d->settings.fileNum, {&d->settings.geoNames},
                             [this] { composeOutputFiles(); }, [this] { d->showSettings(); }});
    connect(d->table, &ToolFileTable::selectionChanged, this,
            &StationExtractDialog::setDeleteButton);
    d->dataPath = KvProjectManager::instance().define().data_path;
    // Order matters: values first, then geoNames derived from the loaded list, then the widgets
    // that show the list and the count.
    d->loadSettings();
    composeOutputFiles();
    d->showSettings();
    QHeaderView *fileHeader = d->table->header();
    fileHeader->setToolTip(tr("Sort the list"));
    connect(fileHeader, &QHeaderView::sectionClicked, this,
            &StationExtractDialog::slot_fileHeader_sectionClicked);
}

StationExtractDialog::~StationExtractDialog()
{
    delete d;
}

const StationExtractSettings &StationExtractDialog::settings() const
{
    return d->settings;
}

// Example with ".geo": "a.GEO" is returned unchanged, and "a.sgy" becomes "a.sgy.geo". Only the
// name is lower-cased, so a suffix with capitals never matches.
QString StationExtractDialog::ensureSuffix(const QString &name, const QString &suffix)
{
    return name.toLower().endsWith(suffix) ? name : name + suffix;
}

void StationExtractDialog::accept()
{
    // The values are stored before the job starts. The job copies the settings in its constructor.
    d->saveSettings();
    ToolJobLauncher::launch(new StationExtractJob(d->settings));
    QDialog::accept();
}

QString StationExtractDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void StationExtractDialog::on_addButton_clicked()
{
    QStringList chosen = KvFileDialog::getOpenFileNames(
        this, tr("Geometry from SEGY"), d->dataPath,
        QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    // added() is called even when nothing was chosen.
    ToolFileList::add(d->settings.inputFileNames, chosen);
    d->edits->added();
}

void StationExtractDialog::on_deleteButton_clicked()
{
    QItemSelectionModel *selection = d->form.tableView->selectionModel();
    if (!selection || !selection->hasSelection())
        return;
    QModelIndexList chosen = selection->selectedIndexes();
    // Sorting comes first because deleteRepeatList only drops an index whose row equals that of
    // the index kept before it. A selected row gives one index per cell.
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    const QModelIndexList rows = deleteRepeatList(chosen);
    // From the last row up, so that the rows still to go keep their numbers.
    for (int i = rows.size() - 1; i >= 0; --i) {
        const int row = rows.at(i).row();
        // An index beyond the list's end removes nothing.
        if (row >= 0 && row < d->settings.inputFileNames.size())
            d->settings.inputFileNames.removeAt(row);
    }
    // rowsRemoved gets the number of distinct rows and the label that shows the count.
    d->edits->rowsRemoved(rows.size(), d->form.totalFiles);
}

void StationExtractDialog::on_clearButton_clicked()
{
    d->edits->clear();
}

void StationExtractDialog::slot_fileHeader_sectionClicked(int)
{
    d->edits->sort();
}

void StationExtractDialog::setDeleteButton()
{
    d->updateDeleteButton();
}

// Only the in-memory value changes; it is stored by accept.
void StationExtractDialog::on_geoToText_stateChanged()
{
    d->settings.geoToText = d->form.geoToText->isChecked();
}

void StationExtractDialog::composeOutputFiles()
{
    d->settings.composeOutputFiles();
}

// Example: indexes in rows 1, 1, 3, 3, 3 come back as one index for row 1 and one for row 3.
QModelIndexList StationExtractDialog::deleteRepeatList(QModelIndexList indexList)
{
    return ToolListEdits::withoutRepeatedRows(indexList);
}
