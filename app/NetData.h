#ifndef NETDATA_H
#define NETDATA_H

#include <QByteArray>
#include <QMap>
#include <QString>

//! One message of the heartbeat client: a JSON object as text, binary data sent after it,
//! and the object's members as strings.
class NetData
{
public:
    //! Writes the values into the text as string members; members the text already has
    //! win. Text that is empty or holds no JSON object starts a new object. The object is
    //! printed one member a line, indented by tabs.
    void mergeValues();

    //! Stores every member of the JSON object in the text among the values, a member that
    //! is not a string as an empty string. Text that holds no JSON object adds nothing.
    void readValues();

    QString text;
    QByteArray payload;
    QMap<QString, QString> values;
};

#endif
