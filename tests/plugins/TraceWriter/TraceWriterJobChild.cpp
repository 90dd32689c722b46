// Runs one subset card in a process of its own whose files may not grow beyond the size
// given, and prints the job's log. Arguments: <bytes> <SEG-Y file>. Traces are not trimmed.
#include "KvJobRun.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "TraceWriterJob.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    KvQuillonTestSupport::startBaseLibrary();
    KvTestDatabase database;
    KvTestProject project(database, QStringLiteral("Child"));
    if (!database.isReady() || !project.isOpen())
        return 3;
    TraceWriterSettings settings;
    settings.inputFileNames << QString::fromLocal8Bit(argv[2]);
    settings.fileNum = 1;
    settings.trimTrace = false;
    settings.composeOutputFiles();
    KvJobRun run(new TraceWriterJob(settings), project.logFolder());

    // A write beyond the limit then fails with an error instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(QByteArray(argv[1]).toLongLong());
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!run.run(60000))
        return 4;
    std::fputs(run.log().join(QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    return run.status() == KvAbstractJob::Finished ? 0 : 5;
}
