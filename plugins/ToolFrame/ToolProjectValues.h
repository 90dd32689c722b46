#ifndef TOOLPROJECTVALUES_H
#define TOOLPROJECTVALUES_H

#include <QString>
#include <QStringList>

//! A tool dialog's options as project values "<Plugin>_<Dialog>_<field>". Without an open
//! project reads give the field's current value and writes store nothing.
namespace ToolProjectValues {

QString key(const QString &plugin, const QString &dialog, const QString &field);

QString readString(const QString &key, const QString &current);
int readInt(const QString &key, int current);
bool readBool(const QString &key, bool current);
//! Replaces \a list only when the value exists: a project without it keeps the list.
void readList(const QString &key, QStringList &list);
//! A stored count with its list: \a count is read first, as the dialogs read their fields,
//! then the list, and the count then becomes the loaded list's length, whatever was stored:
//! stored values that differ (an older dialog's, or edited) never make the two disagree.
void readCountedList(const QString &countKey, int &count, const QString &listKey,
                     QStringList &list);

//! The results are not checked: a failed write leaves the older value, which the next
//! dialog shows.
void write(const QString &key, const QString &value);
void write(const QString &key, int value);
void write(const QString &key, bool value);
void writeList(const QString &key, const QStringList &list);

} // namespace ToolProjectValues

#endif
