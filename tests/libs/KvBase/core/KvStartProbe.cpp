// One start of the program as far as the base library goes, for tests that need real
// processes. It prints what it saw, one "key=value" line each:
//   box=<title>|<text>  a message box; answered at once when KV_PROBE_ANSWER_BOXES is set
//   valid=<0|1>         whether this process holds its user's instance
//   threads=<n>         OpenMP threads after KvBaseUtil::init (with --init)
//   language=<n>        the interface language after KvBaseUtil::init (with --init)
//   serving             it holds the instance and, with --serve, keeps it until its
//                       standard input reads "quit" or closes
// It exits with -1 when it does not hold the instance, as the program does, else 0.

#include "KvApplication.h"
#include "KvBaseUtil.h"
#include "KvMessageBox.h"
#include "KvTranslator.h"

#include <QSocketNotifier>

#include <omp.h>
#include <unistd.h>

#include <cstdio>

namespace {

void report(const QString &key, const QString &value)
{
    QString line = value;
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::fputs((key + QLatin1Char('=') + line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void answerBoxes()
{
    KvMessageBox::setHandler([](const KvMessageBox::Request &request) {
        report(QStringLiteral("box"), request.title + QLatin1Char('|') + request.text);
        return QMessageBox::NoButton;
    });
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList options = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (!qEnvironmentVariableIsEmpty("KV_PROBE_ANSWER_BOXES"))
        answerBoxes();

    KvApplication app(argc, argv);
    report(QStringLiteral("valid"), QString::number(app.isValid()));
    if (!app.isValid())
        return -1;

    if (options.contains(QStringLiteral("--init"))) {
        QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
        QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
        KvBaseUtil::init();
        report(QStringLiteral("threads"), QString::number(omp_get_max_threads()));
        report(QStringLiteral("language"),
               QString::number(KvTranslator::instance().languageType()));
    }
    if (!options.contains(QStringLiteral("--serve")))
        return 0;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0 || QByteArray(buffer, int(got)).contains("quit"))
            app.quit();
    });
    std::puts("serving");
    std::fflush(stdout);
    return app.exec();
}
