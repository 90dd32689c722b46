/*
 * Checks the arguments, sets up a fresh database and project, runs the job that makeJob makes,
 * prints its date-masked log, and maps each outcome to its own exit code.
 */
#include "KvJobChild.h"

#include "KvFileSizeLimit.h"
#include "KvJobRun.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"

#include <QByteArray>

#include <cstdio>

int KvJobChild::run(int argc, char **argv,
                    const std::function<KvContinuityJob *(const QString &input)> &makeJob)
{
    if (argc != 3)
        return 2;
    KvTestDatabase database;
    KvTestProject project(database, QStringLiteral("Child"));
    if (!database.isReady() || !project.isOpen())
        return 3;
    KvJobRun run(makeJob(QString::fromLocal8Bit(argv[2])), project.logFolder());
    // This is made after the setup, so the limit covers only the job's run and the printing. A
    // non-numeric <bytes> reads as 0.
    const KvFileSizeLimit limit(QByteArray(argv[1]).toLongLong());
    if (!run.run(60000))
        return 4;
    std::fputs(run.log().join(QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    return run.status() == KvAbstractJob::Finished ? 0 : 5;
}
