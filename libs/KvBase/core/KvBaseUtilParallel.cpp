/*
 * Splits a count into chunk-sized ranges and hands their start indices to
 * QtConcurrent::blockingMap.
 */
#include "KvBaseUtilParallel.h"

#include <QtConcurrent>

#include <algorithm>
#include <vector>

namespace KvBaseUtil {

void forChunks(int count, int chunk, const std::function<void(int, int)> &work)
{
    if (count <= 0)
        return;
    chunk = std::max(chunk, 1);
    // A single chunk runs directly on the calling thread.
    if (count <= chunk) {
        work(0, count);
        return;
    }
    std::vector<int> starts;
    starts.reserve(size_t(count / chunk + 1));
    for (int first = 0; first < count; first += chunk)
        starts.push_back(first);
    QtConcurrent::blockingMap(starts, [&work, chunk, count](int &first) {
        // With count 10 and chunk 4 the ranges are [0,4), [4,8), [8,10).
        work(first, std::min(first + chunk, count));
    });
}

} // namespace KvBaseUtil
