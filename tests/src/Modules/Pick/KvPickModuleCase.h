#ifndef KVPICKMODULECASE_H
#define KVPICKMODULECASE_H

#include "KvTestDatabase.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class KvModulePlugin;
class KvQuillon;
class QMenu;

//! The real main window of one program folder, logged in, with the pick module it loaded:
//! what the pick module's suites share.
class KvPickModuleCase
{
public:
    KvPickModuleCase();
    ~KvPickModuleCase();

    bool isReady() const;
    KvQuillon *window() const { return m_window.get(); }
    static const KvModulePlugin *pickModule();
    static QMenu *pickMenu();
    void openProject(const QString &name);
    static void closeProject();
    //! Switches the interface language as the main window's menu does.
    void switchLanguage(bool chinese);

    //! Whether the menu and every entry have this enabled state.
    static bool allEnabled(const QMenu *menu, bool enabled);
    //! The menu bar's titles.
    QStringList titles() const;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvQuillon> m_window;
};

#endif
