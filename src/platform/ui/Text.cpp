/*
 * Binds the label's fields to the names they are reflected under; it holds no layout or drawing.
 */
#include "platform/ui/Text.h"

namespace platform {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("outline", &Text::outline)
        .Field("face", &Text::face);
}

}  // namespace platform
