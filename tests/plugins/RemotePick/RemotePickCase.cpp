/*
 * Setup and probes shared by the remote-picking suites. They log in and open a project on a
 * KvTestDatabase, find the top-level "Loading" window, locate the helper's folder and check that
 * its local port is free.
 */
#include "RemotePickCase.h"

#include "KvProjectManager.h"
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"

#include <QApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QWidget>

QString RemotePickCase::awkwardName()
{
    return QStringLiteral("say \"pick\" \\ now");
}

bool RemotePickCase::openProject(const KvTestDatabase &database, const QString &dataPath)
{
    // The short-circuit skips login when the database is not ready, and no project is added unless
    // login succeeds.
    if (!database.isReady() || !KvUserDefineNode::instance().login(database.path()))
        return false;
    const QString name = QStringLiteral("remote");
    // The same first argument, 1, goes to both addProject and project(), so the opened definition
    // matches the added row.
    const int id = database.addProject(1, name);
    KvProjectDefine project = KvTestDatabase::project(id, 1, name);
    project.data_path = dataPath;
    KvProjectManager::instance().openProject(project);
    // Success is judged by the manager's current project id, because the result of openProject is
    // not checked here.
    return KvProjectManager::instance().projectID() == id;
}

QWidget *RemotePickCase::loadingWindow()
{
    // Returns the first top-level widget named "Loading", whether it is visible or not.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Loading"))
            return widget;
    }
    return nullptr;
}

QString RemotePickCase::helperFolder()
{
    return QCoreApplication::applicationDirPath()
           + QStringLiteral("/remotepick-plugin-win32-x64");
}

bool RemotePickCase::portIsFree()
{
    // Listening succeeds only when nothing else holds port 9688. The probe closes when it leaves
    // scope, so the port is free again afterwards.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 9688);
}
