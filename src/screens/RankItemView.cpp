/*
 * SetText skips a label that does not resolve, so a row may go without any of them; Reflect
 * exposes the references for configuration.
 */
#include "screens/RankItemView.h"

void RankItemView::SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->text = text;
}

void RankItemView::Reflect(platform::TypeBuilder<RankItemView>& t) {
    t.Field("rankText", &RankItemView::rankText)
        .Field("nameText", &RankItemView::nameText)
        .Field("scoreText", &RankItemView::scoreText)
        .Field("flagImage", &RankItemView::flagImage);
}
