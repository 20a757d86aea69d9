/*
 * Lists the image as a touch target while it is enabled and binds its fields to their names.
 */
#include "platform/ui/Image.h"

#include "platform/Engine.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void Image::OnEnable() {
    // Added whatever raycastTarget says; the flag is read at each hit test, so it can change at
    // any time.
    Engine::Current().Ui().AddHitTarget(*this);
}
void Image::OnDisable() {
    Engine::Current().Ui().RemoveHitTarget(*this);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("color", &Image::color)
        .Field("sprite", &Image::sprite)
        .Field("pressedSprite", &Image::pressedSprite)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("sliceBorder", &Image::sliceBorder)
        .Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace platform
