/*
 * Builds the pick page from its form and offers the form's "&Pick" menu, plus one action per
 * general plugin of the pick factory.
 */
#include "KvPickWidget.h"
#include "ui_KvPickWidget.h"

#include "KvGeneralFactory.h"
#include "KvGeneralPlugin.h"

#include <QEvent>

class KvPickWidgetPrivate
{
public:
    explicit KvPickWidgetPrivate(KvPickWidget *owner)
        : owner(owner)
    {
    }

    KvPickWidget *owner;
    Ui_KvPickWidget form;
};

KvPickWidget::KvPickWidget()
    : d(new KvPickWidgetPrivate(this))
{
    d->form.setupUi(this);
}

KvPickWidget::~KvPickWidget() = default;

QMenu *KvPickWidget::menu() const
{
    return d->form.menuPick;
}

QList<QAction *> KvPickWidget::pluginActions() const
{
    QList<QAction *> actions;
    for (const KvGeneralPlugin *plugin : KvGeneralFactory::pickInstance().plugins())
        actions.append(plugin->createAction());
    return actions;
}

void KvPickWidget::changeEvent(QEvent *event)
{
    // Only the form's own texts are redone here; the base class still receives every event,
    // language changes included.
    if (event->type() == QEvent::LanguageChange)
        d->form.retranslateUi(this);
    KvModuleWidget::changeEvent(event);
}
