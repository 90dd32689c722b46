/*
 * Stores, for each of the fifteen export columns, whether it is written and at which position. It
 * converts this to and from a QDataStream form and compares records. It also gives the column
 * names, translated and untranslated, from one static table. Both loops walk the columns in table
 * order, so the byte layout is index then flag, five bytes per column, 75 in all.
 */
#include "KvOutputDefine.h"

#include "KvDefineStream.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QEvent>

#include <algorithm>
#include <iterator>

namespace {

// QT_TRANSLATE_NOOP only marks the names for translation under the context "QObject" and leaves
// the plain text in the table. The lookup happens later in translated(), so a language installed
// after start-up is still used.
const char *const AttrNames[KvOutputDefine::ColumnCount] = {
    QT_TRANSLATE_NOOP("QObject", "ffid"),     QT_TRANSLATE_NOOP("QObject", "channel"),
    QT_TRANSLATE_NOOP("QObject", "offset"),   QT_TRANSLATE_NOOP("QObject", "FB"),
    QT_TRANSLATE_NOOP("QObject", "source_x"), QT_TRANSLATE_NOOP("QObject", "source_y"),
    QT_TRANSLATE_NOOP("QObject", "group_x"),  QT_TRANSLATE_NOOP("QObject", "group_y"),
    QT_TRANSLATE_NOOP("QObject", "s_elev"),   QT_TRANSLATE_NOOP("QObject", "g_elev"),
    QT_TRANSLATE_NOOP("QObject", "s_depth"),  QT_TRANSLATE_NOOP("QObject", "s_line"),
    QT_TRANSLATE_NOOP("QObject", "s_stat"),   QT_TRANSLATE_NOOP("QObject", "g_line"),
    QT_TRANSLATE_NOOP("QObject", "g_stat"),
};

QString translated(const char *name)
{
    return QCoreApplication::translate("QObject", name);
}

} // namespace

KvOutputDefine::KvOutputDefine(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(KvDefineStream::Version);
    for (int i = 0; i < ColumnCount; ++i)
        in >> index[i] >> selected[i];
}

QByteArray KvOutputDefine::toByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(KvDefineStream::Version);
    for (int i = 0; i < ColumnCount; ++i)
        out << index[i] << selected[i];
    return bytes;
}

QStringList KvOutputDefine::attrNameList()
{
    QStringList names;
    for (const char *name : AttrNames)
        names << translated(name);
    return names;
}

QMap<QString, QString> KvOutputDefine::attrNameMapper()
{
    QMap<QString, QString> names;
    // QMap orders its keys by the untranslated name, not by column. Two equal names would keep
    // only one entry.
    for (const char *name : AttrNames)
        names.insert(QString::fromLatin1(name), translated(name));
    return names;
}

int KvOutputDefine::eventType()
{
    static const int type = QEvent::registerEventType(2006);
    return type;
}

bool KvOutputDefine::operator==(const KvOutputDefine &other) const
{
    // Both arrays have ColumnCount entries, so the three-iterator std::equal compares every slot.
    return std::equal(std::begin(selected), std::end(selected), std::begin(other.selected))
           && std::equal(std::begin(index), std::end(index), std::begin(other.index));
}
