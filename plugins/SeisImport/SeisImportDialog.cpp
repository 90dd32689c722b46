/*
 * Edits one SeisImportSettings, kept in a private object, and turns it into a conversion job.
 * Construction reads the options from project values, builds the file table and list-edit helper
 * over segyNames, and then composes and shows the settings. Each widget slot copies its widget's
 * value into the settings, recomposes the output names where they depend on it, and refreshes what
 * shows them. List edits go through ToolListEdits, whose callbacks recompose the names, redisplay
 * and reset the buttons. The options are written back only by accept, after checkSettings passes,
 * just before the job is launched.
 */
#include "SeisImportDialog.h"
#include "ui_SeisImportDialog.h"

#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "SeisImportJob.h"
#include "ToolFileList.h"
#include "ToolFileTable.h"
#include "ToolJobLauncher.h"
#include "ToolListEdits.h"
#include "ToolProjectValues.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <memory>

namespace {

// Every key carries the same plugin and dialog names, so loadSettings and saveSettings address the
// same entries.
QString valueKey(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("SeisImport"), QStringLiteral("SeisImportDialog"),
                                  QLatin1String(field));
}

} // namespace

// Holds the form, the one settings object that every slot reads and writes, and the table and edit
// helper that both work on settings.segyNames.
class SeisImportDialogPrivate
{
public:
    void loadSettings();
    void saveSettings() const;
    //! Both offset fields white while the range can be right, pink when it cannot.
    void colourOffsets();
    void showFirstOutput();
    void updateDeleteButton();

    Ui::SeisImportDialog form;
    SeisImportSettings settings;
    QString dataPath;
    ToolFileTable *table = nullptr;
    std::unique_ptr<ToolListEdits> edits;
};

// Each read passes the current member as its default, so a value missing from the project leaves
// the initial value of SeisImportSettings in place.
void SeisImportDialogPrivate::loadSettings()
{
    settings.minOffset = ToolProjectValues::readInt(valueKey("minOffset"), settings.minOffset);
    settings.maxOffset = ToolProjectValues::readInt(valueKey("maxOffset"), settings.maxOffset);
    settings.samRateIndex =
        ToolProjectValues::readInt(valueKey("samRateIndex"), settings.samRateIndex);
    settings.ydCodeIndex =
        ToolProjectValues::readInt(valueKey("ydCodeIndex"), settings.ydCodeIndex);
    settings.customizedStr =
        ToolProjectValues::readString(valueKey("customizedStr"), settings.customizedStr);
    ToolProjectValues::readList(valueKey("segyNames"), settings.segyNames);
    settings.setEncryption =
        ToolProjectValues::readBool(valueKey("setEncryption"), settings.setEncryption);
    settings.outFullLength =
        ToolProjectValues::readBool(valueKey("outFullLength"), settings.outFullLength);
    settings.checkHeaderFully =
        ToolProjectValues::readBool(valueKey("checkHeaderFully"), settings.checkHeaderFully);
}

// Uses the same keys as loadSettings, so saving and then loading restores the same options.
void SeisImportDialogPrivate::saveSettings() const
{
    ToolProjectValues::write(valueKey("minOffset"), int(settings.minOffset));
    ToolProjectValues::write(valueKey("maxOffset"), int(settings.maxOffset));
    ToolProjectValues::write(valueKey("samRateIndex"), int(settings.samRateIndex));
    ToolProjectValues::write(valueKey("ydCodeIndex"), int(settings.ydCodeIndex));
    ToolProjectValues::write(valueKey("customizedStr"), settings.customizedStr);
    ToolProjectValues::writeList(valueKey("segyNames"), settings.segyNames);
    ToolProjectValues::write(valueKey("setEncryption"), settings.setEncryption);
    ToolProjectValues::write(valueKey("outFullLength"), settings.outFullLength);
    ToolProjectValues::write(valueKey("checkHeaderFully"), settings.checkHeaderFully);
}

void SeisImportDialogPrivate::colourOffsets()
{
    // Passes when the minimum is 0 or below the maximum. For example, 0 and 0 stay white, 100 and
    // 100 turn pink, and 100 and 120 stay white even though checkSettings asks for more than 50 m
    // between them.
    const bool possible = settings.minOffset < settings.maxOffset || settings.minOffset == 0;
    const QString sheet = possible ? QStringLiteral("background-color: white")
                                   : QStringLiteral("background-color: pink");
    form.minOffset->setStyleSheet(sheet);
    form.maxOffset->setStyleSheet(sheet);
}

void SeisImportDialogPrivate::showFirstOutput()
{
    // With an empty list the label is left as it is. showSettings clears it in that case instead.
    if (!settings.segyNames.isEmpty())
        form.firstYDFName->setText(settings.ydfNames.value(0));
}

void SeisImportDialogPrivate::updateDeleteButton()
{
    form.deleteButton->setEnabled(table->hasSelection());
}

SeisImportDialog::SeisImportDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new SeisImportDialogPrivate)
{
    d->form.setupUi(this);
    // The table is given a pointer to segyNames, so the table and the settings share one list
    // rather than keeping copies.
    d->table = new ToolFileTable(d->form.segyTableView, &d->settings.segyNames, {}, this);
    ToolListEdits::Hooks hooks;
    // The helper receives ydfNames as its derived list and three callbacks that recompose the
    // output names, redisplay the settings and reset the buttons after an edit.
    hooks.derived = {&d->settings.ydfNames};
    hooks.compose = [this] { composeOutputFiles(); };
    hooks.show = [this] {
        showSettings();
        setButtons();
    };
    d->edits = std::make_unique<ToolListEdits>(d->table, &d->settings.segyNames, hooks);
    connect(d->table, &ToolFileTable::selectionChanged, this, &SeisImportDialog::setDeleteButton);
    // The project's data path is the folder the file chooser opens in when Add is pressed.
    d->dataPath = KvProjectManager::instance().define().data_path;
    // Loading comes before composing because the output names depend on the loaded options.
    // showSettings then fills the widgets, and their slots store the same values back.
    d->loadSettings();
    composeOutputFiles();
    showSettings();
    setButtons();
    QHeaderView *fileHeader = d->table->header();
    fileHeader->setToolTip(tr("Sort the list"));
    connect(fileHeader, &QHeaderView::sectionClicked, this,
            &SeisImportDialog::slot_fileHeader_sectionClicked);
}

SeisImportDialog::~SeisImportDialog()
{
    // d is a raw owning pointer; edits goes with it through its unique_ptr. The table has the
    // dialog as its Qt parent.
    delete d;
}

const SeisImportSettings &SeisImportDialog::settings() const
{
    return d->settings;
}

void SeisImportDialog::composeOutputFiles()
{
    d->settings.composeOutputFiles();
}

QString SeisImportDialog::cleanCustomString(const QString &text)
{
    return SeisImportSettings::cleanCustomString(text);
}

bool SeisImportDialog::checkSettings()
{
    const SeisImportSettings &s = d->settings;
    // Widening to qint64 keeps minOffset + 50 from overflowing. For example, 0 and 0 pass, 100 and
    // 151 pass, and 100 and 150 fail.
    if ((s.minOffset == 0 && s.maxOffset == 0) || qint64(s.maxOffset) > qint64(s.minOffset) + 50)
        return true;

    QMessageBox box(this);
    box.setWindowIcon(QIcon(QStringLiteral(":/resource/images/logo_16x16.png")));
    box.setWindowTitle(tr("Segy to YDF"));
    box.setIcon(QMessageBox::Critical);
    box.setText(tr("Error: the \"Maximum Offset\" must be larger than \"Minimum Offset\" by more"
                   " than 50 m!"));
    QPushButton *ok = box.addButton(tr("OK"), QMessageBox::YesRole);
    ok->setFixedSize(85, 27);
    // Keeps the box at least 300 pixels wide.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(300, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // On a refusal the focus goes to the minimum offset, and the caller keeps the dialog open.
    KvMessageBox::exec(box);
    d->form.minOffset->setFocus();
    return false;
}

QString SeisImportDialog::removeSegySuffix(const QString &name)
{
    QString result = name;
    // For example, "line1.Sgy" becomes "line1" and "line1.segy" becomes "line1"; any other name
    // loses its last five characters.
    result.chop(name.right(4).toLower() == QLatin1String(".sgy") ? 4 : 5);
    return result;
}

void SeisImportDialog::accept()
{
    // Nothing is saved or launched when the offsets fail, and the dialog stays open.
    if (!checkSettings())
        return;
    // The options are written before the job is created, so the stored project values match what
    // the job is built from.
    d->saveSettings();
    ToolJobLauncher::launch(new SeisImportJob(d->settings));
    QDialog::accept();
}

void SeisImportDialog::setButtons()
{
    const bool listed = !d->settings.segyNames.isEmpty();
    d->form.clearButton->setEnabled(listed);
    if (!listed)
        d->form.addButton->setFocus();
    // OK also needs every listed file to be usable; hasInvalidFile reports the rows that the
    // refresh predicate marks.
    d->form.okButton->setEnabled(listed && !d->table->hasInvalidFile());
    setDeleteButton();
}

QString SeisImportDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void SeisImportDialog::showSettings()
{
    // A widget given a value it does not hold fires its slot, which stores the same value.
    d->form.minOffset->setValue(d->settings.minOffset);
    d->form.maxOffset->setValue(d->settings.maxOffset);
    d->form.samRate->setCurrentIndex(d->settings.samRateIndex);
    d->form.ydCode->setCurrentIndex(d->settings.ydCodeIndex);
    // The total shows the number of listed input files.
    d->form.totalJobCard->setText(QString::number(d->settings.segyNames.size()));
    d->form.customizedStr->setText(d->settings.customizedStr);
    d->form.setEncryption->setChecked(d->settings.setEncryption);
    d->form.outFullLength->setChecked(d->settings.outFullLength);
    d->form.checkHeaderFully->setChecked(d->settings.checkHeaderFully);
    d->form.firstYDFName->setText(d->settings.segyNames.isEmpty() ? QString()
                                                                   : d->settings.ydfNames.value(0));
    // The predicate tells the table which rows hold a file that ToolFileList does not accept as
    // usable.
    d->table->refresh(tr("SEGY Files"), [this](int row) {
        return !ToolFileList::isUsableFile(d->settings.segyNames.at(row));
    });
}

void SeisImportDialog::on_addButton_clicked()
{
    d->table->addFromChooser(this, d->dataPath,
                             QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    // The helper is told about the addition after the chooser has put the files into segyNames.
    d->edits->added();
}

void SeisImportDialog::on_deleteButton_clicked()
{
    // The helper hears of a removal only when rows were actually removed.
    if (d->table->removeSelected())
        d->edits->removed();
}

void SeisImportDialog::on_clearButton_clicked()
{
    // Clear also empties the custom string, and the helper's callbacks then recompose and
    // redisplay with it empty.
    d->settings.customizedStr.clear();
    d->edits->clear();
}

void SeisImportDialog::on_minOffset_valueChanged(int)
{
    // The slot reads the widget itself rather than the signal's argument, as the header explains.
    d->settings.minOffset = d->form.minOffset->value();
    d->colourOffsets();
    composeOutputFiles();
    d->showFirstOutput();
}

void SeisImportDialog::on_maxOffset_valueChanged(int)
{
    d->settings.maxOffset = d->form.maxOffset->value();
    d->colourOffsets();
    composeOutputFiles();
    d->showFirstOutput();
}

void SeisImportDialog::on_samRate_currentIndexChanged(int)
{
    // Both index slots end in a full showSettings. Setting the combo to the index it already holds
    // does not emit again, so this does not loop.
    d->settings.samRateIndex = d->form.samRate->currentIndex();
    composeOutputFiles();
    showSettings();
}

void SeisImportDialog::on_ydCode_currentIndexChanged(int)
{
    d->settings.ydCodeIndex = d->form.ydCode->currentIndex();
    composeOutputFiles();
    showSettings();
}

void SeisImportDialog::on_customizedStr_textChanged(const QString &)
{
    d->settings.customizedStr = d->form.customizedStr->text();
    composeOutputFiles();
    d->form.firstYDFName->setText(d->settings.ydfNames.value(0));
}

void SeisImportDialog::on_setEncryption_stateChanged(int)
{
    // The three flags are only stored; they do not enter the output names.
    d->settings.setEncryption = d->form.setEncryption->isChecked();
}

void SeisImportDialog::on_outFullLength_stateChanged(int)
{
    d->settings.outFullLength = d->form.outFullLength->isChecked();
}

void SeisImportDialog::on_checkHeaderFully_stateChanged(int)
{
    d->settings.checkHeaderFully = d->form.checkHeaderFully->isChecked();
}

void SeisImportDialog::on_defaultSetting_clicked()
{
    // Empties the list and zeroes every option. None of this reaches the project values unless OK
    // is pressed afterwards.
    d->settings.segyNames.clear();
    d->settings.minOffset = 0;
    d->settings.maxOffset = 0;
    d->settings.samRateIndex = 0;
    d->settings.ydCodeIndex = 0;
    d->settings.customizedStr.clear();
    d->settings.setEncryption = false;
    d->settings.outFullLength = false;
    d->settings.checkHeaderFully = false;
    composeOutputFiles();
    showSettings();
    setButtons();
}

void SeisImportDialog::setDeleteButton()
{
    d->updateDeleteButton();
}

void SeisImportDialog::slot_fileHeader_sectionClicked(int)
{
    // A click on any section sorts through the helper; which section was clicked is ignored.
    d->edits->sort();
}
