#ifndef KVSENSITIVITYEDITOR_H
#define KVSENSITIVITYEDITOR_H

#include "KvAbstractGadget.h"
#include "KvQuillonGlobal.h"

#include <QScopedPointer>

class KvSensitivityEditorPrivate;

//! A tool-bar spin box for the picking sensitivity in milliseconds. It starts with the value
//! stored under "Sensitivity" in the program's settings (0 when none is stored) and stores
//! its value there when it is destroyed.
class KVQUILLON_EXPORT KvSensitivityEditor : public KvAbstractGadget
{
    Q_OBJECT

public:
    explicit KvSensitivityEditor(QWidget *parent = nullptr);
    //! Stores the value under "Sensitivity".
    ~KvSensitivityEditor() override;

    int value() const;
    //! Emits valueChanged when the value changes.
    void setValue(int value);

signals:
    void valueChanged(int value);

protected:
    void changeEvent(QEvent *event) override;

public slots:
    //! Emits valueChanged with the current value, changed or not.
    void populate() override;

private:
    QScopedPointer<KvSensitivityEditorPrivate> d;
};

#endif
