#ifndef TOOLFILELIST_H
#define TOOLFILELIST_H

#include <QString>
#include <QStringList>

//! The input list of a tool dialog, without the widgets: how paths are added, removed,
//! sorted by the header and stored as one project value.
namespace ToolFileList {

//! The path with every "\" turned into "/", on every platform.
QString normalized(const QString &path);

//! Appends each chosen path, normalized, unless the list holds it already in any letter
//! case; the number appended.
int add(QStringList &list, const QStringList &chosen);

//! Removes, for each text, the first entry equal to it (letter case counting).
void removeFirst(QStringList &list, const QStringList &texts);

//! One header click: nothing on an empty list (false). Else, after an ascending sort
//! (state 1), the list is reversed and the state becomes -1; otherwise it is sorted
//! ascending, letter case counting, and the state becomes 1.
bool sortClick(QStringList &list, int &sortState);

//! The stored form: entries joined by "+", with no escaping.
QString join(const QStringList &list);
//! The stored form split at "+", empty parts kept.
QStringList split(const QString &stored);

//! A file that exists and is not empty.
bool isUsableFile(const QString &path);

//! The pieces of the output names that the SEG-Y writers compose beside their inputs.
//! The name less ".sgy" (any letter case), or else less its last five characters.
QString stripExtension(const QString &name);
//! Characters that stripExtension removes from \a name: 4 or 5.
int extensionLength(const QString &name);
//! "_" and the custom string without blanks; empty when nothing is left.
QString outputSuffix(const QString &customizedStr);

} // namespace ToolFileList

#endif
