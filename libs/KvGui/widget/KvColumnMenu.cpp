#include "KvColumnMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QHeaderView>
#include <QMenu>
#include <QSignalMapper>
#include <QTableView>

namespace KvColumnMenu {

namespace {

// Rows measured when columns are fitted. Qt measures 1000 rows of every column by default,
// beyond the ones on screen, which makes each new block of a big table slow to show;
// the first rows of a block are as wide as the rest of its numbers as a rule.
const int FittedRows = 50;

// Masks hold 32 columns; a column beyond them is never chosen by one.
bool hasBit(quint32 mask, int column)
{
    return column < 32 && (mask >> column) & 1u;
}

void applyColumn(QTableView *view, const QActionGroup *group, int column)
{
    const QList<QAction *> actions = group->actions();
    if (column >= 0 && column < actions.size())
        view->setColumnHidden(column, !actions.at(column)->isChecked());
}

void fitColumns(QTableView *view)
{
    view->horizontalHeader()->setResizeContentsPrecision(FittedRows);
    view->resizeColumnsToContents();
}

} // namespace

void addColumns(QMenu *menu, QActionGroup *group, QSignalMapper *mapper,
                const QStringList &names, quint32 mask)
{
    for (int i = 0; i < names.size(); ++i) {
        QAction *action = menu->addAction(names.at(i));
        QObject::connect(action, &QAction::triggered, mapper,
                         qOverload<>(&QSignalMapper::map));
        action->setCheckable(true);
        action->setChecked(hasBit(mask, i));
        mapper->setMapping(action, i);
        group->addAction(action);
    }
}

quint32 mask(const QActionGroup *group)
{
    quint32 bits = 0;
    const QList<QAction *> actions = group->actions();
    for (int i = 0; i < actions.size() && i < 32; ++i) {
        if (actions.at(i)->isChecked())
            bits |= 1u << i;
    }
    return bits;
}

void setAllChecked(QActionGroup *group, bool checked)
{
    for (QAction *action : group->actions())
        action->setChecked(checked);
}

void showColumn(QTableView *view, const QActionGroup *group, int column)
{
    applyColumn(view, group, column);
    fitColumns(view);
}

void showColumns(QTableView *view, const QActionGroup *group)
{
    for (int i = 0; i < group->actions().size(); ++i)
        applyColumn(view, group, i);
    fitColumns(view);
}

} // namespace KvColumnMenu
