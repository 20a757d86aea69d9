/*
 * Runs a button's click actions and keeps it registered for hit tests while enabled.
 */
#include "platform/ui/Button.h"

#include "platform/Engine.h"
#include "platform/diagnostics/Trace.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void Button::Click() {
    Trace::Emit("click", {{"button", Owner().Path()}});
    // Both loops walk copies, so a callback may change the lists; a listener added by another
    // listener first runs on the next click.
    for (const auto& binding : std::vector<ActionBinding>(onClick)) binding.Invoke();
    for (const auto& fn : std::vector<std::function<void()>>(listeners_)) fn();
}

void Button::OnEnable() {
    Engine::Current().Ui().AddHitTarget(*this);
}

void Button::OnDisable() {
    // A press cut short by disabling must not still read as held later.
    pressed_ = false;
    Engine::Current().Ui().RemoveHitTarget(*this);
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

}  // namespace platform
