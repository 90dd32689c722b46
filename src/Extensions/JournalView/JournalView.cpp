/*
 * A plugin entry for a tool that needs an open project. Its action, when triggered, opens a
 * journal window on the current project's data path.
 */
#include "JournalView.h"

#include "KvJournalView.h"
#include "KvProjectManager.h"

#include <QAction>

JournalView::JournalView() = default;

JournalView::~JournalView() = default;

QString JournalView::name() const
{
    return tr("Journal View");
}

int JournalView::generalID() const
{
    return 3;
}

bool JournalView::needProject() const
{
    return true;
}

QAction *JournalView::createAction() const
{
    auto *action = new QAction(name(), nullptr);
    connect(action, &QAction::triggered, const_cast<JournalView *>(this),
            &JournalView::slotAction);
    return action;
}

void JournalView::slotAction(bool)
{
    // Each trigger opens a new window, and WA_DeleteOnClose frees it when it closes.
    auto *view = new KvJournalView(KvProjectManager::instance().define().data_path);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
}
