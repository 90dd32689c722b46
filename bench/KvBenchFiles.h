#ifndef KVBENCHFILES_H
#define KVBENCHFILES_H

#include "KvBenchCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

//! The files of the benchmarks that time a job against a plain read of its input, warm (in
//! the page cache) and cold (its pages dropped).
namespace KvBenchFiles {

inline bool writeThrough(QFile &file, const std::vector<char> &bytes)
{
    return file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

//! On the disk, so that dropping the file's pages later leaves none of them in the cache.
inline bool syncToDisk(QFile &file)
{
    return file.flush() && ::fdatasync(file.handle()) == 0;
}

//! Reads the whole file in large blocks; its size, or -1.
inline qint64 readAll(const QString &path)
{
    static std::vector<char> buffer(8 << 20);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 total = 0;
    for (qint64 n; (n = file.read(buffer.data(), qint64(buffer.size()))) > 0;)
        total += n;
    return total;
}

//! Drops the file's pages from the page cache.
inline bool dropPages(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool dropped = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return dropped;
}

//! A plain read of \a path from the page cache.
inline void plainReadWarm(benchmark::State &state, const QString &path)
{
    const qint64 size = QFileInfo(path).size();
    readAll(path);
    for (auto _ : state) {
        if (!KvBenchCheck::counts(state, "bytes read", readAll(path), size))
            return;
    }
    state.SetBytesProcessed(state.iterations() * size);
}

//! A plain read of \a path from the disk, its pages dropped before each round.
inline void plainReadCold(benchmark::State &state, const QString &path)
{
    const qint64 size = QFileInfo(path).size();
    for (auto _ : state) {
        state.PauseTiming();
        if (!dropPages(path)) {
            KvBenchCheck::fail(state, "cannot drop the file's pages");
            return;
        }
        state.ResumeTiming();
        if (!KvBenchCheck::counts(state, "bytes read", readAll(path), size))
            return;
    }
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace KvBenchFiles

#endif
