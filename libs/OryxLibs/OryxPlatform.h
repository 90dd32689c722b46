#ifndef ORYXPLATFORM_H
#define ORYXPLATFORM_H

#include "OryxLibsGlobal.h"

//! What the file-format library needs of the operating system beyond Qt, in one place;
//! implemented for Linux.
namespace OryxPlatform {

//! Watches the mapped bytes [\a begin, \a begin + \a bytes) of a file. A file mapped on Linux
//! can still be cut short by another program, and the first touch of a page past its new end
//! would end the process (SIGBUS). In a watched region such a touch instead finds zero pages
//! laid over the rest of the region (writable ones where \a writable), which read as zeros
//! and take stores that reach no file, and the region's cut flag rises. A fault anywhere else,
//! and a SIGBUS sent by a process rather than raised by a fault, goes to the action that was
//! there before, as if the guard were not there.
//! A ticket for mappingCut and unwatchMapping; -1 when the region cannot be watched (too many
//! at once), in which case it behaves as an unwatched mapping.
ORYXLIBS_EXPORT int watchMapping(void *begin, qint64 bytes, bool writable);
//! Whether a page of the watched region was lost since it was watched: what was read from
//! it since may be zeros instead of the file's bytes. False for ticket -1.
ORYXLIBS_EXPORT bool mappingCut(int ticket);
//! Ends the watch, before the region is unmapped; -1 does nothing.
ORYXLIBS_EXPORT void unwatchMapping(int ticket);

//! Whether the open file \a handle still holds bytes up to \a end. A cut that leaves the
//! file's new end inside a mapped page raises no fault (the rest of that page reads as
//! zeros), so a pass compares the file's size with its mapping's end as well. False when the
//! size cannot be read.
ORYXLIBS_EXPORT bool fileReaches(int handle, qint64 end);

} // namespace OryxPlatform

#endif
