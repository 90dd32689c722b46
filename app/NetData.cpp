/*
 * Converts between a message's JSON text and its string map with cJSON. Each parsed tree is held
 * by a unique_ptr whose deleter calls cJSON_Delete, so every return frees it.
 */
#include "NetData.h"

#include <cjson/cJSON.h>

#include <memory>

namespace {

struct JsonDeleter
{
    void operator()(cJSON *json) const { cJSON_Delete(json); }
};
using Json = std::unique_ptr<cJSON, JsonDeleter>;

// The top-level object of \a text; null when the text holds none.
Json parseObject(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    Json json(cJSON_ParseWithLength(bytes.constData(), static_cast<size_t>(bytes.size())));
    // Valid JSON that is not an object, such as "[1]", is freed here and treated like no JSON.
    if (!cJSON_IsObject(json.get()))
        return nullptr;
    return json;
}

} // namespace

void NetData::mergeValues()
{
    Json object = parseObject(text);
    if (!object)
        object.reset(cJSON_CreateObject());
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QByteArray name = it.key().toUtf8();
        // An existing member is left as it is, so the text's value wins over the map's.
        if (cJSON_GetObjectItemCaseSensitive(object.get(), name.constData()))
            continue;
        cJSON_AddStringToObject(object.get(), name.constData(), it.value().toUtf8().constData());
    }
    // cJSON allocated the printed string, so cJSON_free releases it.
    char *printed = cJSON_Print(object.get());
    text = QString::fromUtf8(printed);
    cJSON_free(printed);
}

void NetData::readValues()
{
    const Json object = parseObject(text);
    if (!object)
        return;
    for (const cJSON *member = object->child; member; member = member->next) {
        const QString name = QString::fromUtf8(member->string);
        // The map is not cleared first, and a name it already holds takes the text's value.
        values.insert(name, cJSON_IsString(member) ? QString::fromUtf8(member->valuestring)
                                                    : QString());
    }
}
