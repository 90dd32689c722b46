/*
 * Two QStandardItemModels, one per table, hold a name and a file column for each view. rowViews
 * maps each name item to a guarded pointer to its view, and selectedViewControllers reads the
 * linked model top down through that map. The buttons move rows with transfer or moveLinked, which
 * take items out and put them back without deleting them, so the map's keys stay valid across
 * every move. accept checks the linked views' kinds before closing.
 */
#include "KvLinkWindowDlg.h"

#include "ui_KvLinkWindowDlg.h"

#include "KvMessageBox.h"
#include "KvPlaneViewController.h"

#include <QHash>
#include <QPointer>
#include <QStandardItemModel>

#include <algorithm>

namespace {

//! Where a row keeps the view it stands for, for those who read the tables.
const int ViewRole = Qt::UserRole + 1;

} // namespace

class KvLinkWindowDlgPrivate
{
public:
    explicit KvLinkWindowDlgPrivate(KvLinkWindowDlg *owner)
        : q(owner)
    {
    }

    void setHeaders(QStandardItemModel &model);
    void append(QStandardItemModel &model, KvPlaneViewController *view);
    //! The selected rows of \a table, highest first.
    static QList<int> selectedRows(const QTableView *table);
    //! Moves \a rows of \a from, in the order given, to the end of \a to.
    void transfer(QStandardItemModel &from, QStandardItemModel &to, const QList<int> &rows);
    //! Moves the highest selected linked row by \a step and selects it alone.
    void moveLinked(int step);
    void fitColumns();
    //! True when every linked view edits, or none does.
    bool checkViewTypes() const;

    KvLinkWindowDlg *q;
    Ui::KvLinkWindowDlg ui;
    QStandardItemModel availableModel;
    QStandardItemModel linkedModel;
    //! The view of each row's first item, guarded: the rows hold plain pointers, which
    //! must not be read once their view is gone.
    QHash<const QStandardItem *, QPointer<KvPlaneViewController>> rowViews;
};

void KvLinkWindowDlgPrivate::setHeaders(QStandardItemModel &model)
{
    model.setHorizontalHeaderLabels(
        {QCoreApplication::translate("KvLinkWindowDlgPrivate", "Name"),
         QCoreApplication::translate("KvLinkWindowDlgPrivate", "SEGY File")});
}

void KvLinkWindowDlgPrivate::append(QStandardItemModel &model, KvPlaneViewController *view)
{
    if (!view)
        return;
    // The view is also stored in the item under ViewRole, but this dialog reads it only through
    // rowViews, behind a QPointer.
    auto *name = new QStandardItem(view->description());
    name->setData(QVariant::fromValue(view), ViewRole);
    rowViews.insert(name, view);
    // A view without the SegyFile property shows an empty file cell.
    auto *file = new QStandardItem(view->property("SegyFile").toString());
    model.appendRow({name, file});
}

QList<int> KvLinkWindowDlgPrivate::selectedRows(const QTableView *table)
{
    QList<int> rows;
    // selectedIndexes holds one index per selected cell, so without the contains test a two-column
    // row would appear twice.
    for (const QModelIndex &index : table->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    // Highest first lets transfer take rows one after another without shifting the indexes still
    // to come.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    return rows;
}

void KvLinkWindowDlgPrivate::transfer(QStandardItemModel &from, QStandardItemModel &to,
                                      const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    // takeRow hands the items over undeleted, so rowViews still finds them. With rows 2 and 0, row
    // 2 is appended first, then row 0.
    for (int row : rows)
        to.appendRow(from.takeRow(row));
    fitColumns();
}

void KvLinkWindowDlgPrivate::moveLinked(int step)
{
    const QList<int> rows = selectedRows(ui.sViewControllers);
    if (rows.isEmpty())
        return;
    // Only the highest selected row moves. With rows 3 and 1 selected and a step of -1, row 3 goes
    // to 2, and the selection becomes that row alone.
    const int row = rows.first();
    const int target = row + step;
    // At the top or bottom edge the move is ignored.
    if (target < 0 || target >= linkedModel.rowCount())
        return;
    linkedModel.insertRow(target, linkedModel.takeRow(row));
    ui.sViewControllers->selectionModel()->select(
        linkedModel.index(target, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void KvLinkWindowDlgPrivate::fitColumns()
{
    ui.aViewControllers->resizeColumnsToContents();
    ui.sViewControllers->resizeColumnsToContents();
}

bool KvLinkWindowDlgPrivate::checkViewTypes() const
{
    const QList<KvPlaneViewController *> views = q->selectedViewControllers();
    // all_of returns true on an empty list, so first() is reached only when there is a view. Every
    // view is compared with the first one's editable flag.
    return std::all_of(views.begin(), views.end(), [&views](const KvPlaneViewController *view) {
        return view->editable() == views.first()->editable();
    });
}

KvLinkWindowDlg::KvLinkWindowDlg(const QList<KvPlaneViewController *> &available,
                                 const QList<KvPlaneViewController *> &linked, QWidget *parent)
    : KvDialog(parent)
    , d(new KvLinkWindowDlgPrivate(this))
{
    d->ui.setupUi(this);
    d->setHeaders(d->availableModel);
    d->setHeaders(d->linkedModel);
    for (KvPlaneViewController *view : available)
        d->append(d->availableModel, view);
    for (KvPlaneViewController *view : linked)
        d->append(d->linkedModel, view);
    d->ui.aViewControllers->setModel(&d->availableModel);
    d->ui.sViewControllers->setModel(&d->linkedModel);
    d->fitColumns();
}

KvLinkWindowDlg::~KvLinkWindowDlg()
{
    // The tables go with the form, after the models they show: let go of them first.
    d->ui.aViewControllers->setModel(nullptr);
    d->ui.sViewControllers->setModel(nullptr);
    delete d;
}

QList<KvPlaneViewController *> KvLinkWindowDlg::selectedViewControllers() const
{
    QList<KvPlaneViewController *> views;
    for (int row = 0; row < d->linkedModel.rowCount(); ++row) {
        // Column 0 holds the name item. A view destroyed meanwhile leaves its QPointer null, and
        // value also gives null for an unknown item, so neither is listed.
        if (KvPlaneViewController *view = d->rowViews.value(d->linkedModel.item(row, 0)))
            views << view;
    }
    return views;
}

void KvLinkWindowDlg::accept()
{
    // The dialog stays open on a mixed list, so the user can move rows and press OK again.
    if (!d->checkViewTypes()) {
        KvMessageBox::warning(
            this, QObject::tr("Warning"),
            tr("Different type of data can not be displayed in a parallel view."));
        return;
    }
    KvDialog::accept();
}

QString KvLinkWindowDlg::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvLinkWindowDlg::on_selAllBtn_clicked()
{
    QList<int> rows;
    // Indexes are built highest first, as selectedRows gives them, so transfer never takes a row
    // whose index has shifted.
    for (int row = d->availableModel.rowCount() - 1; row >= 0; --row)
        rows << row;
    d->transfer(d->availableModel, d->linkedModel, rows);
}

void KvLinkWindowDlg::on_selectBtn_clicked()
{
    d->transfer(d->availableModel, d->linkedModel, d->selectedRows(d->ui.aViewControllers));
}

void KvLinkWindowDlg::on_unselectBtn_clicked()
{
    d->transfer(d->linkedModel, d->availableModel, d->selectedRows(d->ui.sViewControllers));
}

void KvLinkWindowDlg::on_resetBtn_clicked()
{
    QList<int> rows;
    for (int row = d->linkedModel.rowCount() - 1; row >= 0; --row)
        rows << row;
    d->transfer(d->linkedModel, d->availableModel, rows);
}

void KvLinkWindowDlg::on_moveUpButton_clicked()
{
    d->moveLinked(-1);
}

void KvLinkWindowDlg::on_moveDownButton_clicked()
{
    d->moveLinked(1);
}
