/*
 * Lays out a chapter's row of dots from the stored level, then reacts to level events from the
 * bus. Start passes the profile's level to Init, which works out the chapter, numbers the dots and
 * has SetStatus and SetSpecial choose which of their children show. A win later looks for the dot
 * whose current marker is active and PopDot animates it into a passed one, so that step depends on
 * the markers Init left behind. Those active flags are the sole record of which dot is current.
 */
#include "screens/LevelBar.h"

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "core/Gameplay.h"
#include "platform/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Text.h"
#include "progression/Profile.h"

using platform::GameObject;

namespace {

constexpr size_t CURRENT_MARKER = 2;
constexpr size_t NUMBER_LABEL = 3;
constexpr size_t SPECIAL_MARKER = 4;

// An index past the end is ignored, so a dot built with fewer children still shows the markers it
// has.
void SetChildActive(GameObject& dot, size_t index, bool active) {
    if (index < dot.Children().size()) dot.Child(index).SetActive(active);
}

}  // namespace

void LevelBar::Start() {
    Init(Profile::CurrentLevel());
}

// The three registrations mirror the removals in OnDisable; an event added to one list has to be
// added to the other, or its handler stays on the bus after the bar is disabled.
void LevelBar::OnEnable() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->AddListener(GameEvent::OnLevelWarmup, OnEvent(this, &LevelBar::OnLevelWarmup));
    bus->AddListener(GameEvent::OnLevelStart, OnEvent(this, &LevelBar::OnLevelStart));
    bus->AddListener(GameEvent::OnLevelEnd, OnEvent(this, &LevelBar::OnLevelEnd));
}

void LevelBar::OnDisable() {
    // Checked before Instance() so that the bus is not touched at all during shutdown.
    if (EventManager::IsShuttingDown()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->RemoveEvent(GameEvent::OnLevelWarmup, OnEvent(this, &LevelBar::OnLevelWarmup));
    bus->RemoveEvent(GameEvent::OnLevelStart, OnEvent(this, &LevelBar::OnLevelStart));
    bus->RemoveEvent(GameEvent::OnLevelEnd, OnEvent(this, &LevelBar::OnLevelEnd));
}

float LevelBar::FillAmount(int64_t level, int32_t dots) {
    if (dots <= 0) return 0.0f;
    // One dot would make the divisor below zero.
    if (dots == 1) return 1.0f;
    const int64_t passed = (level - 1) % dots;  // negative for a level below 1: clamped to 0
    return std::clamp(static_cast<float>(passed) / static_cast<float>(dots - 1), 0.0f, 1.0f);
}

void LevelBar::Init(int32_t level) {
    // Comes before the group check, so the bar is hidden or shown even when it has no dots to lay
    // out.
    Owner().SetActive(level >= startAppearLevel);
    GameObject* group = dotGroup.Get();
    if (!group) {
        platform::Log::Error("Error: dotGroup is null!");
        return;
    }
    const int32_t n = static_cast<int32_t>(group->Children().size());
    dotAmount = n;
    // 64-bit: a hostile stored level must not overflow the chapter arithmetic.
    const int64_t lvl = level;
    // Counted from 0: with 5 dots, level 8 gives (8 - 1) / 5 = 1. An empty group takes chapter 0
    // instead of dividing by zero.
    const int64_t chapter = n > 0 ? (lvl - 1) / n : 0;
    chapterIndex = static_cast<int32_t>(chapter);
    for (int32_t i = 0; i < n; ++i) {
        GameObject& dot = group->Child(static_cast<size_t>(i));
        // The number label is child 3, so a dot needs at least four children; one with fewer is
        // skipped whole and keeps the markers it had.
        if (dot.Children().size() <= NUMBER_LABEL) continue;
        platform::Text* label = dot.Child(NUMBER_LABEL).GetComponent<platform::Text>();
        if (!label) continue;
        // With 5 dots and level 8 the chapter is 1 and the dots read 6 to 10: 6 and 7 are passed,
        // 8 is current, 9 and 10 are future.
        const int64_t number = i + 1 + n * chapter;
        label->text = std::to_string(number);
        SetStatus(dot, number == lvl  ? DotStatus::Current
                       : number < lvl ? DotStatus::Passed
                                      : DotStatus::Future);
        // True for the last dot of the row, such as 10 in a chapter of 5. Its number is written
        // above all the same, but hidden behind the special marker.
        SetSpecial(dot, number % n == 0);
    }
    // Level 8 of 5 dots gives 7 % 5 = 2 steps out of 4, a fill of 0.5.
    if (platform::Image* line = fill.Get()) line->fillAmount = FillAmount(lvl, n);
}

void LevelBar::SetStatus(GameObject& dot, DotStatus status) {
    SetChildActive(dot, 0, status == DotStatus::Future);
    SetChildActive(dot, 1, status == DotStatus::Passed);
    SetChildActive(dot, CURRENT_MARKER, status == DotStatus::Current);
}

void LevelBar::SetSpecial(GameObject& dot, bool isSpecial) {
    SetChildActive(dot, NUMBER_LABEL, !isSpecial);
    SetChildActive(dot, SPECIAL_MARKER, isSpecial);
}

void LevelBar::OnLevelWarmup(GameEvent, platform::Component*, std::optional<int>) {}

void LevelBar::OnLevelStart(GameEvent, platform::Component*, std::optional<int>) {}

void LevelBar::OnLevelEnd(GameEvent, platform::Component* sender, std::optional<int>) {
    // A null sender, or one that is not a Gameplay, counts as no win: the group is still shown but
    // no dot pops.
    const auto* game = dynamic_cast<const emberhold::Gameplay*>(sender);
    const bool won = game && game->IsWin();
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->Owner().SetActive(true);
    if (!won) return;
    GameObject* group = dotGroup.Get();
    if (!group) return;
    for (const auto& dot : group->Children())
        if (dot->Children().size() > CURRENT_MARKER && dot->Child(CURRENT_MARKER).ActiveSelf())
            PopDot(*dot);
}

// The dot drops to 0.9 at once, waits POP_DELAY, then grows to 1.1 over POP_TIME. The markers swap
// when the growth completes, about 1.35 s after the win, and until then the dot still counts as
// current.
void LevelBar::PopDot(GameObject& dot) {
    dot.GetTransform().SetLocalScale(glm::vec3(0.9f));
    // The completion call runs long after this method returns, so it looks the dot up again
    // through the Ref and does nothing if the dot is gone.
    platform::Ref<GameObject> ref(&dot);
    // Real time: the result screen keeps its pace through a barrel's slow motion.
    platform::Engine::Current()
        .Tweens()
        .Scale(dot.GetTransform(), glm::vec3(1.1f), POP_TIME)
        ->SetDelay(POP_DELAY)
        .SetEase(platform::Ease::InOutBack)
        .SetRealTime()
        .SetTarget(dot)
        .OnComplete([ref] {
            if (GameObject* d = ref.Get()) {
                SetChildActive(*d, 1, true);
                SetChildActive(*d, CURRENT_MARKER, false);
            }
        });
}

// dotAmount and chapterIndex are declared too, but Init overwrites both whenever the dot group
// exists.
void LevelBar::Reflect(platform::TypeBuilder<LevelBar>& t) {
    t.Field("canvasGroup", &LevelBar::canvasGroup)
        .Field("dotGroup", &LevelBar::dotGroup)
        .Field("fill", &LevelBar::fill)
        .Field("startAppearLevel", &LevelBar::startAppearLevel)
        .Field("dotAmount", &LevelBar::dotAmount)
        .Field("chapterIndex", &LevelBar::chapterIndex);
}
