/*
 * Edits the stamping options and the list of job cards. It reads them from the project values on
 * opening and writes them back only in accept, which then launches a PickStampJob built from them.
 * Every change to the cards goes straight into d->settings and is followed by updateWidgets, which
 * pushes the settings into the widgets, rebuilds the table model and recomputes the buttons.
 * fillTable marks a card red and sets badFileFound when either of its files fails
 * ToolFileList::isUsableFile. updateButtons keeps OK disabled while that flag is set or either
 * list is empty.
 */
#include "PickStampDialog.h"

#include "KvProjectManager.h"
#include "PickStampAddDialog.h"
#include "PickStampJob.h"
#include "ToolFileList.h"
#include "ToolJobLauncher.h"
#include "ToolProjectValues.h"
#include "ui_PickStampDialog.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// Builds the project-value key of one field under the PickStamp plugin and this dialog, so
// loadSettings and saveSettings address the same entries.
QString valueKey(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("PickStamp"), QStringLiteral("PickStampDialog"),
                                  QLatin1String(field));
}

const int RowHeight = 40;

} // namespace

class PickStampDialogPrivate
{
public:
    Ui_PickStampDialog form;
    QString dataPath;
    PickStampSettings settings;
    // Owned here, not by the view: it is replaced and deleted in fillTable, and deleted in the
    // destructor after the view lets go.
    QStandardItemModel *model = nullptr;
    // Set by fillTable when any card names an unusable file and read by updateButtons, so
    // fillTable must run first.
    bool badFileFound = false;
};

PickStampDialog::PickStampDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new PickStampDialogPrivate)
{
    d->form.setupUi(this);
    d->dataPath = KvProjectManager::instance().define().data_path;
    loadSettings();
    updateWidgets();
}

PickStampDialog::~PickStampDialog()
{
    // The view goes with the dialog's children, after this; it must not keep a freed model.
    d->form.fileTableView->setModel(nullptr);
    delete d->model;
    delete d;
}

const PickStampSettings &PickStampDialog::settings() const
{
    return d->settings;
}

void PickStampDialog::accept()
{
    // The settings are stored before the job is built from them, and the dialog closes only
    // afterwards.
    saveSettings();
    ToolJobLauncher::launch(new PickStampJob(d->settings));
    QDialog::accept();
}

QString PickStampDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void PickStampDialog::loadSettings()
{
    PickStampSettings &s = d->settings;
    // Each read falls back to the value already in the settings, so a field that was never stored
    // keeps the struct's default.
    s.startByte = ToolProjectValues::readInt(valueKey("startByte"), s.startByte);
    s.clearHeader = ToolProjectValues::readBool(valueKey("clearHeader"), s.clearHeader);
    s.nullFBValue = ToolProjectValues::readInt(valueKey("nullFBValue"), s.nullFBValue);
    s.setFBZero = ToolProjectValues::readBool(valueKey("setFBZero"), s.setFBZero);
    ToolProjectValues::readList(valueKey("fbNames"), s.fbNames);
    ToolProjectValues::readList(valueKey("segyNames"), s.segyNames);
    // Lists that split apart unevenly leave cards with an empty name: red, and no OK.
    s.padCards();
}

void PickStampDialog::saveSettings() const
{
    const PickStampSettings &s = d->settings;
    ToolProjectValues::write(valueKey("startByte"), int(s.startByte));
    ToolProjectValues::write(valueKey("clearHeader"), s.clearHeader);
    ToolProjectValues::write(valueKey("nullFBValue"), int(s.nullFBValue));
    ToolProjectValues::write(valueKey("setFBZero"), s.setFBZero);
    ToolProjectValues::writeList(valueKey("fbNames"), s.fbNames);
    ToolProjectValues::writeList(valueKey("segyNames"), s.segyNames);
}

void PickStampDialog::updateWidgets()
{
    PickStampSettings &s = d->settings;
    d->form.startingByte->setValue(s.startByte);
    d->form.nullFBValue->setValue(s.nullFBValue);
    // A stored value outside the boxes' ranges is shown clamped; the job gets what is shown.
    s.startByte = d->form.startingByte->value();
    s.nullFBValue = d->form.nullFBValue->value();
    d->form.clearBytesCheckBox->setChecked(s.clearHeader);
    d->form.setFBZeroCheckBox->setChecked(s.setFBZero);
    d->form.totalValue->setText(QString::number(s.fbNames.size()));
    fillTable();
    updateButtons();
}

void PickStampDialog::fillTable()
{
    // A fresh model on each refresh; the view takes it before the old one is deleted, so the view
    // never points at freed memory.
    auto *model = new QStandardItemModel(0, 1);
    model->setHorizontalHeaderItem(0, new QStandardItem(tr("Job cards")));
    QTableView *view = d->form.fileTableView;
    view->setModel(model);
    delete d->model;
    d->model = model;
    view->setAlternatingRowColors(true);
    view->verticalHeader()->setDefaultSectionSize(RowHeight);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view->setTextElideMode(Qt::ElideRight);

    d->badFileFound = false;
    const PickStampSettings &s = d->settings;
    for (int i = 0; i < s.fbNames.size(); ++i) {
        // value(i) yields an empty name where segyNames is shorter, instead of reading past its
        // end.
        const QString segyName = s.segyNames.value(i);
        model->setVerticalHeaderItem(i, new QStandardItem(QStringLiteral(" %1 ").arg(i + 1)));
        auto *item = new QStandardItem(s.fbNames.at(i) + QStringLiteral("  ->  ") + segyName);
        if (!ToolFileList::isUsableFile(s.fbNames.at(i))
            || !ToolFileList::isUsableFile(segyName)) {
            item->setForeground(QBrush(QColor(255, 0, 0)));
            d->badFileFound = true;
        }
        model->setItem(i, 0, item);
    }
    // setModel gives the view a new selection model, so the Delete button must be connected again
    // after each rebuild.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PickStampDialog::setDeleteButton);
}

void PickStampDialog::updateButtons()
{
    const PickStampSettings &s = d->settings;
    const bool listed = !s.fbNames.isEmpty();
    d->form.clearButton->setEnabled(listed);
    if (!listed) {
        d->form.deleteButton->setEnabled(false);
        d->form.addButton->setFocus();
    }
    // Example: two cards with both files usable enable OK; one red card, or an emptied list,
    // disables it.
    d->form.okButton->setEnabled(listed && !s.segyNames.isEmpty() && !d->badFileFound);
    setDeleteButton();
}

void PickStampDialog::setDeleteButton()
{
    const QItemSelectionModel *selection = d->form.fileTableView->selectionModel();
    d->form.deleteButton->setEnabled(selection && selection->hasSelection());
}

void PickStampDialog::on_startingByte_valueChanged(int value)
{
    d->settings.startByte = value;
}

void PickStampDialog::on_nullFBValue_valueChanged(int value)
{
    d->settings.nullFBValue = value;
}

void PickStampDialog::on_clearBytesCheckBox_stateChanged(int)
{
    d->settings.clearHeader = d->form.clearBytesCheckBox->isChecked();
}

void PickStampDialog::on_setFBZeroCheckBox_stateChanged(int)
{
    d->settings.setFBZero = d->form.setFBZeroCheckBox->isChecked();
}

void PickStampDialog::on_addButton_clicked()
{
    // The add dialog appends straight into d->settings, so the table is rebuilt whether it was
    // accepted or cancelled.
    PickStampAddDialog dialog(&d->settings, d->dataPath, nullptr);
    dialog.exec();
    updateWidgets();
}

void PickStampDialog::on_deleteButton_clicked()
{
    const QItemSelectionModel *selection = d->form.fileTableView->selectionModel();
    if (!selection || !selection->hasSelection())
        return;
    QVector<int> rows;
    for (const QModelIndex &index : selection->selectedRows(0))
        rows << index.row();
    // From the last row up, so that each index still names its card.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // Example: selected rows 1 and 3 are removed as 3, then 1; in the other order card 3 would
    // have moved up to row 2.
    for (int row : qAsConst(rows)) {
        d->settings.fbNames.removeAt(row);
        d->settings.segyNames.removeAt(row);
    }
    updateWidgets();
}

void PickStampDialog::on_clearButton_clicked()
{
    d->settings.fbNames.clear();
    d->settings.segyNames.clear();
    updateWidgets();
}
