#ifndef KVSCREENBLOCKS_H
#define KVSCREENBLOCKS_H

#include <QVector>

#include <atomic>

class QFile;

//! The screening of a first-break working copy by time error, through memory maps of
//! blocks of records (record i at byte 16 + 84 * i). A block that would reach past the
//! copy's end is never mapped: it counts as a failed map. One that loses part of its bytes
//! while mapped (the copy cut short by another program) fails the pass.
namespace KvScreenBlocks {

//! Records a map holds at most: 8,400,000 bytes.
constexpr int BlockRecords = 100000;

//! The new status of a record of \a status and time error \a error: below 3, 2 when the
//! error reaches \a threshold (or is not a number), else 1; any other status stays.
qint32 screened(qint32 status, float error, float threshold);

//! The header's record count (int32 at byte 0), read through a map; a negative count is 0.
//! False when the map fails.
bool headerCount(QFile &copy, int &count);

//! Appends to \a statuses (emptied first) the new status of records 0 to \a count - 1,
//! block by block, while \a stop is down; ends at the first block that cannot be mapped.
//! Nothing is reserved for records the copy does not hold. False when a block lost bytes
//! while mapped (the copy was cut short): the statuses then end before that block.
bool classify(QFile &copy, int count, float threshold, QVector<qint32> &statuses,
              const std::atomic<bool> &stop);

//! Writes \a statuses into the status words of records 0 on, block by block, while \a stop
//! is down; a block that cannot be mapped is skipped. False when a block was skipped.
bool writeBack(QFile &copy, const QVector<qint32> &statuses, const std::atomic<bool> &stop);

} // namespace KvScreenBlocks

#endif
