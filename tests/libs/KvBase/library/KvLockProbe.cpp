// A second process of the same user for the tests of the file-lock table. It locks the paths
// it is given and prints, one line each:
//   shared=<0|1>  whether its table is the user's shared segment
//   lock=<0|1>    the result of tryLockFile, for each path in order
//   ready         all paths tried
// With --hold it then waits until its standard input closes; with --release it releases its
// paths before it exits. Without --release its entries stay behind, as after a crash.

#include "KvSharedMemory.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void report(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList paths = app.arguments().mid(1);
    const bool hold = paths.removeAll(QStringLiteral("--hold")) > 0;
    const bool release = paths.removeAll(QStringLiteral("--release")) > 0;

    KvSharedMemory &table = KvSharedMemory::instance();
    report(QStringLiteral("shared=%1").arg(int(table.isShared())));
    for (const QString &path : qAsConst(paths))
        report(QStringLiteral("lock=%1").arg(int(table.tryLockFile(path))));
    report(QStringLiteral("ready"));
    if (hold) {
        while (std::fgetc(stdin) != EOF) {
        }
    }
    if (release) {
        for (const QString &path : qAsConst(paths))
            table.releaseFile(path);
    }
    return 0;
}
