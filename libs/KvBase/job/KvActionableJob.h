#ifndef KVACTIONABLEJOB_H
#define KVACTIONABLEJOB_H

#include "KvAbstractJob.h"

class QAction;

//! A job bound to a QAction, which it does not own.
class KVBASE_EXPORT KvActionableJob : public KvAbstractJob
{
    Q_OBJECT

public:
    explicit KvActionableJob(QAction *action, QObject *parent = nullptr);
    ~KvActionableJob() override;

    QAction *targetAction() const;

private:
    class KvActionableJobPrivate;
    KvActionableJobPrivate *d;
};

#endif
