// The stand-in for the remote-picking helper, which is not part of the program: it is named
// and placed as the real one and serves the same three requests on 127.0.0.1:9688.
//
// REMOTEPICK_STANDIN_LOG names the file it appends its record to, one JSON object a line:
// first {"event":"start"} with WORK_DIR, LOCALE_DEFAULT and MAIN_PROGRESS (null when unset),
// "cwd" (its working directory) and "listening", then one {"event":"request"} with method,
// path and body for each request as it arrives. REMOTEPICK_STANDIN_MODE chooses how it
// answers: "answer" (the default) at once, "silent" never, "slow" after 700 ms, and "exit"
// ends the program at once, after the start line. It ends with the process that started it.

#include "StandInService.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QJsonObject>
#include <QJsonValue>

#include <sys/prctl.h>

#include <csignal>

namespace {

const quint16 Port = 9688;

QJsonValue variable(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? QJsonValue(qEnvironmentVariable(name))
                                           : QJsonValue(QJsonValue::Null);
}

} // namespace

int main(int argc, char **argv)
{
    // A test that kills the program must not leave the port taken for the next one.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    const QString logPath = qEnvironmentVariable("REMOTEPICK_STANDIN_LOG");
    const QString mode = qEnvironmentVariable("REMOTEPICK_STANDIN_MODE", QStringLiteral("answer"));

    QJsonObject start{{QStringLiteral("event"), QStringLiteral("start")},
                      {QStringLiteral("WORK_DIR"), variable("WORK_DIR")},
                      {QStringLiteral("LOCALE_DEFAULT"), variable("LOCALE_DEFAULT")},
                      {QStringLiteral("MAIN_PROGRESS"), variable("MAIN_PROGRESS")},
                      {QStringLiteral("cwd"), QDir::currentPath()},
                      {QStringLiteral("mode"), mode}};
    if (mode == QLatin1String("exit")) {
        start.insert(QStringLiteral("listening"), false);
        StandInService::appendLog(logPath, start);
        return 0;
    }

    StandInService::Mode serviceMode = StandInService::Mode::Answer;
    if (mode == QLatin1String("silent"))
        serviceMode = StandInService::Mode::Silent;
    else if (mode == QLatin1String("slow"))
        serviceMode = StandInService::Mode::Slow;
    StandInService service(serviceMode, logPath);
    const bool listening = service.listen(QHostAddress::LocalHost, Port);
    start.insert(QStringLiteral("listening"), listening);
    StandInService::appendLog(logPath, start);
    return listening ? app.exec() : 1;
}
