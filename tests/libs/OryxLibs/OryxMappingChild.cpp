// One file read through mappings in a process of its own, for the tests of what the mapping
// guard leaves to other actions: the guard is in place (a watched mapping exists) before a
// mapping that is not watched loses its pages, or a SIGBUS comes that no fault raised.
//
//   OryxMappingChild <mode> <file of at least three pages>
//   watched   reads the cut watched mapping: prints "zeros" when it read zeros, "survived"
//   former    a handler of its own was there first, and ends the process with exit code 42
//   default   no handler was there first: the process ends as it would without the guard
// The other modes set the action that is there first, then meet one SIGBUS, and print
// "intact" when the watched mapping still reads the file's bytes, then "survived":
//   default-siginfo   SIG_DFL with SA_SIGINFO; a fault in the cut mapping that is not watched
//   ignored-siginfo   SIG_IGN with SA_SIGINFO; a SIGBUS sent by kill
//   fault-ignored-siginfo  SIG_IGN with SA_SIGINFO; a fault in the cut mapping that is not
//                          watched
//   queued-default    SIG_DFL; a queued SIGBUS whose address words point into the watched
//                     mapping of the file, which is not cut
//   queued-ignored    SIG_IGN; the same
//   memory-error-default  SIG_DFL; a SIGBUS raised by hand as the kernel raises an
//                         action-optional memory error (BUS_MCEERR_AO), which does not come
//                         again as the handler returns
//   memory-error-ignored  SIG_IGN; the same
#include "OryxFileMapping.h"

#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

void formerHandler(int)
{
    _exit(42);
}

bool is(const char *mode, const char *name)
{
    return std::strcmp(mode, name) == 0;
}

bool startsWith(const char *mode, const char *prefix)
{
    return std::strncmp(mode, prefix, std::strlen(prefix)) == 0;
}

bool endsWith(const char *mode, const char *suffix)
{
    const size_t length = std::strlen(mode);
    const size_t tail = std::strlen(suffix);
    return length >= tail && std::strcmp(mode + length - tail, suffix) == 0;
}

// The action there before the guard.
void setFormerAction(const char *mode)
{
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    if (is(mode, "former")) {
        action.sa_handler = formerHandler;
    } else if (endsWith(mode, "-siginfo")) {
        // The handler words of the action hold SIG_DFL or SIG_IGN, flagged as a function
        // that takes the signal's information.
        action.sa_handler = startsWith(mode, "default") ? SIG_DFL : SIG_IGN;
        action.sa_flags = SA_SIGINFO;
    } else if (endsWith(mode, "-default")) {
        action.sa_handler = SIG_DFL;
    } else if (endsWith(mode, "-ignored")) {
        action.sa_handler = SIG_IGN;
    } else {
        return;
    }
    sigaction(SIGBUS, &action, nullptr);
}

// A SIGBUS to this thread with the information given, as the kernel raises a fault's. The
// system takes a code above 0 (the kernel's own) only from the process itself.
bool sendOwn(int code, void *address)
{
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    info.si_signo = SIGBUS;
    info.si_code = code;
    info.si_addr = address;
    return syscall(SYS_rt_tgsigqueueinfo, getpid(), pid_t(syscall(SYS_gettid)), SIGBUS, &info)
           == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const char *mode = argv[1];
    setFormerAction(mode);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = file.read(4096);
    const OryxFileMapping watched(&file, 0, 4096);
    uchar *unwatched = file.map(4096, 8192);
    if (!watched.data() || !unwatched)
        return 2;
    const bool cuts = is(mode, "watched") || is(mode, "former") || is(mode, "default")
                      || is(mode, "default-siginfo") || is(mode, "fault-ignored-siginfo");
    if (cuts && ::truncate(argv[2], 0) != 0)
        return 2;
    if (is(mode, "watched")) {
        if (watched.data()[100] == 0 && !watched.intact())
            std::puts("zeros");
    } else if (cuts) {
        volatile uchar touched = unwatched[10];
        (void)touched;
    } else if (startsWith(mode, "ignored")) {
        kill(getpid(), SIGBUS);
    } else if (startsWith(mode, "queued")) {
        if (!sendOwn(SI_QUEUE, const_cast<char *>(watched.data()) + 100))
            return 2;
    } else if (startsWith(mode, "memory-error")) {
        if (!sendOwn(BUS_MCEERR_AO, unwatched + 10))
            return 2;
    } else {
        return 2;
    }
    if (!cuts && QByteArray(watched.data(), 4096) == bytes && watched.intact())
        std::puts("intact");
    std::puts("survived");
    return 0;
}
