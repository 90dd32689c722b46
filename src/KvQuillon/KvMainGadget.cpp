/*
 * Turns a list of actions into a grid of flat tool buttons and keeps a guarded list of the actions
 * shown so far. setActions removes every button, deletes each listed action missing from the new
 * list, lays the new list out and adds its actions to the list without duplicates. Buttons are
 * rebuilt on every call, while an action lives on across calls until it drops out of a list.
 */
#include "KvMainGadget.h"

#include "ui_KvMainGadget.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace {

const QSize ButtonSize(32, 32);
const QSize IconSize(24, 24);

QToolButton *buttonFor(QAction *action)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setFixedSize(ButtonSize);
    button->setIconSize(IconSize);
    button->setDefaultAction(action);
    return button;
}

} // namespace

class KvMainGadgetPrivate
{
public:
    explicit KvMainGadgetPrivate(KvMainGadget *owner)
        : owner(owner)
    {
    }

    void clearLayout();
    void dropStale(const QList<QAction *> &actions);
    void layOut(const QList<QAction *> &actions);

    KvMainGadget *owner;
    Ui::KvMainGadget ui;
    //! Guarded: an action deleted elsewhere reads as null.
    QList<QPointer<QAction>> shown;
};

void KvMainGadgetPrivate::clearLayout()
{
    // Takes items from the front until the layout is empty, deleting each button or filler label
    // with its layout item.
    while (QLayoutItem *item = ui.gridLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void KvMainGadgetPrivate::dropStale(const QList<QAction *> &actions)
{
    // Walks backwards so removeAt does not shift entries not yet visited; an entry whose action
    // was deleted elsewhere reads as null and is removed, and deleting null does nothing.
    for (int i = shown.size() - 1; i >= 0; --i) {
        QAction *action = shown.at(i).data();
        if (action && actions.contains(action))
            continue;
        shown.removeAt(i);
        delete action;
    }
}

void KvMainGadgetPrivate::layOut(const QList<QAction *> &actions)
{
    // Starting at row 1 makes the first toggle give row 0, and column rises on every even index,
    // so actions a, b, c go to (0,1), (1,1) and (0,2).
    int row = 1;
    int column = 0;
    for (int i = 0; i < actions.size(); ++i) {
        row = (row + 1) % 2;
        if (i % 2 == 0)
            ++column;
        ui.gridLayout->addWidget(buttonFor(actions.at(i)), row, column);
    }
    // Keeps the grid two rows high.
    if (actions.size() == 1)
        ui.gridLayout->addWidget(new QLabel, 1, 0);
}

KvMainGadget::KvMainGadget(QWidget *parent)
    : QWidget(parent)
    , d(new KvMainGadgetPrivate(this))
{
    d->ui.setupUi(this);
    d->clearLayout();
}

KvMainGadget::~KvMainGadget() = default;

bool KvMainGadget::setActions(const QList<QAction *> &actions)
{
    d->clearLayout();
    // An empty list returns before dropStale, so the actions shown earlier are neither dropped nor
    // deleted.
    if (actions.isEmpty())
        return true;
    d->dropStale(actions);
    d->layOut(actions);
    for (QAction *action : actions) {
        if (!d->shown.contains(action))
            d->shown.append(action);
    }
    return true;
}

void KvMainGadget::clearButtons()
{
    d->clearLayout();
}

void KvMainGadget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        d->ui.retranslateUi(this);
    QWidget::changeEvent(event);
}
