/*
 * Registers a non-null job with the task manager, then starts it.
 */
#include "ToolJobLauncher.h"

#include "KvAbstractJob.h"
#include "KvTaskManager.h"

#include <QPointer>

void ToolJobLauncher::launch(KvAbstractJob *job)
{
    if (!job)
        return;
    KvTaskManager::instance().addTask(QPointer<KvAbstractJob>(job));
    job->start();
}
