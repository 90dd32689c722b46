/*
 * A spin box gadget whose value is read from the program settings on construction and written back
 * when its private part is destroyed; its changes are passed on through valueChanged.
 */
#include "KvSensitivityEditor.h"

#include "ui_KvSensitivityEditor.h"

#include <QEvent>
#include <QSettings>

namespace {

const QString SensitivityKey = QStringLiteral("Sensitivity");

} // namespace

class KvSensitivityEditorPrivate
{
public:
    explicit KvSensitivityEditorPrivate(KvSensitivityEditor *owner)
        : owner(owner)
    {
    }

    // Runs before QWidget's destructor removes the children, so the spin box can still be read.
    ~KvSensitivityEditorPrivate()
    {
        QSettings().setValue(SensitivityKey, ui.sensitivity->value());
    }

    KvSensitivityEditor *owner;
    Ui::KvSensitivityEditor ui;
};

KvSensitivityEditor::KvSensitivityEditor(QWidget *parent)
    : KvAbstractGadget(parent)
    , d(new KvSensitivityEditorPrivate(this))
{
    d->ui.setupUi(this);
    // QOverload selects the int version of the spin box's valueChanged signal.
    connect(d->ui.sensitivity, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &KvSensitivityEditor::valueChanged);
    // Made after the connection, so a restored value that differs from the spin box's start is
    // signalled too.
    d->ui.sensitivity->setValue(QSettings().value(SensitivityKey, 0).toInt());
}

// The private part stores the value while the spin box still exists: children go only in
// QWidget's destructor.
KvSensitivityEditor::~KvSensitivityEditor() = default;

int KvSensitivityEditor::value() const
{
    return d->ui.sensitivity->value();
}

void KvSensitivityEditor::setValue(int value)
{
    d->ui.sensitivity->setValue(value);
}

void KvSensitivityEditor::populate()
{
    emit valueChanged(value());
}

void KvSensitivityEditor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        d->ui.retranslateUi(this);
    QWidget::changeEvent(event);
}
