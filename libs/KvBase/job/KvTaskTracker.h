#ifndef KVTASKTRACKER_H
#define KVTASKTRACKER_H

#include <QPointer>
#include <QWidget>

class KvAbstractJob;

namespace Ui {
class KvTaskTracker;
}

//! The window that shows one continuity job's report as it runs, and the writer of the
//! job's log file. It deletes itself after its job is destroyed; closing it only hides it.
class KvTaskTracker : public QWidget
{
    Q_OBJECT

public:
    KvTaskTracker(QPointer<KvAbstractJob> job, QWidget *parent = nullptr);
    ~KvTaskTracker() override;

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void slotOutputInfo(const QString &info);
    void slotOutputPairInfos(const QStringList &infos);
    void slotOutputCurrentDateTime();

private:
    class KvTaskTrackerPrivate;
    KvTaskTrackerPrivate *d;
};

#endif
