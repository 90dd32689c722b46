/*
 * Gathers the options of "Export SEGY" into a TraceWriterSettings held by a private object. The
 * options are the SEG-Y input list, an output-name string, trace trimming, an offset range, a shot
 * range and increment, and resampling. The constructor loads the project values, composes the
 * output names and fills the widgets. From then on each widget slot writes its value back into the
 * settings and recolours any pair of boxes whose range is inconsistent. List edits go through
 * ToolListEdits, whose hooks recompose the output names and refresh the widgets. OK stores the
 * options, checks them and, if they pass, launches a TraceWriterJob and closes.
 */
#include "TraceWriterDialog.h"
#include "ui_TraceWriterDialog.h"

#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "ToolCriticalBox.h"
#include "ToolFileList.h"
#include "ToolFileTable.h"
#include "ToolJobLauncher.h"
#include "ToolListEdits.h"
#include "ToolProjectValues.h"
#include "TraceWriterJob.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <memory>

namespace {

// Pink marks a box whose value fails the checks of OK; White clears the mark.
const QString Pink = QStringLiteral("background-color: pink");
const QString White = QStringLiteral("background-color: white");

QString valueKey(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("TraceWriter"),
                                  QStringLiteral("TraceWriterDialog"), QLatin1String(field));
}

} // namespace

// Holds the widgets, the settings, the file table and the list editor behind the dialog. q leads
// back to the dialog so that its slots can be called.
class TraceWriterDialogPrivate
{
public:
    explicit TraceWriterDialogPrivate(TraceWriterDialog *owner);

    void loadSettings();
    void saveSettings() const;
    void updateWidgets();
    void showFirstOutput();
    void colourOffsets();
    void colourShots();
    void critical(const QString &text);

    TraceWriterDialog *q;
    Ui::TraceWriterDialog form;
    TraceWriterSettings settings;
    QString dataPath;
    ToolFileTable *table = nullptr;
    // The table has the dialog as its Qt parent, while the editor is owned here.
    std::unique_ptr<ToolListEdits> edits;
};

TraceWriterDialogPrivate::TraceWriterDialogPrivate(TraceWriterDialog *owner)
    : q(owner)
{
}

// Each read takes the value already held as its default, so a missing key keeps the default of
// TraceWriterSettings.
void TraceWriterDialogPrivate::loadSettings()
{
    using namespace ToolProjectValues;
    TraceWriterSettings &s = settings;
    s.customizedStr = readString(valueKey("customizedStr"), s.customizedStr);
    s.outLength = readInt(valueKey("outLength"), s.outLength);
    s.minOffset = readInt(valueKey("minOffset"), s.minOffset);
    s.maxOffset = readInt(valueKey("maxOffset"), s.maxOffset);
    s.allShots = readBool(valueKey("allShots"), s.allShots);
    s.startShotNo = readInt(valueKey("startShotNo"), s.startShotNo);
    s.endShotNo = readInt(valueKey("endShotNo"), s.endShotNo);
    s.shotIncrement = readInt(valueKey("shotIncrement"), s.shotIncrement);
    s.trimTrace = readBool(valueKey("trimTrace"), s.trimTrace);
    s.resample = readBool(valueKey("resample"), s.resample);
    s.outIntIndex = readInt(valueKey("outIntIndex"), s.outIntIndex);
    // A stored empty string falls back to "Exp".
    if (s.customizedStr.isEmpty())
        s.customizedStr = QStringLiteral("Exp");
    readCountedList(valueKey("fileNum"), s.fileNum, valueKey("inputFileNames"),
                    s.inputFileNames);
}

// The output names are not stored: the constructor composes them again from the inputs and the
// custom string.
void TraceWriterDialogPrivate::saveSettings() const
{
    using namespace ToolProjectValues;
    const TraceWriterSettings &s = settings;
    write(valueKey("fileNum"), s.fileNum);
    writeList(valueKey("inputFileNames"), s.inputFileNames);
    write(valueKey("customizedStr"), s.customizedStr);
    write(valueKey("outLength"), s.outLength);
    write(valueKey("minOffset"), s.minOffset);
    write(valueKey("maxOffset"), s.maxOffset);
    write(valueKey("allShots"), s.allShots);
    write(valueKey("startShotNo"), s.startShotNo);
    write(valueKey("endShotNo"), s.endShotNo);
    write(valueKey("shotIncrement"), s.shotIncrement);
    write(valueKey("trimTrace"), s.trimTrace);
    write(valueKey("resample"), s.resample);
    write(valueKey("outIntIndex"), s.outIntIndex);
}

void TraceWriterDialogPrivate::showFirstOutput()
{
    // An empty output list gives an empty string here.
    form.outputFileNames->setText(settings.outputFileNames.value(0));
}

void TraceWriterDialogPrivate::colourOffsets()
{
    // A minimum of 0 is never marked. For example, 100 and 100 turn both boxes pink, while 0 and 0
    // leave them white.
    const bool bad = settings.minOffset != 0 && settings.minOffset >= settings.maxOffset;
    form.minoff->setStyleSheet(bad ? Pink : White);
    form.maxoff->setStyleSheet(bad ? Pink : White);
}

void TraceWriterDialogPrivate::colourShots()
{
    // Equal start and end shot numbers are accepted as a single shot.
    const bool bad = settings.endShotNo < settings.startShotNo;
    form.startShotNo->setStyleSheet(bad ? Pink : White);
    form.endShotNo->setStyleSheet(bad ? Pink : White);
}

void TraceWriterDialogPrivate::updateWidgets()
{
    // Each value set here runs its widget's slot, which takes it back as the widget holds it.
    TraceWriterSettings &s = settings;
    const bool listed = s.fileNum != 0;
    // A row is marked when its file is not usable.
    table->refresh(TraceWriterDialog::tr("SEGY Files"), [this](int row) {
        return !ToolFileList::isUsableFile(settings.inputFileNames.at(row));
    });
    form.totalFiles->setText(QString::number(s.fileNum));
    form.customStr->setText(s.customizedStr);
    form.customStr->setStyleSheet(TraceWriterSettings::outputSuffix(s.customizedStr).isEmpty()
                                      ? Pink
                                      : White);
    if (s.fileNum > 0)
        showFirstOutput();
    else
        form.outputFileNames->clear();
    form.outLength->setValue(s.outLength);
    form.trimTrace->setChecked(s.trimTrace);
    form.outLength->setEnabled(s.trimTrace);
    form.minoff->setValue(s.minOffset);
    form.maxoff->setValue(s.maxOffset);
    // setChecked does not emit clicked, so the matching slot is called directly to enable or
    // disable the shot-range boxes.
    if (s.allShots) {
        form.allShots->setChecked(true);
        q->on_allShots_clicked();
    } else {
        form.partShots->setChecked(true);
        q->on_partShots_clicked();
    }
    form.startShotNo->setValue(s.startShotNo);
    form.endShotNo->setValue(s.endShotNo);
    form.shotInc->setValue(s.shotIncrement);
    form.clearButton->setEnabled(listed);
    // OK needs at least one listed file and no unusable one.
    form.okButton->setEnabled(listed && !table->hasInvalidFile());
    q->setDeleteButton();
    form.resample->setChecked(s.resample);
    form.outIntIndex->setCurrentIndex(s.outIntIndex);
    form.outIntIndex->setEnabled(s.resample);
}

void TraceWriterDialogPrivate::critical(const QString &text)
{
    ToolCriticalBox::exec(q, TraceWriterDialog::tr("Export SEGY"), text);
}

// The order matters here. setupUi creates the table view before ToolFileTable wraps it.
// loadSettings must run before composeOutputFiles, because the output names depend on the loaded
// inputs and custom string. updateWidgets runs last because it shows the composed names.
TraceWriterDialog::TraceWriterDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new TraceWriterDialogPrivate(this))
{
    d->form.setupUi(this);
    d->table =
        new ToolFileTable(d->form.tableView, &d->settings.inputFileNames, {}, this);
    connect(d->table, &ToolFileTable::selectionChanged, this, &TraceWriterDialog::setDeleteButton);
    // The hooks give the editor the file count, the output list to keep in step with the inputs,
    // and the two callbacks it runs after an edit.
    d->edits = std::make_unique<ToolListEdits>(
        d->table, &d->settings.inputFileNames,
        ToolListEdits::Hooks{&d->settings.fileNum, {&d->settings.outputFileNames},
                             [this] { composeOutputFiles(); }, [this] { d->updateWidgets(); }});
    d->dataPath = KvProjectManager::instance().define().data_path;
    d->loadSettings();
    composeOutputFiles();
    d->updateWidgets();
    QHeaderView *fileHeader = d->table->header();
    fileHeader->setToolTip(tr("Sort the list"));
    d->form.defaultSetting->setToolTip(tr("Initialize the dialog"));
    connect(fileHeader, &QHeaderView::sectionClicked, this,
            &TraceWriterDialog::slot_fileHeader_sectionClicked);
}

TraceWriterDialog::~TraceWriterDialog()
{
    // The private object is owned by the dialog alone.
    delete d;
}

const TraceWriterSettings &TraceWriterDialog::settings() const
{
    return d->settings;
}

QString TraceWriterDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void TraceWriterDialog::on_addButton_clicked()
{
    const QStringList chosen = KvFileDialog::getOpenFileNames(
        this, tr("Open(multiSelect)"), d->dataPath,
        QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    // The chosen names are merged into the input list first; added then lets the editor update the
    // count, the outputs and the widgets.
    ToolFileList::add(d->settings.inputFileNames, chosen);
    d->edits->added();
}

void TraceWriterDialog::on_deleteButton_clicked()
{
    // selectedIndexes gives one index for each selected cell, so the indexes are cut down to one
    // per row before the rows are removed.
    d->edits->removeRows(
        deleteRepeatList(d->form.tableView->selectionModel()->selectedIndexes()),
        d->form.totalFiles);
}

void TraceWriterDialog::on_clearButton_clicked()
{
    d->edits->clear();
}

void TraceWriterDialog::slot_fileHeader_sectionClicked(int)
{
    d->edits->sort();
}

// The output names are recomposed on every keystroke, so the first name shown always follows the
// text.
void TraceWriterDialog::on_customStr_textChanged()
{
    d->settings.customizedStr = d->form.customStr->text();
    d->form.customStr->setStyleSheet(
        TraceWriterSettings::outputSuffix(d->settings.customizedStr).isEmpty() ? Pink : White);
    composeOutputFiles();
    d->showFirstOutput();
}

void TraceWriterDialog::on_outLength_valueChanged(int value)
{
    d->settings.outLength = value;
}

void TraceWriterDialog::on_minoff_valueChanged(int value)
{
    d->settings.minOffset = value;
    d->colourOffsets();
}

void TraceWriterDialog::on_maxoff_valueChanged(int value)
{
    d->settings.maxOffset = value;
    d->colourOffsets();
}

void TraceWriterDialog::on_allShots_clicked()
{
    d->settings.allShots = true;
    d->form.startShotNo->setEnabled(false);
    d->form.endShotNo->setEnabled(false);
}

void TraceWriterDialog::on_partShots_clicked()
{
    d->settings.allShots = false;
    d->form.startShotNo->setEnabled(true);
    d->form.endShotNo->setEnabled(true);
}

void TraceWriterDialog::on_startShotNo_valueChanged(int value)
{
    d->settings.startShotNo = value;
    d->colourShots();
}

void TraceWriterDialog::on_endShotNo_valueChanged(int value)
{
    d->settings.endShotNo = value;
    d->colourShots();
}

void TraceWriterDialog::on_shotInc_valueChanged(int value)
{
    d->settings.shotIncrement = value;
}

// This resets every option, the input list included. Nothing is stored until OK.
void TraceWriterDialog::on_defaultSetting_clicked()
{
    d->settings = TraceWriterSettings();
    composeOutputFiles();
    d->updateWidgets();
}

void TraceWriterDialog::setDeleteButton()
{
    d->form.deleteButton->setEnabled(d->table->hasSelection());
}

void TraceWriterDialog::composeOutputFiles()
{
    d->settings.composeOutputFiles();
}

// The checks run in this order: output string, then offsets, then shots. The first one that fails
// shows its message, puts the focus in the offending box and stops OK.
bool TraceWriterDialog::checkSettings()
{
    const TraceWriterSettings &s = d->settings;
    // Only this failure is shown in a critical box; the other two use warnings.
    if (TraceWriterSettings::outputSuffix(s.customizedStr).isEmpty()) {
        d->critical(tr("Error: the custom string for output names cannot be empty."));
        d->form.customStr->setFocus();
        return false;
    }
    if (s.minOffset > 0 && s.maxOffset <= s.minOffset) {
        KvMessageBox::warning(this, tr("Export SEGY"),
                              tr("Error: the maximum offset must be bigger than the minimum."));
        d->form.minoff->setFocus();
        return false;
    }
    // Also with "all" chosen, while the range boxes are disabled.
    if (s.startShotNo > s.endShotNo) {
        KvMessageBox::warning(
            this, tr("Export SEGY"),
            tr("Error: the end shot number must be equal to, or bigger than the start one."));
        d->form.startShotNo->setFocus();
        return false;
    }
    return true;
}

void TraceWriterDialog::accept()
{
    // Stored before the checks: options that fail them are kept for the next opening.
    d->saveSettings();
    if (!checkSettings())
        return;
    // The job is handed to the launcher before the dialog closes.
    ToolJobLauncher::launch(new TraceWriterJob(d->settings));
    QDialog::accept();
}

QModelIndexList TraceWriterDialog::deleteRepeatList(QModelIndexList indexList)
{
    return ToolListEdits::withoutRepeatedRows(indexList);
}

// The trace length can only be edited while trimming is on.
void TraceWriterDialog::on_trimTrace_clicked()
{
    d->settings.trimTrace = d->form.trimTrace->isChecked();
    d->form.outLength->setEnabled(d->settings.trimTrace);
}

// The checked state is read from the box rather than from the signal's argument.
void TraceWriterDialog::on_resample_stateChanged(int)
{
    d->settings.resample = d->form.resample->isChecked();
    d->form.outIntIndex->setEnabled(d->settings.resample);
}

// The index is stored as it is, with -1 when the combo box is empty.
void TraceWriterDialog::on_outIntIndex_currentIndexChanged(int index)
{
    d->settings.outIntIndex = index;
}
