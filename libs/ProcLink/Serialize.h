#ifndef SERIALIZE_H
#define SERIALIZE_H

#include "ProcLinkGlobal.h"

#include <QByteArray>
#include <QGenericReturnArgument>
#include <QObject>
#include <QString>

class InvokeRequest;

//! Codec of the inter-process call protocol: one UTF-8 message a line, calls and replies as
//! compact JSON objects. Values travel typed as {"name":<type>,"data":<value>} for the types
//! int, QString, float, bool and double, and "null" for an empty argument.
class PROCLINK_EXPORT Serialize : public QObject
{
    Q_OBJECT

public:
    Serialize() = delete;

    //! Writes the call request, without "applyID". False, with \a text emptied, when the
    //! return value or an argument has a type that the protocol cannot carry (or is a float or
    //! double that is NaN or infinite): such a call would be answered with a wrong value.
    static bool encodeRequest(const InvokeRequest &request, QString &text);

    //! Fills \a request from a call request, with storage of its own for every value.
    //! Throws std::runtime_error on a missing or unusable "objectName", "member", "name" or
    //! "data"; an unknown type name gives an empty argument.
    static void decodeRequest(InvokeRequest &request, const QString &text);

    //! Writes the reply carrying \a ret's value, without "requestID".
    static void encodeReply(const QGenericReturnArgument &ret, QString &text);

    //! Stores the reply's return value into \a ret's storage. True when \a text is a reply
    //! and, if \a ret names a type, carries a value of exactly that type; otherwise false and
    //! the storage is left as it was.
    static bool decodeReply(QGenericReturnArgument ret, const QString &text);

    //! The JSON object \a text with its member \a idMember ("applyID" or "requestID") set to
    //! \a id, added as the last member when absent. Text that is no JSON object gives an
    //! object holding the id alone.
    static QString withId(const QString &text, const char *idMember, int id);

    //! One message as it goes over the wire: line feeds as "#return;", one line feed at the end.
    static QByteArray frame(const QString &message);

    //! The message of one line read from the wire.
    static QString unframe(const QByteArray &line);
};

#endif
