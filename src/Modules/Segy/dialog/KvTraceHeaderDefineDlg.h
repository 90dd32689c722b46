#ifndef KVTRACEHEADERDEFINEDLG_H
#define KVTRACEHEADERDEFINEDLG_H

#include "KvAbstractDefineDlg.h"

#include <QScopedPointer>

class KvTraceHeaderDefineDlgPrivate;

//! "Define Trace Header": where the 15 identifying words lie in every SEG-Y trace header,
//! stored as the project's trace-header definition. A named SEG-Y file previews its first
//! 100 trace headers as the form reads them, again at every change, with implausible words
//! in red; "Create Index" stores the form and writes that file's index.
//!
//! Save is enabled while the form differs from the definition read at opening. It closes
//! the dialog once the definition was stored, after asking the user to remove the index
//! files when the FFID, channel or offset word moved; a definition that is already stored
//! leaves it open, and one that could not be stored is reported.
class KvTraceHeaderDefineDlg : public KvAbstractDefineDlg
{
    Q_OBJECT

public:
    explicit KvTraceHeaderDefineDlg(QWidget *parent = nullptr);
    ~KvTraceHeaderDefineDlg() override;

    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void settingChanged();
    void on_txtFileName_textChanged(const QString &fileName);
    void on_btnFileSelect_clicked(bool checked);
    void on_btnDefault_clicked(bool checked);
    void on_btnGenerateIndex_clicked(bool checked);

private:
    friend class KvTraceHeaderDefineDlgPrivate;
    QScopedPointer<KvTraceHeaderDefineDlgPrivate> d;
};

#endif
