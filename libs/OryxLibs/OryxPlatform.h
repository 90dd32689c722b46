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
//! and take stores that reach no file, and the region's cut flag rises. A fault anywhere else
//! goes to the handler that was there before.
//! A ticket for mappingCut and unwatchMapping; -1 when the region cannot be watched (too many
//! at once), in which case it behaves as an unwatched mapping.
ORYXLIBS_EXPORT int watchMapping(void *begin, qint64 bytes, bool writable);
//! Whether a page of the watched region was lost since it was watched: what was read from
//! it since may be zeros instead of the file's bytes. False for ticket -1.
ORYXLIBS_EXPORT bool mappingCut(int ticket);
//! Ends the watch, before the region is unmapped; -1 does nothing.
ORYXLIBS_EXPORT void unwatchMapping(int ticket);

} // namespace OryxPlatform

#endif
