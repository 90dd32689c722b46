/*
 * A text area whose context menu adds a "Clear" entry below the standard ones; each opening builds
 * a fresh menu and deletes it once closed.
 */
#include "CustomTextEdit.h"

#include <QContextMenuEvent>
#include <QMenu>

CustomTextEdit::CustomTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

QSize CustomTextEdit::sizeHint() const
{
    return QSize(100, 30);
}

QMenu *CustomTextEdit::createContextMenu()
{
    QMenu *menu = createStandardContextMenu();
    menu->addSeparator();
    QAction *clearAction = menu->addAction(tr("Clear"));
    connect(clearAction, &QAction::triggered, this, &QTextEdit::clear);
    return menu;
}

void CustomTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // exec blocks until the menu closes, so the menu can be deleted right after it returns.
    QMenu *menu = createContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}
