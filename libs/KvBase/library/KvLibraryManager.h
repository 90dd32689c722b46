#ifndef KVLIBRARYMANAGER_H
#define KVLIBRARYMANAGER_H

#include "KvBaseGlobal.h"

#include <QObject>
#include <QScopedPointer>

class KvLibrary;
class KvLibraryManagerPrivate;

//! The process-wide registry of libraries that are loaded by name at run time rather than
//! linked (the first-break editing library "OryxEdit"). A name is loaded once and counted:
//! each loadLib adds a reference, KvLibrary::unref gives one back.
//!
//! A name stands for the file "lib<name>.so" in the program's folder, and only that file
//! is loaded: never one found through the system's library search or the working folder.
class KVBASE_EXPORT KvLibraryManager : public QObject
{
public:
    //! The manager, created on first use and destroyed at process exit.
    static KvLibraryManager &instance();

    ~KvLibraryManager() override;

    //! True when a live library is registered under \a name.
    bool isLoaded(const QString &name) const;

    //! The live library registered under \a name, or null.
    KvLibrary *library(const QString &name) const;

    //! Adds one reference to the library registered under \a name, loading it first when
    //! there is none. The file is "lib<base name>.so" in the program's folder, the base
    //! name being that of \a name (no folder, nothing from the first dot on); the library
    //! is registered under \a name as given. False, with nothing registered, when the file
    //! is missing or does not load.
    bool loadLib(const QString &name);

    //! Gives back one reference of the library registered under \a name (KvLibrary::unref).
    void unloadLib(const QString &name);

    //! Deletes the library object registered under \a name at once. The module itself stays
    //! loaded; the name reads as not loaded, and a later loadLib loads a new object.
    void removeLib(const QString &name);

    //! The address of \a symbol in the library registered under \a name; null when the name
    //! is not loaded or the library has no such symbol.
    QFunctionPointer resolveLib(const QString &name, const QString &symbol);

    //! Deletes every registered library object, as removeLib does.
    void reset();

private:
    friend class KvLibrary;

    KvLibraryManager();

    //! Drops every entry of \a library; called by the library when it unloads itself.
    static void forget(KvLibrary *library);

    QScopedPointer<KvLibraryManagerPrivate> d;
};

#endif
