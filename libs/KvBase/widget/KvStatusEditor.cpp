/*
 * A gadget wrapping one check box whose state is forwarded as stateChanged. The caption is kept in
 * the private part so that it survives retranslation.
 */
#include "KvStatusEditor.h"
#include "ui_KvStatusEditor.h"

#include <QEvent>

class KvStatusEditorPrivate
{
public:
    Ui::KvStatusEditor form;
    // Kept apart from the check box, whose text a language change resets.
    QString caption;
};

KvStatusEditor::KvStatusEditor(const QString &caption, QWidget *parent)
    : KvAbstractGadget(parent)
    , d(new KvStatusEditorPrivate)
{
    d->form.setupUi(this);
    connect(d->form.status, &QCheckBox::stateChanged, this, &KvStatusEditor::stateChanged);
    // The designed text is cleared. With an empty caption the box stays blank, since setCaption
    // would see no change from the empty stored caption.
    d->form.status->setText(QString());
    if (!caption.isEmpty())
        setCaption(caption);
}

KvStatusEditor::~KvStatusEditor() = default;

void KvStatusEditor::setCaption(const QString &caption)
{
    if (caption == d->caption)
        return;
    d->caption = caption;
    d->form.status->setText(caption);
}

QString KvStatusEditor::caption() const
{
    return d->form.status->text();
}

void KvStatusEditor::setStatus(bool checked)
{
    d->form.status->setChecked(checked);
}

bool KvStatusEditor::status() const
{
    return d->form.status->isChecked();
}

void KvStatusEditor::populate()
{
    emit stateChanged(status() ? 1 : 0);
}

void KvStatusEditor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        d->form.retranslateUi(this);
        // retranslateUi restores the designed text, so the stored caption is put back afterwards.
        d->form.status->setText(d->caption);
    }
    KvAbstractGadget::changeEvent(event);
}
