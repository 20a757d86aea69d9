/*
 * Builds the constants from JSON text and shares one instance of them. Data loads the text on
 * first use and passes it to FromJson, which starts from the defaults and overwrites what it can
 * read.
 */
#include "core/GameConst.h"

#include "platform/scene/DataAssetReader.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Resources.h"

GameConst GameConst::FromJson(const std::string& file, const std::string& text) {
    GameConst c;
    const platform::DataAssetReader reader(
        file, text,
        {"characterLayer", "attackLayer", "invisibleLayer", "dynamicObjectLayer", "hitEffect",
         "handTag", "sightRadius"});
    reader.Read("characterLayer", c.characterLayer);
    // The field is a plain integer, so the value is read through a LayerMask that starts at the
    // default and is copied back only when the read succeeds.
    platform::LayerMask attack{c.attackLayer};
    if (reader.Read("attackLayer", attack)) c.attackLayer = attack.value;
    reader.Read("invisibleLayer", c.invisibleLayer);
    reader.Read("dynamicObjectLayer", c.dynamicObjectLayer);
    reader.Read("hitEffect", c.hitEffect);
    reader.Read("handTag", c.handTag);
    reader.Read("sightRadius", c.sightRadius);
    return c;
}

const GameConst& GameConst::Data() {
    static const GameConst data = [] {
        const auto text = platform::Resources::LoadText("GameConst");
        return text ? FromJson("GameConst", *text) : GameConst{};
    }();
    return data;
}
