// Child program for the channel tests. It offers the objects "calc" and "translator" through
// ProcessSlot; "--tag <text>" sets what calc.tag() returns. With "--hex-echo" it uses no
// channel at all and answers every line of its input with the line's bytes in hex, so that
// a test sees exactly what the parent wrote.

#include "ChildService.h"

#include "ProcessSlot.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int hexEcho()
{
    QByteArray line;
    for (int c = std::fgetc(stdin); c != EOF; c = std::fgetc(stdin)) {
        line.append(char(c));
        if (c != '\n')
            continue;
        const QByteArray out = line.toHex() + '\n';
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fflush(stdout);
        line.clear();
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--hex-echo")))
        return hexEcho();

    const int tagAt = args.indexOf(QStringLiteral("--tag"));
    ChildService calc(tagAt > 0 ? args.value(tagAt + 1) : QString());
    calc.setObjectName(QStringLiteral("calc"));
    ChildService translator;
    translator.setObjectName(QStringLiteral("translator"));
    ProcessSlot::registerReflect(&calc);
    ProcessSlot::registerReflect(&translator);
    QObject::connect(ProcessSlot::instance(), &ProcessSlot::readyRead, &calc, &ChildService::record);
    return app.exec();
}
