/*
 * Runs the options dialog of the header audit. A private object holds the form, the settings read
 * from the project values and the table model of file paths. Each edit of the list (add, delete,
 * clear) changes settings.inputFileNames first; listChanged then recounts fileNum, and
 * showSettings rebuilds the model from that list, so the list decides what the table shows. A
 * header click sorts the list and then sorts the model the same way, which keeps row i equal to
 * entry i. OK saves the settings and hands the launcher a HeaderAuditJob that keeps its own copy
 * of them.
 */
#include "HeaderAuditDialog.h"
#include "ui_HeaderAuditDialog.h"

#include "HeaderAuditJob.h"
#include "KvFileDialog.h"
#include "KvProjectManager.h"
#include "ToolFileList.h"
#include "ToolJobLauncher.h"
#include "ToolProjectValues.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>

#include <algorithm>
#include <functional>

namespace {

// Builds the project-value key of one field under the plugin and dialog names, so loadSettings and
// saveSettings use the same key for each field.
QString valueKey(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("HeaderAudit"),
                                  QStringLiteral("HeaderAuditDialog"), QLatin1String(field));
}

} // namespace

class HeaderAuditDialogPrivate
{
public:
    explicit HeaderAuditDialogPrivate(HeaderAuditDialog *owner);
    ~HeaderAuditDialogPrivate();

    void loadSettings();
    void saveSettings() const;
    void showSettings();
    void createModel();
    void fillTable();
    //! After every edit of the list: the count follows it.
    void listChanged();

    HeaderAuditDialog *q;
    Ui::HeaderAuditDialog form;
    HeaderAuditSettings settings;
    QStandardItemModel *fileModel = nullptr;
    // 0 until the first sort by the header, then 1 or -1 for the last direction; the header slot
    // reads it to choose the next one.
    int sortState = 0;
    QHeaderView *fileHeader = nullptr;
    // Set by fillTable when a listed path fails ToolFileList::isUsableFile; showSettings keeps OK
    // disabled while it is set.
    bool hasInvalidFile = false;
    // The indicator of the list's own last sort (the header's own before the first); the
    // header flips it on every click, also on an empty list, which must not change it.
    int indicatorSection = 0;
    Qt::SortOrder indicatorOrder = Qt::AscendingOrder;
};

HeaderAuditDialogPrivate::HeaderAuditDialogPrivate(HeaderAuditDialog *owner)
    : q(owner)
{
}

HeaderAuditDialogPrivate::~HeaderAuditDialogPrivate()
{
    // The view, a child of the dialog, goes later and must not keep a freed model.
    form.tableView->setModel(nullptr);
    delete fileModel;
}

// Each read falls back to the member's current value, so a key missing from the project keeps the
// default from HeaderAuditSettings.
void HeaderAuditDialogPrivate::loadSettings()
{
    settings.limitMsg = ToolProjectValues::readBool(valueKey("limitMsg"), settings.limitMsg);
    settings.limitMsgNum =
        ToolProjectValues::readInt(valueKey("limitMsgNum"), settings.limitMsgNum);
    ToolProjectValues::readCountedList(valueKey("fileNum"), settings.fileNum,
                                       valueKey("inputFileNames"), settings.inputFileNames);
}

void HeaderAuditDialogPrivate::saveSettings() const
{
    ToolProjectValues::write(valueKey("limitMsg"), settings.limitMsg);
    ToolProjectValues::write(valueKey("limitMsgNum"), settings.limitMsgNum);
    ToolProjectValues::write(valueKey("fileNum"), settings.fileNum);
    ToolProjectValues::writeList(valueKey("inputFileNames"), settings.inputFileNames);
}

void HeaderAuditDialogPrivate::showSettings()
{
    // A fresh model on every call; rows are added only when fileNum is positive, so an empty list
    // leaves just the header.
    createModel();
    form.totalFiles->setText(QString::number(settings.fileNum));
    if (settings.fileNum > 0)
        fillTable();
    form.limitMsg->setChecked(settings.limitMsg);
    form.limitMsgNum->setValue(settings.limitMsgNum);
    form.limitMsgNum->setEnabled(settings.limitMsg);
    const bool listed = settings.fileNum != 0;
    form.clearButton->setEnabled(listed);
    if (!listed)
        form.addButton->setFocus();
    // With an empty list the count alone disables OK; hasInvalidFile matters only after fillTable
    // has just recomputed it.
    form.okButton->setEnabled(listed && !hasInvalidFile);
    // The view has just been given a new model with no selection, so this turns Delete off after
    // each rebuild.
    q->setDeleteButton();
}

void HeaderAuditDialogPrivate::createModel()
{
    auto *model = new QStandardItemModel(0, 1);
    model->setHorizontalHeaderItem(0, new QStandardItem(HeaderAuditDialog::tr("SEGY Files")));
    QTableView *view = form.tableView;
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sorting is on before the model comes, so that the new model keeps the list's order.
    view->setSortingEnabled(true);
    view->setModel(model);
    // The old model is freed only after the view holds the new one, so the view never points at
    // freed memory.
    delete fileModel;
    fileModel = model;
    view->setColumnWidth(0, 513);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Puts back the indicator of the list's last own sort, so the header shows the order the list
    // really has.
    view->horizontalHeader()->setSortIndicator(indicatorSection, indicatorOrder);
}

void HeaderAuditDialogPrivate::fillTable()
{
    hasInvalidFile = false;
    for (int row = 0; row < settings.inputFileNames.size(); ++row) {
        const QString &path = settings.inputFileNames.at(row);
        auto *item = new QStandardItem(path);
        if (!ToolFileList::isUsableFile(path)) {
            item->setForeground(QBrush(QColor(255, 0, 0), Qt::SolidPattern));
            hasInvalidFile = true;
        }
        fileModel->setItem(row, 0, item);
    }
    form.tableView->setAlternatingRowColors(true);
    // fillTable runs on each rebuild; UniqueConnection keeps a single connection if the selection
    // model is the one an earlier call already connected.
    QObject::connect(form.tableView->selectionModel(), &QItemSelectionModel::selectionChanged, q,
                     &HeaderAuditDialog::setDeleteButton, Qt::UniqueConnection);
}

void HeaderAuditDialogPrivate::listChanged()
{
    settings.fileNum = settings.inputFileNames.size();
    showSettings();
}

HeaderAuditDialog::HeaderAuditDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new HeaderAuditDialogPrivate(this))
{
    d->form.setupUi(this);
    // Read from the form before the first showSettings, so createModel shows the form's own
    // indicator until the list is first sorted.
    d->indicatorSection = d->form.tableView->horizontalHeader()->sortIndicatorSection();
    d->indicatorOrder = d->form.tableView->horizontalHeader()->sortIndicatorOrder();
    d->loadSettings();
    d->showSettings();
    // The header belongs to the view and survives the model rebuilds, so this one connection
    // serves every later model.
    d->fileHeader = d->form.tableView->horizontalHeader();
    d->fileHeader->setToolTip(tr("Sort the list"));
    d->sortState = 0;
    connect(d->fileHeader, &QHeaderView::sectionClicked, this,
            &HeaderAuditDialog::slot_fileHeader_sectionClicked);
}

HeaderAuditDialog::~HeaderAuditDialog()
{
    delete d;
}

const HeaderAuditSettings &HeaderAuditDialog::settings() const
{
    return d->settings;
}

int HeaderAuditDialog::sortState() const
{
    return d->sortState;
}

QString HeaderAuditDialog::withSuffix(const QString &name, const QString &suffix)
{
    // For example, "line1.Sgy" with ".sgy" is returned unchanged, while "line1" becomes
    // "line1.sgy".
    if (name.toLower().right(suffix.size()) == suffix)
        return name;
    return name + suffix;
}

void HeaderAuditDialog::accept()
{
    // The settings are saved before the launch, and the job keeps its own copy, so nothing done to
    // the dialog later reaches the job.
    d->saveSettings();
    ToolJobLauncher::launch(new HeaderAuditJob(d->settings));
    QDialog::accept();
}

QString HeaderAuditDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void HeaderAuditDialog::on_addButton_clicked()
{
    const QStringList chosen = KvFileDialog::getOpenFileNames(
        this, tr("Open(multiSelect)"), KvProjectManager::instance().define().data_path,
        QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    // The list is edited first; listChanged then rebuilds the table from it.
    ToolFileList::add(d->settings.inputFileNames, chosen);
    d->listChanged();
}

void HeaderAuditDialog::on_deleteButton_clicked()
{
    QItemSelectionModel *selection = d->form.tableView->selectionModel();
    QStringList removed;
    if (selection) {
        // The paths are collected before any row goes, because each removal makes the indexes that
        // were selected stale.
        for (const QModelIndex &index : selection->selectedRows(0))
            removed << index.data().toString();
        // Row by row: each removal renumbers the rows after it.
        while (selection->hasSelection())
            d->fileModel->removeRow(selection->selectedIndexes().first().row());
    }
    // The list is then edited with these paths, and listChanged rebuilds the table from the list.
    ToolFileList::removeFirst(d->settings.inputFileNames, removed);
    d->listChanged();
}

void HeaderAuditDialog::on_clearButton_clicked()
{
    d->settings.inputFileNames.clear();
    d->listChanged();
}

void HeaderAuditDialog::slot_fileHeader_sectionClicked(int section)
{
    // The header has already flipped its indicator on this click; putting back the stored one
    // leaves an empty list's header unchanged, and sortState is not touched.
    if (d->settings.fileNum <= 0) {
        d->fileHeader->setSortIndicator(d->indicatorSection, d->indicatorOrder);
        return;
    }
    QStringList &list = d->settings.inputFileNames;
    // The direction alternates from the state: 0 or -1 gives ascending (state 1), 1 gives
    // descending (state -1). So the first click sorts ascending, the second descending, the third
    // ascending again.
    if (d->sortState == 1) {
        d->indicatorOrder = Qt::DescendingOrder;
        d->sortState = -1;
        std::sort(list.begin(), list.end(), std::greater<QString>());
    } else {
        d->indicatorOrder = Qt::AscendingOrder;
        d->sortState = 1;
        std::sort(list.begin(), list.end());
    }
    d->indicatorSection = section;
    // The view sorts its model by the indicator, in the same order as the list: row i and
    // entry i stay the same path without a new model.
    d->fileHeader->setSortIndicator(section, d->indicatorOrder);
    d->fileModel->sort(0, d->indicatorOrder);
}

void HeaderAuditDialog::setDeleteButton()
{
    const QItemSelectionModel *selection = d->form.tableView->selectionModel();
    d->form.deleteButton->setEnabled(selection && selection->hasSelection());
}

void HeaderAuditDialog::on_limitMsg_clicked()
{
    // Options go into the settings at once but reach the project values only through accept.
    d->settings.limitMsg = d->form.limitMsg->isChecked();
    d->form.limitMsgNum->setEnabled(d->settings.limitMsg);
}

void HeaderAuditDialog::on_limitMsgNum_valueChanged(int arg1)
{
    d->settings.limitMsgNum = arg1;
}
