#ifndef KVLIBRARYREFERENCE_H
#define KVLIBRARYREFERENCE_H

#include "KvGuiGlobal.h"

#include <QScopedPointer>
#include <QString>

class KvLibraryReferencePrivate;

//! One reference of a library loaded by name through KvLibraryManager, held by the object
//! that took it and given back exactly once: by release() or by the destructor. A holder
//! that never took a reference gives nothing back, so it cannot unload a library that
//! others still use. GUI thread only.
class KVGUI_EXPORT KvLibraryReference
{
public:
    //! Holds nothing yet.
    explicit KvLibraryReference(const QString &name);
    //! Gives back the reference, if one is held.
    ~KvLibraryReference();
    KvLibraryReference(const KvLibraryReference &) = delete;
    KvLibraryReference &operator=(const KvLibraryReference &) = delete;

    const QString &name() const;

    //! Takes one reference, loading the library when needed. True while a reference is
    //! held; a second take while holding one takes nothing more. False, holding nothing,
    //! when the library cannot be loaded.
    bool take();
    //! Gives the held reference back (KvLibrary::unref, which unloads the library at a
    //! count of 0). Nothing when none is held, or when the library object it was taken on
    //! is gone (removed by the library manager: the reference went with it).
    void release();
    bool isHeld() const;

private:
    QScopedPointer<KvLibraryReferencePrivate> d;
};

#endif
