#ifndef REMOTEPICKCASE_H
#define REMOTEPICKCASE_H

#include <QString>

class KvTestDatabase;
class QWidget;

//! What the remote-picking suites share.
namespace RemotePickCase {

//! A folder name that a JSON text must escape or that a command line would split: a double
//! quote, a backslash and a blank.
QString awkwardName();

//! Logs in on \a database and opens a new project whose data folder is \a dataPath; false
//! when either step failed.
bool openProject(const KvTestDatabase &database, const QString &dataPath);

//! The waiting window "Loading"; null when there is none.
QWidget *loadingWindow();

//! The stand-in helper's folder beside the test programs.
QString helperFolder();

//! True when nothing listens on the helper's port, so that no helper is left running.
bool portIsFree();

} // namespace RemotePickCase

#endif
