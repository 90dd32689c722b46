#include "KvLibraryManager.h"

#include "KvLibrary.h"
#include "KvLibraryFiles.h"
#include "KvPlatform.h"

#include <QAtomicPointer>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QReadWriteLock>

namespace {
// The live manager, for libraries that unload themselves; null before the first use and
// after process exit has destroyed it.
QAtomicPointer<KvLibraryManager> liveManager;
} // namespace

class KvLibraryManagerPrivate
{
public:
    explicit KvLibraryManagerPrivate(KvLibraryManager *owner)
        : owner(owner)
    {
    }

    //! The live library under \a name; call with the lock held.
    KvLibrary *find(const QString &name) const { return libraries.value(name).data(); }

    //! Takes the entry of \a name out of the registry; call with the lock held for writing.
    KvLibrary *take(const QString &name) { return libraries.take(name).data(); }

    KvLibraryManager *owner;
    QMap<QString, QPointer<KvLibrary>> libraries;
    mutable QReadWriteLock lock;
};

KvLibraryManager &KvLibraryManager::instance()
{
    static KvLibraryManager manager;
    return manager;
}

KvLibraryManager::KvLibraryManager()
    : d(new KvLibraryManagerPrivate(this))
{
    reset();
    liveManager.storeRelease(this);
}

KvLibraryManager::~KvLibraryManager()
{
    liveManager.storeRelease(nullptr);
    reset();
}

bool KvLibraryManager::isLoaded(const QString &name) const
{
    return library(name) != nullptr;
}

KvLibrary *KvLibraryManager::library(const QString &name) const
{
    QReadLocker locker(&d->lock);
    return d->find(name);
}

bool KvLibraryManager::loadLib(const QString &name)
{
    QWriteLocker locker(&d->lock);
    if (KvLibrary *library = d->find(name)) {
        library->ref();
        return true;
    }
    const QString folder = KvLibraryFiles::programFolder();
    const QString fileName = KvPlatform::libraryFileName(QFileInfo(name).baseName());
    if (folder.isEmpty() || fileName.isEmpty())
        return false;
    // An absolute path keeps the loader from searching anywhere but the program's folder.
    const QString path = folder + QLatin1Char('/') + fileName;
    if (!QFileInfo(path).isFile())
        return false;
    auto *library = new KvLibrary(path);
    if (!library->load()) {
        delete library;
        return false;
    }
    d->libraries.insert(name, library);
    library->ref();
    return true;
}

void KvLibraryManager::unloadLib(const QString &name)
{
    KvLibrary *library = nullptr;
    {
        QWriteLocker locker(&d->lock);
        library = d->find(name);
    }
    // unref waits with a local event loop and then comes back for the lock to forget the
    // library, so it runs unlocked.
    if (library)
        library->unref();
}

void KvLibraryManager::removeLib(const QString &name)
{
    KvLibrary *library = nullptr;
    {
        QWriteLocker locker(&d->lock);
        library = d->take(name);
    }
    delete library;
}

QFunctionPointer KvLibraryManager::resolveLib(const QString &name, const QString &symbol)
{
    QWriteLocker locker(&d->lock);
    KvLibrary *library = d->find(name);
    return library ? library->resolve(symbol.toLocal8Bit().constData()) : nullptr;
}

void KvLibraryManager::reset()
{
    QList<KvLibrary *> libraries;
    {
        QWriteLocker locker(&d->lock);
        for (const QPointer<KvLibrary> &library : qAsConst(d->libraries)) {
            if (library)
                libraries.append(library.data());
        }
        d->libraries.clear();
    }
    qDeleteAll(libraries);
}

void KvLibraryManager::forget(KvLibrary *library)
{
    KvLibraryManager *manager = liveManager.loadAcquire();
    if (!manager)
        return;
    QWriteLocker locker(&manager->d->lock);
    auto &libraries = manager->d->libraries;
    for (auto it = libraries.begin(); it != libraries.end();) {
        if (it.value() == library)
            it = libraries.erase(it);
        else
            ++it;
    }
}
