// One cut file read through mappings in a process of its own, for the tests of what the
// mapping guard leaves to other handlers: the guard is in place (a watched mapping exists)
// before a mapping that is not watched loses its pages.
//
//   OryxMappingChild <mode> <file of at least three pages>
//   watched   reads the cut watched mapping: prints "zeros" when it read zeros, "survived"
//   former    a handler of its own was there first, and ends the process with exit code 42
//   default   no handler was there first: the process ends as it would without the guard
#include "OryxFileMapping.h"

#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

void formerHandler(int)
{
    _exit(42);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const char *mode = argv[1];
    if (std::strcmp(mode, "former") == 0) {
        struct sigaction action = {};
        action.sa_handler = formerHandler;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, nullptr);
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const OryxFileMapping watched(&file, 0, 4096);
    uchar *unwatched = file.map(4096, 8192);
    if (!watched.data() || !unwatched || ::truncate(argv[2], 0) != 0)
        return 2;
    if (std::strcmp(mode, "watched") == 0) {
        if (watched.data()[100] == 0 && !watched.intact())
            std::puts("zeros");
    } else {
        volatile uchar touched = unwatched[10];
        (void)touched;
    }
    std::puts("survived");
    return 0;
}
