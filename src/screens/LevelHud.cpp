/*
 * Keeps the HUD in step with the run by polling Gameplay every frame instead of listening for
 * events. Update shows the group only while a run plays and rewrites a label only when its value
 * differs from the cached one. Hints are handled before the check that stops at a run not being
 * played, so they also fade after the run has ended. ShowTimer owns the timer label's text, colour
 * and size.
 */
#include "screens/LevelHud.h"

#include <cmath>

#include <fmt/format.h>

#include "core/Gameplay.h"
#include "core/LevelTimer.h"
#include "platform/time/Time.h"
#include "player/AimCursor.h"
#include "progression/Profile.h"

using namespace platform;

namespace emberhold {
namespace {

constexpr glm::vec4 WARN_COLOR{1.0f, 0.25f, 0.2f, 1.0f};
// How fast a hint fades after the first drag (alpha per second).
constexpr float HINT_FADE_RATE = 2.5f;

// The size is cast before the subtraction to keep the arithmetic signed.
int Burning(const Gameplay& game) {
    return static_cast<int>(game.Targets.size()) - game.KillCount();
}

// Rounding up keeps a zero off the display while any time is left: 0.2 gives 1. Zero and negative
// times give 0.
int WholeSeconds(float seconds) {
    return seconds > 0.0f ? static_cast<int>(std::ceil(seconds)) : 0;
}

}  // namespace

// 74.3 s rounds up to 75 and reads "1:15". Minutes are not wrapped into hours, so 3600 s reads
// "60:00".
std::string LevelHud::FormatTime(float seconds) {
    const int whole = WholeSeconds(seconds);
    return fmt::format("{}:{:02d}", whole / 60, whole % 60);
}

void LevelHud::Update() {
    Gameplay* game = Gameplay::Instance().Get();
    const bool playing = game && game->IsPlaying();
    if (GameObject* g = group.Get(); g && g->ActiveSelf() != playing) g->SetActive(playing);
    if (!game) return;
    const AimCursor* cursor = game->Aim();
    // Hints stay at full strength through warm-up and, in play, until the cursor is first dragged.
    // Without a cursor they start to fade as soon as play begins.
    FadeHints(*game, game->state == Gameplay::GameState::WarmUp ||
                         (playing && cursor && !cursor->dragged));
    if (!playing) return;
    const int level = Profile::CurrentLevel();
    // An empty optional differs from any number, so the first frame of play writes the label.
    if (Text* t = levelLabel.Get(); t && level != shownLevel_) {
        t->text = fmt::format("LEVEL {}", level);
        shownLevel_ = level;
    }
    const int burning = Burning(*game);
    if (Text* t = firesLabel.Get(); t && burning != shownFires_) {
        t->text = std::to_string(burning);
        shownFires_ = burning;
    }
    const LevelTimer* timer = game->Owner().GetComponent<LevelTimer>();
    if (Text* t = timerLabel.Get()) {
        // A missing timer and one that has not started hide the label alike.
        const bool shown = timer && timer->Started();
        if (t->Owner().ActiveSelf() != shown) t->Owner().SetActive(shown);
        if (shown) ShowTimer(timer->Remaining());
    }
}

void LevelHud::ShowTimer(float remaining) {
    Text& t = *timerLabel.Get();
    // A size of 0 means the label's own look has not been saved yet. Saving has to come before the
    // writes below, or the warning red could be kept as the normal colour.
    if (timerSize_ <= 0.0f) {
        timerColor_ = t.color;
        timerSize_ = t.fontSize;
    }
    if (const int whole = WholeSeconds(remaining); whole != shownSeconds_) {
        t.text = FormatTime(remaining);
        shownSeconds_ = whole;
    }
    const bool warn = remaining <= WARN_SECONDS;
    t.color = warn ? WARN_COLOR : timerColor_;
    // A beat a second, on the real clock so a slow motion does not stretch it.
    const float beat = static_cast<float>(std::fmod(Time::RealTimeSinceStartup(), 1.0));
    // The size jumps to 1.15 times normal at the start of each second and shrinks back: a quarter
    // of the way through, the factor is 1 + 0.15 * 0.75 = 1.1125.
    t.fontSize = warn ? timerSize_ * (1.0f + 0.15f * (1.0f - beat)) : timerSize_;
}

void LevelHud::FadeHints(Gameplay& game, bool keep) {
    for (const Ref<GameObject>& hint : {game.fpvTutorial, game.tpvTutorial}) {
        GameObject* h = hint.Get();
        Text* text = h ? h->GetComponent<Text>() : nullptr;
        // A hint already hidden is skipped, so `keep` never brings one back.
        if (!text || !h->ActiveSelf()) continue;
        if (keep) {
            text->color.w = 1.0f;
            continue;
        }
        // Unscaled time lets the fade run at the same pace in slow motion; from full strength it
        // takes 1 / 2.5 = 0.4 s.
        text->color.w -= HINT_FADE_RATE * Time::UnscaledDeltaTime();
        if (text->color.w > 0.0f) continue;
        // Alpha is restored before hiding, so a hint switched on again starts fully visible.
        text->color.w = 1.0f;
        h->SetActive(false);
    }
}

void LevelHud::Reflect(TypeBuilder<LevelHud>& t) {
    t.Field("group", &LevelHud::group)
        .Field("levelLabel", &LevelHud::levelLabel)
        .Field("firesLabel", &LevelHud::firesLabel)
        .Field("timerLabel", &LevelHud::timerLabel);
}

}  // namespace emberhold
