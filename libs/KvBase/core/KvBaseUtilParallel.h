#ifndef KVBASEUTILPARALLEL_H
#define KVBASEUTILPARALLEL_H

#include "KvBaseGlobal.h"

#include <functional>

//! Loops over the work of a screen on the global thread pool.
namespace KvBaseUtil {

//! Calls work(first, end) for consecutive chunks of at most \a chunk items covering
//! [0, count), on the global thread pool and the calling thread, and returns when all are
//! done. Chunks are taken as threads come free, and waiting threads sleep instead of
//! spinning, so on a busy machine a thread that loses its processor holds up only its chunk.
//! Each chunk must touch only its own items.
KVBASE_EXPORT void forChunks(int count, int chunk, const std::function<void(int, int)> &work);

} // namespace KvBaseUtil

#endif
