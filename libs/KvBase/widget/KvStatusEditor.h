#ifndef KVSTATUSEDITOR_H
#define KVSTATUSEDITOR_H

#include "KvAbstractGadget.h"

#include <QScopedPointer>

class KvStatusEditorPrivate;

//! A tool-bar gadget of one check box with a caption, reporting its state by stateChanged.
class KVBASE_EXPORT KvStatusEditor : public KvAbstractGadget
{
    Q_OBJECT

public:
    explicit KvStatusEditor(const QString &caption = QStringLiteral("Undefined"),
                            QWidget *parent = nullptr);
    ~KvStatusEditor() override;

    //! A text equal to the stored caption changes nothing.
    void setCaption(const QString &caption);
    //! The text on the check box.
    QString caption() const;

    void setStatus(bool checked);
    bool status() const;

    //! Announces the state: stateChanged(1) when checked, stateChanged(0) when not.
    void populate() override;

signals:
    //! Qt::Unchecked or Qt::Checked from the check box; 0 or 1 from populate.
    void stateChanged(int state);

protected:
    void changeEvent(QEvent *event) override;

private:
    QScopedPointer<KvStatusEditorPrivate> d;
};

#endif
