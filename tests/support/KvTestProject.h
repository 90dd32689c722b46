#ifndef KVTESTPROJECT_H
#define KVTESTPROJECT_H

#include "KvTraceHeaderDefine.h"

#include <QString>
#include <QTemporaryDir>

class KvTestDatabase;

//! While it lives: logged in on \a database, a new project open whose data folder is a
//! temporary folder of its own, and the project's trace-header definition \a define stored
//! as the define dialog stores it. Ends the session when it goes.
class KvTestProject
{
public:
    KvTestProject(const KvTestDatabase &database, const QString &name,
                  const KvTraceHeaderDefine &define = KvTraceHeaderDefine());
    ~KvTestProject();
    KvTestProject(const KvTestProject &) = delete;
    KvTestProject &operator=(const KvTestProject &) = delete;

    //! False when the folder, the session or the definition could not be made.
    bool isOpen() const { return m_id >= 0; }
    int id() const { return m_id; }
    QString dataPath() const { return m_folder.path(); }
    //! \a name in the data folder.
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    //! Where the jobs of this project write their logs.
    QString logFolder() const { return m_folder.filePath(QStringLiteral("log")); }

private:
    QTemporaryDir m_folder;
    int m_id = -1;
};

#endif
