#pragma once
// A row of dots showing where the current level stands in its chapter: the numbers of the
// chapter's levels, passed and future markers, a fill line across the passed part, and a pop of
// the current dot when the level is won. Laid out once, before the first frame.
//
// A dot's children by position: 0 future marker, 1 passed marker, 2 current marker, 3 number
// label (a Text), 4 special marker (the chapter's last level).
#include <cstdint>
#include <optional>

#include "core/GameEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

class LevelBar : public platform::Component {
public:
    /// What a dot's level is to the current one; stored as a 32-bit integer.
    enum class DotStatus : int32_t { Future = 0, Passed = 1, Current = 2 };

    /// Delay before the current dot pops after a win (s of real time).
    static constexpr float POP_DELAY = 1.0f;
    /// Length of the pop (s of real time).
    static constexpr float POP_TIME = 0.35f;

    /// The bar's visual group, shown at level end.
    platform::Ref<platform::CanvasGroup> canvasGroup;
    /// Parent of the dots; its children, in order, are the dots.
    platform::Ref<platform::GameObject> dotGroup;
    /// The line across the passed part of the chapter.
    platform::Ref<platform::Image> fill;
    /// The bar is hidden for levels below this.
    int32_t startAppearLevel = 1;
    /// Number of dots (levels per chapter); set from the dot group by Init.
    int32_t dotAmount = 1;
    /// The chapter of the current level, from 0; set by Init.
    int32_t chapterIndex = 0;

    /// Lays the bar out for `level`: visibility, numbers, markers and fill.
    void Init(int32_t level);
    /// Shows exactly the marker of `status` among the dot's first three children.
    static void SetStatus(platform::GameObject& dot, DotStatus status);
    /// Shows the special marker instead of the number when `isSpecial`.
    static void SetSpecial(platform::GameObject& dot, bool isSpecial);
    /// The fill for `level` in a chapter of `dots` dots: 0 on its first level, 1 on its last;
    /// full for a single dot and empty for none.
    static float FillAmount(int64_t level, int32_t dots);

    /// Bus handler; does nothing.
    void OnLevelWarmup(GameEvent e, platform::Component* sender, std::optional<int> param);
    /// Bus handler; does nothing.
    void OnLevelStart(GameEvent e, platform::Component* sender, std::optional<int> param);
    /// Bus handler: shows the group and, after a win, pops the current dot into a passed one.
    void OnLevelEnd(GameEvent e, platform::Component* sender, std::optional<int> param);

    /// Declares the configured fields.
    static void Reflect(platform::TypeBuilder<LevelBar>& t);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PopDot(platform::GameObject& dot);
};
