/*
 * Collects the settings of a first-break text export and launches it as a PickWriterJob. The user
 * moves column names between a not-selected and a selected list, keeps a list of input files
 * through ToolFileTable and ToolListEdits, and sets options whose changes go straight into
 * settings. selKeys and selNames are kept as parallel lists joined through keyNames. Every change
 * to them or to the file list ends in updateWidgets and setButtons. OK stores the choices in the
 * project values, starts the job and closes the dialog.
 */
#include "PickWriterDialog.h"

#include "KvBaseUtil.h"
#include "KvProjectManager.h"
#include "PickWriterJob.h"
#include "ToolFileList.h"
#include "ToolFileTable.h"
#include "ToolJobLauncher.h"
#include "ToolListEdits.h"
#include "ToolProjectValues.h"
#include "ui_PickWriterDialog.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMap>
#include <QStandardItemModel>

#include <memory>

namespace {

QString valueKey(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("PickWriter"),
                                  QStringLiteral("PickWriterDialog"), QLatin1String(field));
}

// The names shown for the keys "01" to "15".
const char *const ColumnNames[15] = {
    QT_TRANSLATE_NOOP("PickWriterDialog", "ffid"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "channel"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "fb_time"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "offset"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "g_elev"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "s_elev"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "s_depth"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "source_x"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "source_y"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "group_x"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "group_y"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "s_line"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "s_stat"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "g_line"),
    QT_TRANSLATE_NOOP("PickWriterDialog", "g_stat"),
};

} // namespace

class PickWriterDialogPrivate
{
public:
    void loadSettings();
    void saveSettings() const;
    void setDefaults();
    void updateOutputNames() { settings.composeOutputNames(); }
    void updateWidgets();
    //! A one-column list of \a names under \a title in \a view; the model replaces (and
    //! frees) \a model.
    void fillList(QTableView *view, QStandardItemModel *&model, const QString &title,
                  const QStringList &names);
    //! The names of the rows selected in \a view, in the selection's order.
    static QStringList selectedNames(const QTableView *view);

    Ui_PickWriterDialog form;
    ToolFileTable *table = nullptr;
    std::unique_ptr<ToolListEdits> edits;
    // Maps "01" to "15" onto translated names. A QMap iterates in key order, so its keys() and
    // values() line up.
    QMap<QString, QString> keyNames;
    QStringList selNames;
    QStringList selKeys;
    PickWriterSettings settings;
    QString dataPath;
    // Models of the two column lists, freed by fillList when replaced and by the dialog's
    // destructor.
    QStandardItemModel *leftModel = nullptr;
    QStandardItemModel *rightModel = nullptr;
    // Set by updateWidgets when any listed file fails ToolFileList::isUsableFile; while true it
    // keeps OK off.
    bool badFileFound = false;
};

void PickWriterDialogPrivate::loadSettings()
{
    // Stored keys replace the current ones only when the project holds a value for them. An absent
    // value leaves both lists empty, and the constructor then falls back to the defaults. A stored
    // empty list ends the same way, since both lists come out empty.
    if (KvBaseUtil::hasProjectValue(valueKey("selKeys"))) {
        selKeys = ToolFileList::split(ToolProjectValues::readString(valueKey("selKeys"), {}));
        selNames.clear();
        for (const QString &key : qAsConst(selKeys))
            selNames << keyNames.value(key);
    }
    settings.initStation = ToolProjectValues::readBool(valueKey("initStation"),
                                                       settings.initStation);
    settings.zeroFB = ToolProjectValues::readBool(valueKey("zeroFB"), settings.zeroFB);
    settings.unixText = ToolProjectValues::readBool(valueKey("unixText"), settings.unixText);
    settings.nullFB = ToolProjectValues::readInt(valueKey("nullFB"), settings.nullFB);
    settings.customizedStr = ToolProjectValues::readString(valueKey("customizedStr"),
                                                           settings.customizedStr);
    ToolProjectValues::readList(valueKey("fbNames"), settings.fbNames);
    // The output names follow from fbNames and customizedStr, so they are composed only after both
    // are read.
    updateOutputNames();
}

void PickWriterDialogPrivate::saveSettings() const
{
    ToolProjectValues::writeList(valueKey("selKeys"), selKeys);
    ToolProjectValues::write(valueKey("initStation"), settings.initStation);
    ToolProjectValues::write(valueKey("zeroFB"), settings.zeroFB);
    ToolProjectValues::write(valueKey("unixText"), settings.unixText);
    ToolProjectValues::write(valueKey("nullFB"), int(settings.nullFB));
    ToolProjectValues::write(valueKey("customizedStr"), settings.customizedStr);
    ToolProjectValues::writeList(valueKey("fbNames"), settings.fbNames);
}

void PickWriterDialogPrivate::setDefaults()
{
    selKeys = QStringList{"01", "02", "03"};
    selNames.clear();
    for (const QString &key : qAsConst(selKeys))
        selNames << keyNames.value(key);
    // Only four options are reset; customizedStr and the file list stay as they are.
    const PickWriterSettings defaults;
    settings.initStation = defaults.initStation;
    settings.zeroFB = defaults.zeroFB;
    settings.unixText = defaults.unixText;
    settings.nullFB = defaults.nullFB;
}

void PickWriterDialogPrivate::fillList(QTableView *view, QStandardItemModel *&model,
                                       const QString &title, const QStringList &names)
{
    auto *fresh = new QStandardItemModel(0, 1);
    fresh->setHorizontalHeaderLabels({title});
    for (const QString &name : names) {
        auto *item = new QStandardItem(name);
        item->setEditable(false);
        fresh->appendRow(item);
    }
    // The new model goes on the view before the old one is deleted, so the view never holds a
    // freed model.
    view->setModel(fresh);
    delete model;
    model = fresh;
    view->setShowGrid(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(20);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

QStringList PickWriterDialogPrivate::selectedNames(const QTableView *view)
{
    QStringList names;
    if (!view->selectionModel())
        return names;
    // selectedRows gives each fully selected row once. A view without a model has no selection
    // model, hence the check above.
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        names << index.data().toString();
    return names;
}

void PickWriterDialogPrivate::updateWidgets()
{
    QStringList unchosen;
    // Walking keyNames gives the not-selected names in key order, while the selected list keeps
    // the order the user built.
    for (const QString &name : qAsConst(keyNames)) {
        if (!selNames.contains(name))
            unchosen << name;
    }
    fillList(form.parsLeftView, leftModel, PickWriterDialog::tr("Not selected"), unchosen);
    fillList(form.parsRightView, rightModel, PickWriterDialog::tr("Selected for output"),
             selNames);
    // The predicate flags each row whose file ToolFileList rejects. The result is kept in
    // badFileFound, which setButtons checks.
    badFileFound = table->refresh(PickWriterDialog::tr("FB files for output"), [this](int row) {
        return !ToolFileList::isUsableFile(settings.fbNames.at(row));
    });
    form.fbFilesView->setAlternatingRowColors(true);
    form.fbFilesView->verticalHeader()->show();
    form.originalStationCheck->setChecked(settings.initStation);
    form.setFBZeroCheck->setChecked(settings.zeroFB);
    form.unixTextCheck->setChecked(settings.unixText);
    form.invalidFB->setValue(settings.nullFB);
    form.jobCardTotal->setText(QString::number(settings.fbNames.size()));
    form.customizedStr->setText(settings.customizedStr);
    // value(0) gives an empty text for an empty file list.
    form.outputName->setText(settings.txtNames.value(0));
}

PickWriterDialog::PickWriterDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new PickWriterDialogPrivate)
{
    d->form.setupUi(this);
    d->table = new ToolFileTable(d->form.fbFilesView, &d->settings.fbNames, {25, true}, this);
    // txtNames is derived from fbNames, so ToolListEdits is given it. After an edit, ToolListEdits
    // recomposes the names through compose and redraws through show.
    ToolListEdits::Hooks hooks;
    hooks.derived = {&d->settings.txtNames};
    hooks.compose = [this] { d->updateOutputNames(); };
    hooks.show = [this] {
        d->updateWidgets();
        setButtons();
    };
    d->edits = std::make_unique<ToolListEdits>(d->table, &d->settings.fbNames, hooks);
    connect(d->table, &ToolFileTable::selectionChanged, this, &PickWriterDialog::setButtons);
    d->dataPath = KvProjectManager::instance().define().data_path;
    // keyNames must exist before loadSettings, which maps the stored keys to names through it. For
    // example, row 0 becomes key "01" for "ffid", and row 14 becomes key "15" for "g_stat".
    for (int row = 0; row < 15; ++row)
        d->keyNames.insert(QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0')),
                           tr(ColumnNames[row]));
    d->loadSettings();
    if (d->selNames.isEmpty() && d->selKeys.isEmpty())
        d->setDefaults();
    d->updateWidgets();
    setButtons();
    connect(d->table->header(), &QHeaderView::sectionClicked, this,
            &PickWriterDialog::onHeaderClicked);
}

PickWriterDialog::~PickWriterDialog()
{
    // The two list models have no parent, so they are freed here, before d.
    delete d->leftModel;
    delete d->rightModel;
    delete d;
}

const PickWriterSettings &PickWriterDialog::settings() const
{
    return d->settings;
}

const QStringList &PickWriterDialog::selKeys() const
{
    return d->selKeys;
}

const QStringList &PickWriterDialog::selNames() const
{
    return d->selNames;
}

void PickWriterDialog::accept()
{
    // The settings are stored before the job is handed to the launcher.
    d->saveSettings();
    ToolJobLauncher::launch(new PickWriterJob(d->selKeys, d->settings));
    QDialog::accept();
}

QString PickWriterDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void PickWriterDialog::on_allSelButton_clicked()
{
    // Both lists come from keyNames in key order, "01" to "15".
    d->selKeys = d->keyNames.keys();
    d->selNames = d->keyNames.values();
    d->updateWidgets();
    setButtons();
}

void PickWriterDialog::on_noneSelButton_clicked()
{
    d->selKeys.clear();
    d->selNames.clear();
    d->updateWidgets();
    setButtons();
}

void PickWriterDialog::on_resetButton_clicked()
{
    d->setDefaults();
    d->updateWidgets();
    setButtons();
}

void PickWriterDialog::on_toRightButton_clicked()
{
    const QStringList names = PickWriterDialogPrivate::selectedNames(d->form.parsLeftView);
    if (names.isEmpty())
        return;
    for (const QString &name : names) {
        // The left list shows only unchosen names, so each name is appended once; key(name) finds
        // its key by a reverse lookup.
        d->selNames << name;
        d->selKeys << d->keyNames.key(name);
    }
    d->updateWidgets();
    setButtons();
}

void PickWriterDialog::on_toLeftButton_clicked()
{
    const QStringList names = PickWriterDialogPrivate::selectedNames(d->form.parsRightView);
    if (names.isEmpty())
        return;
    for (const QString &name : names) {
        d->selNames.removeAll(name);
        d->selKeys.removeAll(d->keyNames.key(name));
    }
    d->updateWidgets();
    setButtons();
}

void PickWriterDialog::on_originalStationCheck_stateChanged(int)
{
    d->settings.initStation = d->form.originalStationCheck->isChecked();
}

void PickWriterDialog::on_setFBZeroCheck_stateChanged(int)
{
    d->settings.zeroFB = d->form.setFBZeroCheck->isChecked();
}

void PickWriterDialog::on_unixTextCheck_stateChanged(int)
{
    d->settings.unixText = d->form.unixTextCheck->isChecked();
}

void PickWriterDialog::on_invalidFB_valueChanged(int value)
{
    d->settings.nullFB = value;
}

void PickWriterDialog::on_addButton_clicked()
{
    d->table->addFromChooser(this, d->dataPath, QStringLiteral("FB files (*.cal *.fb *.fit)"));
    d->edits->added();
}

void PickWriterDialog::on_deleteButton_clicked()
{
    // Each selected text removes every equal entry of fbNames, duplicates included.
    for (const QString &text : d->table->selectedTexts())
        d->settings.fbNames.removeAll(text);
    d->edits->removed();
}

void PickWriterDialog::on_clearButton_clicked()
{
    d->settings.customizedStr.clear();
    d->edits->clear();
}

void PickWriterDialog::on_customizedStr_textChanged(const QString &text)
{
    d->settings.customizedStr = text;
    // Every keystroke recomposes the output names and shows the first one.
    d->updateOutputNames();
    d->form.outputName->setText(d->settings.txtNames.value(0));
}

void PickWriterDialog::setButtons()
{
    // OK needs a selected column, a listed file and no rejected file. Delete needs a listed file
    // and a selected row. For example, one selected column and two files, one of which
    // ToolFileList rejects, leave OK off.
    const bool listed = !d->settings.fbNames.isEmpty();
    d->form.deleteButton->setEnabled(listed);
    d->form.clearButton->setEnabled(listed);
    if (!listed)
        d->form.addButton->setFocus();
    d->form.okButton->setEnabled(!d->selKeys.isEmpty() && listed && !d->badFileFound);
    if (!d->table->hasSelection())
        d->form.deleteButton->setEnabled(false);
}

void PickWriterDialog::onHeaderClicked(int)
{
    // Sorting the file list goes through ToolListEdits, like the other list edits.
    d->edits->sort();
}
