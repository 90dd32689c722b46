#ifndef KVEXCEPTIONHANDLER_H
#define KVEXCEPTIONHANDLER_H

#include "KvBaseGlobal.h"

//! What the program does when it must end abruptly: populate() closes every job log file
//! that the library has open, so that what was written reaches the disk.
class KVBASE_EXPORT KvExceptionHandler
{
public:
    //! The handler, made on the first call; safe to call from several threads at once.
    static KvExceptionHandler *instance();
    //! Makes sure the handler exists.
    static void init();
    //! Deletes the handler; a later instance() makes a new one. Must not race with the
    //! other calls.
    static void finish();

    //! Closes every open job log file; their owners must not use them afterwards.
    void populate();

private:
    KvExceptionHandler() = default;
    ~KvExceptionHandler() = default;
    KvExceptionHandler(const KvExceptionHandler &) = delete;
    KvExceptionHandler &operator=(const KvExceptionHandler &) = delete;
};

#endif
