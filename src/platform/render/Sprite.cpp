#include "platform/render/Sprite.h"

#include "platform/render/Sprites.h"

void FieldTraits<const Sprite*>::Read(const Sprite*& aDst, const nlohmann::json& aJson, FieldReader& aReader)
{
    if (aJson.is_null()) {
        aDst = nullptr;
        return;
    }
    fields_detail::ExpectType(aJson, nlohmann::json::value_t::string, "a sprite path", aReader);
    const auto path = aJson.get<std::string>();
    const Sprite* s = Sprites::Get(path);
    if (!s) aReader.Fail("no sprite \"" + path + "\"");
    aDst = s;
}

nlohmann::json FieldTraits<const Sprite*>::Write(const Sprite* const& aSrc)
{
    return aSrc ? nlohmann::json(aSrc->path()) : nlohmann::json(nullptr);
}
