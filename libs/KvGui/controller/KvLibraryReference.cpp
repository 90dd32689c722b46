#include "KvLibraryReference.h"

#include "KvLibrary.h"
#include "KvLibraryManager.h"

#include <QPointer>

class KvLibraryReferencePrivate
{
public:
    explicit KvLibraryReferencePrivate(const QString &name)
        : name(name)
    {
    }

    QString name;
    //! The object the reference was taken on; a later object under the same name (after a
    //! removal and a new load) is someone else's.
    QPointer<KvLibrary> library;
};

KvLibraryReference::KvLibraryReference(const QString &name)
    : d(new KvLibraryReferencePrivate(name))
{
}

KvLibraryReference::~KvLibraryReference()
{
    release();
}

const QString &KvLibraryReference::name() const
{
    return d->name;
}

bool KvLibraryReference::take()
{
    if (isHeld())
        return true;
    KvLibraryManager &manager = KvLibraryManager::instance();
    if (!manager.loadLib(d->name))
        return false;
    d->library = manager.library(d->name);
    return isHeld();
}

void KvLibraryReference::release()
{
    KvLibrary *library = d->library.data();
    d->library.clear();
    if (library)
        library->unref();
}

bool KvLibraryReference::isHeld() const
{
    return !d->library.isNull();
}
