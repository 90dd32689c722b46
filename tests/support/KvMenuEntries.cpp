/*
 * Lists a menu's actions in order, one entry each, as object names or as texts.
 */
#include "KvMenuEntries.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace KvMenuEntries {

QStringList names(const QWidget *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions()) {
        // A submenu entry takes its QMenu's object name, not the action's. A separator never
        // reports a name or a text.
        if (action->isSeparator())
            names << QStringLiteral("-");
        else if (action->menu())
            names << action->menu()->objectName();
        else
            names << action->objectName();
    }
    return names;
}

QStringList texts(const QWidget *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace KvMenuEntries
