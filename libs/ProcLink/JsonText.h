#ifndef JSONTEXT_H
#define JSONTEXT_H

// Internal to the library: keeps RapidJSON out of every public header.

#include <QString>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace JsonText {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

//! Parses \a text into \a doc; true when it is one JSON object. Parsing is iterative, so a
//! deeply nested line from a peer cannot exhaust the stack.
inline bool parseObject(const QString &text, rapidjson::Document &doc)
{
    const QByteArray utf8 = text.toUtf8();
    doc.Parse<rapidjson::kParseIterativeFlag>(utf8.constData(), size_t(utf8.size()));
    return !doc.HasParseError() && doc.IsObject();
}

inline QString toString(const rapidjson::StringBuffer &buffer)
{
    return QString::fromUtf8(buffer.GetString(), int(buffer.GetSize()));
}

inline QString toString(const rapidjson::Value &value)
{
    return QString::fromUtf8(value.GetString(), int(value.GetStringLength()));
}

} // namespace JsonText

#endif
