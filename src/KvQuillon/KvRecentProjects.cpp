/*
 * Stores the recently closed projects as one escaped text in the global values. split and join
 * convert between that text and the names, the list helpers reorder and filter the names, and read
 * and write go through the global store.
 */
#include "KvRecentProjects.h"

#include "KvBaseUtil.h"

namespace {

const QChar Separator = QLatin1Char('|');
const QChar Escape = QLatin1Char('\\');

} // namespace

QString KvRecentProjects::key()
{
    return QStringLiteral("recentFileList");
}

QStringList KvRecentProjects::split(const QString &text)
{
    QStringList names;
    QString name;
    // Walks the text once. An escape pair adds its second character and skips past it, so "A\|B|C"
    // gives "A|B" and "C", while "a\x" keeps both of its characters.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool escaped = c == Escape && i + 1 < text.size()
                             && (text.at(i + 1) == Separator || text.at(i + 1) == Escape);
        if (escaped) {
            name += text.at(++i);
        } else if (c == Separator) {
            names << name;
            name.clear();
        } else {
            name += c;
        }
    }
    names << name;
    return names;
}

QString KvRecentProjects::join(const QStringList &names)
{
    QStringList escaped;
    for (QString name : names) {
        // Backslashes are doubled before separators are escaped. In the other order the backslash
        // just added for "|" would be doubled too, so "a|b\" is stored as "a\|b\\".
        name.replace(Escape, QStringLiteral("\\\\"));
        name.replace(Separator, QStringLiteral("\\|"));
        escaped << name;
    }
    return escaped.join(Separator);
}

QStringList KvRecentProjects::withoutEmpty(const QStringList &names)
{
    QStringList kept;
    for (const QString &name : names) {
        if (!name.isEmpty())
            kept << name;
    }
    return kept;
}

QStringList KvRecentProjects::withClosed(const QStringList &names, const QString &name)
{
    QStringList list = names;
    // Dropping every copy before prepending keeps the name once. With five names and a new one,
    // the sixth and oldest is cut.
    list.removeAll(name);
    list.prepend(name);
    while (list.size() > MaxCount)
        list.removeLast();
    return list;
}

QStringList KvRecentProjects::existing(const QStringList &names, const QStringList &projects)
{
    QStringList kept;
    for (const QString &name : names) {
        if (projects.contains(name))
            kept << name;
    }
    return kept;
}

QStringList KvRecentProjects::read(bool *ok)
{
    QVariant value;
    const bool read = KvBaseUtil::readGlobalValue(key(), value);
    if (ok)
        *ok = read;
    const QString text = value.toString();
    // An empty value reads as no names, rather than the single empty name that split would return.
    return text.isEmpty() ? QStringList() : split(text);
}

bool KvRecentProjects::write(const QStringList &names)
{
    // A list value would be bound as its text form, which is empty for two or more names.
    return KvBaseUtil::setGlobalValue(key(), names.isEmpty() ? QVariant() : join(names));
}
