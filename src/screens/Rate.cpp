/*
 * Runs the rating prompt from the star tap to the store page. Awake wires the star buttons,
 * OnStarClick keeps the choice in result, and OnRateClick acts on it. The stored preference links
 * one session to the next: OnRateClick writes it and Start reads it to decide whether to show the
 * content.
 */
#include "screens/Rate.h"

#include <cctype>

#include <fmt/format.h>

#include "infra/Utils.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/system/UrlLauncher.h"
#include "platform/ui/Button.h"
#include "progression/Profile.h"

using platform::GameObject;
using platform::PreferenceStore;

void Rate::Awake() {
    GameObject* stars = starGroup.Get();
    if (!stars) return;
    // The listeners hold a Ref, so a tap that arrives after this component is gone does nothing.
    platform::Ref<Rate> self(this);
    // Scene bindings call methods without arguments: each star's button learns its index here.
    for (size_t p = 0; p < stars->Children().size(); ++p)
        if (auto* button = stars->Child(p).GetComponent<platform::Button>())
            button->AddListener([self, p] {
                if (Rate* rate = self.Get()) rate->OnStarClick(static_cast<int32_t>(p));
            });
}

void Rate::Start() {
    const int32_t showed = PreferenceStore::Current().GetInt(RATE_SHOWED_KEY, -1);
    const Profile* profile = Profile::Instance();
    // The level must match exactly, so a player who moves past it unanswered is not asked at later
    // levels. A missing preference reads as -1, which counts as unanswered.
    const bool show = profile && profile->Level() == levelRequire && showed < 1;
    if (GameObject* c = content.Get()) c->SetActive(show);
}

void Rate::OnStarClick(int32_t index) {
    result = index;
    GameObject* stars = starGroup.Get();
    if (!stars) return;
    for (size_t p = 0; p < stars->Children().size(); ++p) {
        GameObject& star = stars->Child(p);
        // Index 2 lights stars 0 to 2 and turns off those after it, so a lower second choice
        // corrects the first.
        if (!star.Children().empty()) star.Child(0).SetActive(index >= static_cast<int32_t>(p));
    }
}

void Rate::OnRateClick() {
    Owner().SetActive(false);
    // Stored before the branches below, so a low rating ends the prompt for good just as a high
    // one does.
    PreferenceStore::Current().SetInt(RATE_SHOWED_KEY, 1);
    // Stars count from 0, so the fourth and later ones go to the store. If no star was tapped,
    // result still has its configured value, 0 by default, and the notice appears.
    if (result < STORE_FROM_STAR) {
        emberhold::Utils::Toast(THANKS_NOTICE);
        return;
    }
    if (applicationId.empty()) {
        platform::Log::Error("{}: Rate has no application identifier; no store page",
                             Owner().Path());
        return;
    }
    platform::UrlLauncher::Open(StorePageUrl(applicationId));
}

std::string Rate::StorePageUrl(std::string_view id) {
    return STORE_PAGE + UrlEncode(id);
}

std::string Rate::UrlEncode(std::string_view text) {
    std::string out;
    for (char c : text) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // above 127. Encoding goes byte by byte: a space becomes %20 and a two-byte UTF-8 letter
        // becomes two %XX groups.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~')
            out += c;
        else
            out += fmt::format("%{:02X}", byte);
    }
    return out;
}

void Rate::Reflect(platform::TypeBuilder<Rate>& t) {
    t.Field("starGroup", &Rate::starGroup)
        .Field("levelRequire", &Rate::levelRequire)
        .Field("content", &Rate::content)
        .Field("result", &Rate::result)
        .Field("applicationId", &Rate::applicationId)
        .Method("OnRateClick", &Rate::OnRateClick);
}
