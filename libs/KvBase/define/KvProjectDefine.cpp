/*
 * Converts a project record to and from a QDataStream form and compares records field by field.
 * The byte constructor and toByteArray share one field order, ids and strings in turn and the
 * creation time last.
 */
#include "KvProjectDefine.h"

#include "KvDefineStream.h"

#include <QDataStream>
#include <QEvent>

KvProjectDefine::KvProjectDefine(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(KvDefineStream::Version);
    in >> id >> name >> user_id >> data_path >> description >> secret_key >> creation_time;
}

QByteArray KvProjectDefine::toByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(KvDefineStream::Version);
    out << id << name << user_id << data_path << description << secret_key << creation_time;
    return bytes;
}

bool KvProjectDefine::isValid() const
{
    // A default record has both ids at -1 and is invalid. A record read from an empty array gets 0
    // for both ids and passes this test.
    return id != -1 && user_id != -1;
}

int KvProjectDefine::eventType()
{
    static const int type = QEvent::registerEventType(2000);
    return type;
}

bool KvProjectDefine::operator==(const KvProjectDefine &other) const
{
    return id == other.id && name == other.name && user_id == other.user_id
           && data_path == other.data_path && description == other.description
           && secret_key == other.secret_key && creation_time == other.creation_time;
}
