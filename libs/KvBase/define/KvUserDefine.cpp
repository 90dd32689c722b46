/*
 * Converts the user record to and from a QDataStream form and compares records field by field. The
 * byte constructor and toByteArray must list the nine fields in the same order, from the id to the
 * creation time. Unlike the other records, it has no event type of its own.
 */
#include "KvUserDefine.h"

#include "KvDefineStream.h"

#include <QDataStream>

KvUserDefine::KvUserDefine(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(KvDefineStream::Version);
    in >> id >> name >> truename >> sex >> mobilephone >> address >> autosave
        >> autosave_interval >> creation_time;
}

QByteArray KvUserDefine::toByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(KvDefineStream::Version);
    out << id << name << truename << sex << mobilephone << address << autosave
        << autosave_interval << creation_time;
    return bytes;
}

bool KvUserDefine::operator==(const KvUserDefine &other) const
{
    // Every field takes part, the creation time as well, so two reads of the same user taken at
    // different times can differ only there.
    return id == other.id && name == other.name && truename == other.truename
           && sex == other.sex && mobilephone == other.mobilephone && address == other.address
           && autosave == other.autosave && autosave_interval == other.autosave_interval
           && creation_time == other.creation_time;
}
