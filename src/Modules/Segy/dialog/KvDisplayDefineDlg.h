#ifndef KVDISPLAYDEFINEDLG_H
#define KVDISPLAYDEFINEDLG_H

#include "KvAbstractDefineDlg.h"

#include <QScopedPointer>

class KvDisplayDefineDlgPrivate;

//! "Display Setting": the project's trace display settings (time window, time lines, bulk
//! shift, AGC, gain, traces per screen, steps and overlap), read at construction and
//! stored on OK. Boxes whose values contradict the time window turn pink; they block
//! nothing. The polarity is not shown and keeps its stored value.
//!
//! OK closes the dialog once the settings are stored or when nothing changed; a store that
//! fails is reported and the dialog stays open.
class KvDisplayDefineDlg : public KvAbstractDefineDlg
{
    Q_OBJECT

public:
    explicit KvDisplayDefineDlg(QWidget *parent = nullptr);
    ~KvDisplayDefineDlg() override;

    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void slotValueChanged();
    void on_btnDefault_clicked(bool checked);
    void on_aligning_editingFinished();
    void on_scr_TrNum_valueChanged(int traces);

private:
    friend class KvDisplayDefineDlgPrivate;
    QScopedPointer<KvDisplayDefineDlgPrivate> d;
};

#endif
