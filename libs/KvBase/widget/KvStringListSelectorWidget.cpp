/*
 * Two list views, available and selected, each show a string model owned by the private part. The
 * buttons either mark every row of both lists or move the marked strings from one list to the
 * other. The destructor detaches the models from the views first.
 */
#include "KvStringListSelectorWidget.h"
#include "ui_KvStringListSelectorWidget.h"

#include <QItemSelectionModel>
#include <QStringListModel>

namespace {

void selectAll(QListView *view)
{
    QItemSelectionModel *selection = view->selectionModel();
    auto *model = qobject_cast<QStringListModel *>(view->model());
    if (!selection || !model || model->rowCount() == 0)
        return;
    // One range from the first row to the last is added to any existing marks; Select never clears
    // a mark.
    const QItemSelection all(model->index(0, 0), model->index(model->rowCount() - 1, 0));
    selection->select(all, QItemSelectionModel::Select);
}

// Moves the marked strings of \a source to the end of \a target; a string leaves the
// source wholly and arrives once.
void moveMarked(QListView *source, QListView *target)
{
    QItemSelectionModel *selection = source->selectionModel();
    auto *from = qobject_cast<QStringListModel *>(source->model());
    auto *to = qobject_cast<QStringListModel *>(target->model());
    if (!selection || !from || !to)
        return;
    QStringList remaining = from->stringList();
    QStringList arrived = to->stringList();
    QStringList picked;
    const QModelIndexList rows = selection->selectedRows(0);
    for (const QModelIndex &row : rows)
        picked << remaining.value(row.row());
    for (const QString &text : qAsConst(picked))
        remaining.removeAll(text);
    from->setStringList(remaining);
    arrived << picked;
    // removeDuplicates also drops copies of strings already in the target and keeps the first
    // place of each. A moved string that was already there therefore stays at its old position.
    arrived.removeDuplicates();
    to->setStringList(arrived);
}

} // namespace

class KvStringListSelectorWidgetPrivate
{
public:
    Ui::KvStringListSelectorWidget form;
    QStringListModel available;
    QStringListModel selected;
};

KvStringListSelectorWidget::KvStringListSelectorWidget(QWidget *parent)
    : QWidget(parent)
    , d(new KvStringListSelectorWidgetPrivate)
{
    d->form.setupUi(this);
    // The font is set on the whole widget, so both lists and the buttons use it.
    QFont font(QStringLiteral("MSYH"));
    font.setPointSize(9);
    setFont(font);
    d->form.selectedList->setModel(&d->selected);
    d->form.availableList->setModel(&d->available);
}

KvStringListSelectorWidget::~KvStringListSelectorWidget()
{
    d->form.availableList->setModel(nullptr);
    d->form.selectedList->setModel(nullptr);
}

void KvStringListSelectorWidget::setAvailableStringList(const QStringList &strings)
{
    d->available.setStringList(strings);
}

QStringList KvStringListSelectorWidget::availableStringList() const
{
    return d->available.stringList();
}

void KvStringListSelectorWidget::setSelectedStringList(const QStringList &strings)
{
    d->selected.setStringList(strings);
}

QStringList KvStringListSelectorWidget::selectedStringList() const
{
    return d->selected.stringList();
}

void KvStringListSelectorWidget::on_btnAll_clicked(bool)
{
    selectAll(d->form.availableList);
    selectAll(d->form.selectedList);
}

void KvStringListSelectorWidget::on_btnSelect_clicked(bool)
{
    moveMarked(d->form.availableList, d->form.selectedList);
}

void KvStringListSelectorWidget::on_btnDeselect_clicked(bool)
{
    moveMarked(d->form.selectedList, d->form.availableList);
}
