#include "KvLibrary.h"

#include "KvLibraryManager.h"

#include <QEventLoop>
#include <QTimer>

KvLibrary::KvLibrary(const QString &fileName, QObject *parent)
    : QLibrary(fileName, parent)
    , QAtomicInt(0)
{
}

KvLibrary::~KvLibrary() = default;

void KvLibrary::unref()
{
    testAndSetOrdered(0, 1);
    if (deref())
        return;
    // Forgotten before the unload, so that no caller resolves a symbol of a library that
    // is no longer mapped.
    KvLibraryManager::forget(this);
    unload();
    deleteLater();
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
}
