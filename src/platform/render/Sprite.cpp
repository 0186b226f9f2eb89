/*
 * Reads and writes sprite pointers as JSON: a path string is looked up in the Sprites registry,
 * and JSON null stands for no sprite.
 */
#include "platform/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "platform/render/Sprites.h"

void FieldTraits<const Sprite*>::Read(const Sprite*& aDst, const nlohmann::json& aJson, FieldReader& aReader)
{
    if (aJson.is_null()) {
        aDst = nullptr;
        return;
    }
    fields_detail::ExpectType(aJson, fields_detail::JsonType::String, "a sprite path", aReader);
    const auto path = aJson.get<std::string>();
    const Sprite* s = Sprites::Get(path);
    // A failed lookup is reported to the reader and leaves the field null.
    if (!s) aReader.Fail("no sprite \"" + path + "\"");
    aDst = s;
}

void FieldTraits<const Sprite*>::Write(const Sprite* const& aSrc, nlohmann::json& aOut)
{
    aOut = aSrc ? nlohmann::json(aSrc->path()) : nlohmann::json(nullptr);
}
