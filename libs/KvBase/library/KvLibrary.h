#ifndef KVLIBRARY_H
#define KVLIBRARY_H

#include "KvBaseGlobal.h"

#include <QAtomicInt>
#include <QLibrary>

//! A shared library loaded by name at run time, with its reference count. The count is the
//! atomic base: callers may raise it with ref() from any thread and give a reference back
//! with unref().
class KVBASE_EXPORT KvLibrary : public QLibrary, public QAtomicInt
{
public:
    //! A library on \a fileName with no references; nothing is loaded yet.
    explicit KvLibrary(const QString &fileName, QObject *parent = nullptr);
    ~KvLibrary() override;

    // QAtomicInt has a load() of its own; the library's load is the one callers mean.
    using QLibrary::load;

    //! Gives one reference back. At zero the library is unloaded, the library manager
    //! forgets it, and the object deletes itself shortly after (a local event loop of
    //! 100 ms runs before this returns). A library nobody referenced is unloaded by its
    //! first unref.
    void unref();
};

#endif
