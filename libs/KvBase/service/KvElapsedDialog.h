#ifndef KVELAPSEDDIALOG_H
#define KVELAPSEDDIALOG_H

#include "KvBaseGlobal.h"

#include <QDialog>
#include <QScopedPointer>

class KvElapsedDialogPrivate;

//! A ten-second countdown: "Dismiss" accepts it; when the time runs out it closes itself,
//! rejected.
class KVBASE_EXPORT KvElapsedDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KvElapsedDialog(QWidget *parent = nullptr);
    ~KvElapsedDialog() override;

    //! Restarts the one-second tick; the seconds left stay as they are and \a seconds is
    //! not used.
    void setElapsedTime(int seconds);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QScopedPointer<KvElapsedDialogPrivate> d;
};

#endif
