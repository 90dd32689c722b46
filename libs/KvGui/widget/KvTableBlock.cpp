/*
 * Keeps a table dialog's row block (start and count) and its column menu, and stores both as
 * project values. restore reads the saved block and mask, buildMenu builds the menu from that
 * mask, and connectMenu wires it to the dialog's slots. Every column operation and save do nothing
 * until buildMenu has set the action group. Column visibility always follows the check states: it
 * is applied per column or for all, then the columns are refitted.
 */
#include "KvTableBlock.h"

#include "KvBaseUtil.h"
#include "KvColumnMenu.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

class KvTableBlockPrivate
{
public:
    KvTableBlockPrivate(const QString &startKey, const QString &countKey,
                        const QString &listKey)
        : startKey(startKey)
        , countKey(countKey)
        , listKey(listKey)
    {
    }

    const QString startKey;
    const QString countKey;
    const QString listKey;
    int start = 0;
    int count = 0;
    // Every column action is mapped through this to its column index. The signal that carries the
    // index is connected by connectMenu.
    QSignalMapper mapper;
    // Owned by the dialog and by the menu.
    QTableView *view = nullptr;
    // Null until buildMenu; the guards below test it.
    QActionGroup *itemGroup = nullptr;
    QAction *selectAll = nullptr;
    QAction *deselectAll = nullptr;
};

KvTableBlock::KvTableBlock(const QString &startKey, const QString &countKey,
                           const QString &listKey)
    : d(new KvTableBlockPrivate(startKey, countKey, listKey))
{
}

KvTableBlock::~KvTableBlock() = default;

int KvTableBlock::start() const
{
    return d->start;
}

int KvTableBlock::count() const
{
    return d->count;
}

void KvTableBlock::setBlock(int start, int count)
{
    d->start = start;
    d->count = count;
}

void KvTableBlock::bound(int rows)
{
    // Example: with 100 rows, start 150 and count 20 become start 100 and count min(20, 1) = 1.
    // With 0 rows, the start becomes 1 and the count min(count, 0).
    d->start = std::max(1, std::min(d->start, rows));
    d->count = std::min(d->count, rows - d->start + 1);
}

quint32 KvTableBlock::restore(const QString &presentKey, int start, int count, quint32 mask)
{
    d->start = start;
    d->count = count;
    // Only presentKey decides whether anything is read; when it is there, all three keys are read,
    // missing or not.
    if (!KvBaseUtil::hasProjectValue(presentKey))
        return mask;
    d->start = KvBaseUtil::projectValue(d->startKey).toInt();
    d->count = KvBaseUtil::projectValue(d->countKey).toInt();
    return KvBaseUtil::projectValue(d->listKey).toUInt();
}

void KvTableBlock::buildMenu(QWidget *dialog, QToolButton *button, QTableView *view,
                             const QStringList &names, quint32 mask,
                             const QString &selectAllText, const QString &deselectAllText)
{
    d->view = view;
    auto *menu = new QMenu(button);
    d->itemGroup = new QActionGroup(dialog);
    d->itemGroup->setExclusive(false);
    // Sizes every section to its contents once, before any column is hidden.
    view->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    KvColumnMenu::addColumns(menu, d->itemGroup, &d->mapper, names, mask);
    // Applies the mask to each column. Each call refits every column, so n names refit the table n
    // times.
    for (int i = 0; i < names.size(); ++i)
        showColumn(i);
    menu->addSeparator();
    // These two actions stay out of the group, so mask and setAllChecked see only the column
    // actions, and action i remains column i.
    d->selectAll = menu->addAction(selectAllText);
    d->deselectAll = menu->addAction(deselectAllText);
    button->setMenu(menu);
}

QActionGroup *KvTableBlock::itemGroup() const
{
    return d->itemGroup;
}

void KvTableBlock::showColumn(int column)
{
    if (d->itemGroup)
        KvColumnMenu::showColumn(d->view, d->itemGroup, column);
}

void KvTableBlock::showColumns()
{
    if (d->itemGroup)
        KvColumnMenu::showColumns(d->view, d->itemGroup);
}

void KvTableBlock::setAllShown(bool shown)
{
    if (!d->itemGroup)
        return;
    KvColumnMenu::setAllChecked(d->itemGroup, shown);
    // setChecked does not emit triggered, so the mapper never fires; the columns must be applied
    // here.
    showColumns();
}

void KvTableBlock::save() const
{
    if (!d->itemGroup)
        return;
    KvBaseUtil::setProjectValue(d->listKey, KvColumnMenu::mask(d->itemGroup));
    KvBaseUtil::setProjectValue(d->startKey, d->start);
    KvBaseUtil::setProjectValue(d->countKey, d->count);
}

QSignalMapper *KvTableBlock::mapper() const
{
    // Points into the private part, so connections made through it last only as long as this
    // block.
    return &d->mapper;
}

QAction *KvTableBlock::selectAllAction() const
{
    return d->selectAll;
}

QAction *KvTableBlock::deselectAllAction() const
{
    return d->deselectAll;
}
