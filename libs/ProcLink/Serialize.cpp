/*
 * Encodes and decodes the messages of the call protocol with rapidjson. Every value type is looked
 * up in one table of names, so encoding, decoding and the reply check all agree on the same
 * spelling. encodeRequest and encodeReply write typed values only after isWritable accepts them.
 * decodeRequest throws through fail on a malformed message, and keeps each decoded value alive in
 * the request's storage, whose raw pointers go into the QGenericArguments. decodeReply writes into
 * the caller's own storage, and only when the type names match. withId adds the ids, and frame and
 * unframe turn a message into one line and back.
 */
#include "Serialize.h"

#include "InvokeRequest.h"
#include "JsonText.h"

#include <QMetaObject>

#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace {

using rapidjson::Value;
using JsonText::Writer;
using Storage = std::vector<std::shared_ptr<void>>;

// None means no type name at all, as an empty argument has; Unsupported means a name that is not
// in the table.
enum class ValueType { None, Int, String, Float, Bool, Double, Null, Unsupported };

struct TypeName
{
    ValueType type;
    const char *name;
};

// None and Unsupported have no entry, so nameOf gives "" for them and typeFromName can never
// return them from a match.
constexpr TypeName typeNames[] = {
    {ValueType::Int, "int"},     {ValueType::String, "QString"}, {ValueType::Float, "float"},
    {ValueType::Bool, "bool"},   {ValueType::Double, "double"},  {ValueType::Null, "null"},
};

// Exact byte comparison: "QString" gives String, "QStringList" gives Unsupported, and an empty
// name gives None.
ValueType typeFromName(const QByteArray &name)
{
    if (name.isEmpty())
        return ValueType::None;
    for (const TypeName &entry : typeNames) {
        if (name == entry.name)
            return entry.type;
    }
    return ValueType::Unsupported;
}

// The caller's type name as Q_ARG spells it: "const QString&" is a QString as well.
ValueType typeOf(const char *name)
{
    // A default QGenericArgument has a null name, so trailing unused arguments come out as None
    // here.
    if (!name || !*name)
        return ValueType::None;
    return typeFromName(QMetaObject::normalizedType(name));
}

const char *nameOf(ValueType type)
{
    for (const TypeName &entry : typeNames) {
        if (entry.type == type)
            return entry.name;
    }
    return "";
}

// The five types that carry a value.
bool holdsValue(ValueType type)
{
    return type != ValueType::None && type != ValueType::Null && type != ValueType::Unsupported;
}

// JSON has no NaN or infinity, so such a number cannot be written.
bool isWritable(ValueType type, const void *data)
{
    // Null needs no data, and None or Unsupported is never writable, so encodeRequest refuses any
    // call that uses a type outside the table.
    switch (type) {
    case ValueType::Null:
        return true;
    case ValueType::Int:
    case ValueType::String:
    case ValueType::Bool:
        return data != nullptr;
    case ValueType::Float:
        return data && std::isfinite(*static_cast<const float *>(data));
    case ValueType::Double:
        return data && std::isfinite(*static_cast<const double *>(data));
    default:
        return false;
    }
}

void writeString(Writer &writer, const QString &text)
{
    // Used for objectName and member; unlike writeData's QString case, it writes any NUL as it is.
    const QByteArray utf8 = text.toUtf8();
    writer.String(utf8.constData(), rapidjson::SizeType(utf8.size()));
}

void writeData(Writer &writer, ValueType type, const void *data)
{
    switch (type) {
    case ValueType::Int:
        writer.Int(*static_cast<const int *>(data));
        break;
    case ValueType::String: {
        // Peers read the text as a C string, so it ends at its first NUL.
        QByteArray utf8 = static_cast<const QString *>(data)->toUtf8();
        // For example, "ab\0c" goes out as "ab".
        const int nul = utf8.indexOf('\0');
        if (nul >= 0)
            utf8.truncate(nul);
        writer.String(utf8.constData(), rapidjson::SizeType(utf8.size()));
        break;
    }
    case ValueType::Float:
        // Widening to double is exact, so the peer reads back the same float.
        writer.Double(double(*static_cast<const float *>(data)));
        break;
    case ValueType::Bool:
        writer.Bool(*static_cast<const bool *>(data));
        break;
    case ValueType::Double:
        writer.Double(*static_cast<const double *>(data));
        break;
    default:
        writer.Null();
        break;
    }
}

// Writes key:{"name":<type>,"data":<value>}; a Null type gets "null" and a JSON null as its data.
void writeTyped(Writer &writer, const char *key, ValueType type, const void *data)
{
    writer.Key(key);
    writer.StartObject();
    writer.Key("name");
    writer.String(nameOf(type));
    writer.Key("data");
    writeData(writer, type, data);
    writer.EndObject();
}

// Each reads a "data" value of its own type; false when the JSON value holds another type.
bool readValue(const Value &data, int &value)
{
    // rapidjson's IsInt holds only for integers within int range written without a fraction, so
    // 3.0 or 3000000000 is refused.
    if (!data.IsInt())
        return false;
    value = data.GetInt();
    return true;
}

bool readValue(const Value &data, QString &value)
{
    if (!data.IsString())
        return false;
    value = JsonText::toString(data);
    return true;
}

bool readValue(const Value &data, float &value)
{
    // Any number whose magnitude is at most FLT_MAX is accepted, integers included; 1e39 is
    // refused, and the narrowing then rounds.
    if (!data.IsNumber() || std::fabs(data.GetDouble()) > double(FLT_MAX))
        return false;
    value = float(data.GetDouble());
    return true;
}

bool readValue(const Value &data, bool &value)
{
    if (!data.IsBool())
        return false;
    value = data.GetBool();
    return true;
}

bool readValue(const Value &data, double &value)
{
    // Integers are accepted too, and GetDouble converts them.
    if (!data.IsNumber())
        return false;
    value = data.GetDouble();
    return true;
}

// Parses first and allocates only on success; the pointer stays valid while the storage holds its
// shared_ptr. Returns null on a type mismatch.
template <typename T>
void *makeValue(const Value &data, Storage &storage)
{
    T value{};
    if (!readValue(data, value))
        return nullptr;
    auto held = std::make_shared<T>(std::move(value));
    storage.push_back(held);
    return held.get();
}

// Types that carry no value (None, Null, Unsupported) get no storage.
void *makeValue(ValueType type, const Value &data, Storage &storage)
{
    switch (type) {
    case ValueType::Int:
        return makeValue<int>(data, storage);
    case ValueType::String:
        return makeValue<QString>(data, storage);
    case ValueType::Float:
        return makeValue<float>(data, storage);
    case ValueType::Bool:
        return makeValue<bool>(data, storage);
    case ValueType::Double:
        return makeValue<double>(data, storage);
    default:
        return nullptr;
    }
}

// Writes into the caller's storage only after a successful read, so a mismatch leaves the target
// as it was.
template <typename T>
bool storeValue(const Value &data, void *target)
{
    T value{};
    if (!readValue(data, value))
        return false;
    *static_cast<T *>(target) = std::move(value);
    return true;
}

bool storeValue(ValueType type, const Value &data, void *target)
{
    switch (type) {
    case ValueType::Int:
        return storeValue<int>(data, target);
    case ValueType::String:
        return storeValue<QString>(data, target);
    case ValueType::Float:
        return storeValue<float>(data, target);
    case ValueType::Bool:
        return storeValue<bool>(data, target);
    case ValueType::Double:
        return storeValue<double>(data, target);
    default:
        return false;
    }
}

// Translates the text in the Serialize context and throws it as UTF-8.
[[noreturn]] void fail(const char *text)
{
    throw std::runtime_error(Serialize::tr(text).toUtf8().toStdString());
}

// rapidjson's FindMember needs an object, so callers check IsObject first. A member that exists
// but is not a string counts as absent.
const Value *stringMember(const Value &object, const char *name)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return nullptr;
    return &member->value;
}

// The default of null name and null data is what QGenericArgument treats as no argument.
struct Typed
{
    const char *name = nullptr;
    void *data = nullptr;
};

Typed decodeTyped(const Value &value, const char *nameError, const char *dataError,
                  Storage &storage)
{
    const Value *name = value.IsObject() ? stringMember(value, "name") : nullptr;
    if (!name)
        fail(nameError);
    // "data" must be present even for a null type: {"name":"null"} throws, while
    // {"name":"null","data":null} gives an empty argument.
    const auto data = value.FindMember("data");
    if (data == value.MemberEnd())
        fail(dataError);
    const ValueType type = typeFromName(QByteArray(name->GetString(), int(name->GetStringLength())));
    // Null and unknown names, such as {"name":"QVariant","data":1}, become an empty argument
    // instead of an error.
    if (!holdsValue(type))
        return {};
    // A value of the wrong JSON type, for example {"name":"int","data":"5"}, throws.
    void *held = makeValue(type, data->value, storage);
    if (!held)
        fail(dataError);
    // The name is taken from the static table, not from the parsed document, which dies when
    // decodeRequest returns.
    return {nameOf(type), held};
}

QGenericReturnArgument decodeReturnArgument(const Value &value, Storage &storage)
{
    const Typed typed = decodeTyped(value, QT_TRANSLATE_NOOP("Serialize", "The rat/name is not exist!"),
                                    QT_TRANSLATE_NOOP("Serialize", "The rat/data is not exist!"), storage);
    return QGenericReturnArgument(typed.name, typed.data);
}

QGenericArgument decodeArgument(const Value &value, Storage &storage)
{
    const Typed typed = decodeTyped(value, QT_TRANSLATE_NOOP("Serialize", "The val/name is not exist!"),
                                    QT_TRANSLATE_NOOP("Serialize", "The val/data is not exist!"), storage);
    return QGenericArgument(typed.name, typed.data);
}

} // namespace

// Members are written in this order: command, objectName, member, ret, val0 and up.
bool Serialize::encodeRequest(const InvokeRequest &request, QString &text)
{
    text.clear();
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("command");
    writer.String("invokeMethod");
    writer.Key("objectName");
    writeString(writer, request.objectName);
    writer.Key("member");
    writeString(writer, request.member);

    const ValueType retType = typeOf(request.ret.name());
    // With no return type, "ret" is left out altogether.
    if (retType != ValueType::None) {
        // Returning here skips EndObject and leaves text empty, since it was cleared above.
        if (!isWritable(retType, request.ret.data()))
            return false;
        writeTyped(writer, "ret", retType, request.ret.data());
    }
    // Stops at the first empty argument, so with val0 an int, val1 empty and val2 a bool, only
    // val0 is written.
    for (int i = 0; i < InvokeRequest::MaxArguments; ++i) {
        const QGenericArgument &val = request.val[i];
        const ValueType type = typeOf(val.name());
        if (type == ValueType::None)
            break;
        if (!isWritable(type, val.data()))
            return false;
        writeTyped(writer, ("val" + QByteArray::number(i)).constData(), type, val.data());
    }
    writer.EndObject();
    text = JsonText::toString(buffer);
    return true;
}

void Serialize::decodeRequest(InvokeRequest &request, const QString &text)
{
    // Starts from a fresh request, so earlier values and storage are dropped. A throw further down
    // leaves the request partly filled.
    request = InvokeRequest();
    rapidjson::Document doc;
    // doc is read only when parseObject reports success; otherwise the missing objectName throws.
    const bool isObject = JsonText::parseObject(text, doc);
    const Value *objectName = isObject ? stringMember(doc, "objectName") : nullptr;
    if (!objectName)
        fail(QT_TR_NOOP("The objectName is not exist!"));
    const Value *member = stringMember(doc, "member");
    if (!member)
        fail(QT_TR_NOOP("The member is not exist!"));
    request.objectName = JsonText::toString(*objectName);
    request.member = JsonText::toString(*member);

    // "ret" is optional; without it the request wants no return value.
    const auto ret = doc.FindMember("ret");
    if (ret != doc.MemberEnd())
        request.ret = decodeReturnArgument(ret->value, request.storage);
    // Unlike encoding, each key val0 and up is looked up on its own, so gaps are kept: val0 and
    // val2 alone leave val1 empty.
    for (int i = 0; i < InvokeRequest::MaxArguments; ++i) {
        const QByteArray key = "val" + QByteArray::number(i);
        const auto val = doc.FindMember(key.constData());
        if (val != doc.MemberEnd())
            request.val[i] = decodeArgument(val->value, request.storage);
    }
}

void Serialize::encodeReply(const QGenericReturnArgument &ret, QString &text)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("command");
    writer.String("methodReturn");
    // When ret has no type name, the reply carries no "ret" member at all.
    const ValueType type = typeOf(ret.name());
    if (type != ValueType::None) {
        writer.Key("ret");
        writer.StartObject();
        writer.Key("name");
        if (holdsValue(type)) {
            writer.String(nameOf(type));
            writer.Key("data");
            // A result that JSON cannot hold goes out as null, which no caller takes for a value.
            if (isWritable(type, ret.data()))
                writeData(writer, type, ret.data());
            else
                writer.Null();
        } else {
            // A type that carries no value goes out by its normalized name with no data, for
            // example {"name":"QVariant"}; decodeReply then fails for it unless both sides say
            // "null".
            writeString(writer, QString::fromLatin1(QMetaObject::normalizedType(ret.name())));
        }
        writer.EndObject();
    }
    writer.EndObject();
    text = JsonText::toString(buffer);
}

bool Serialize::decodeReply(QGenericReturnArgument ret, const QString &text)
{
    // An empty text is what the synchronous senders give on time-out or at the end of the input.
    if (text.isEmpty())
        return false;
    rapidjson::Document doc;
    if (!JsonText::parseObject(text, doc))
        return false;
    const ValueType type = typeOf(ret.name());
    // A caller that wants no value accepts any reply that parses as an object.
    if (type == ValueType::None)
        return true;
    const auto value = doc.FindMember("ret");
    if (value == doc.MemberEnd() || !value->value.IsObject())
        return false;
    const Value *name = stringMember(value->value, "name");
    // The names must match exactly, so an int reply into a double ret is refused.
    if (!name || typeFromName(QByteArray(name->GetString(), int(name->GetStringLength()))) != type)
        return false;
    // Only a null expected and a null received count as success; Unsupported always fails.
    if (!holdsValue(type))
        return type == ValueType::Null;
    const auto data = value->value.FindMember("data");
    // A missing "data" or target storage fails, and so does a JSON null sent in place of a
    // non-finite result, because readValue rejects it.
    return data != value->value.MemberEnd() && ret.data()
           && storeValue(type, data->value, ret.data());
}

// Example: withId("{\"a\":1}", "applyID", 7) gives {"a":1,"applyID":7}. An existing id is
// overwritten where it stands.
QString Serialize::withId(const QString &text, const char *idMember, int id)
{
    rapidjson::Document doc;
    if (!JsonText::parseObject(text, doc))
        doc.SetObject();
    const auto member = doc.FindMember(idMember);
    if (member != doc.MemberEnd())
        member->value.SetInt(id);
    else
        doc.AddMember(rapidjson::StringRef(idMember), id, doc.GetAllocator());
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    doc.Accept(writer);
    return JsonText::toString(buffer);
}

QByteArray Serialize::frame(const QString &message)
{
    QString line = message;
    // Example: "a\nb" becomes "a#return;b" followed by a line feed.
    line.replace(QLatin1Char('\n'), QLatin1String("#return;"));
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    return bytes;
}

QString Serialize::unframe(const QByteArray &line)
{
    QString text = QString::fromUtf8(line);
    // Removes every line feed, the terminator included, before "#return;" is turned back.
    text.remove(QLatin1Char('\n'));
    text.replace(QLatin1String("#return;"), QLatin1String("\n"));
    return text;
}
