#pragma once
// One row of the leaderboard: rank, name, score and flag.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class RankItemView : public platform::Component {
public:
    /// The rank ("#123").
    platform::Ref<platform::Text> rankText;
    /// The rival's (or player's) name.
    platform::Ref<platform::Text> nameText;
    /// The score (plain decimal).
    platform::Ref<platform::Text> scoreText;
    /// The country flag.
    platform::Ref<platform::Image> flagImage;

    /// Writes `text` into the label when it exists.
    static void SetText(const platform::Ref<platform::Text>& label, const std::string& text);

    /// Declares the configured fields.
    static void Reflect(platform::TypeBuilder<RankItemView>& t);
};
