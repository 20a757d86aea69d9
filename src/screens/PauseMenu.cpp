/*
 * Freezes game time behind a panel and gives it back afterwards. paused_ guards Pause and Resume
 * against repeated calls, while resumeScale_ carries the time scale across the pause. LateUpdate
 * renews the freeze when other code changes the scale meanwhile.
 */
#include "screens/PauseMenu.h"

#include "platform/diagnostics/Trace.h"
#include "platform/time/Time.h"
#include "progression/UserSettings.h"

using namespace platform;

namespace emberhold {

void PauseMenu::Pause() {
    // A second pause would save the held scale of 0 as the one to resume with, leaving the game
    // frozen after Resume.
    if (paused_) return;
    paused_ = true;
    HoldTime();
    if (GameObject* p = panel.Get()) p->SetActive(true);
    ShowSound();
    Trace::Emit("pause", {{"paused", true}});
}

void PauseMenu::Resume() {
    if (!paused_) return;
    paused_ = false;
    Time::SetTimeScale(resumeScale_);
    if (GameObject* p = panel.Get()) p->SetActive(false);
    Trace::Emit("pause", {{"paused", false}});
}

void PauseMenu::Toggle() {
    if (paused_)
        Resume();
    else
        Pause();
}

void PauseMenu::ToggleSound() {
    if (UserSettings* settings = UserSettings::Instance())
        settings->SetSoundOn(!settings->SoundOn());
    ShowSound();
}

// A scale set during the pause becomes the one to resume with: paused at 0.3, a slow motion that
// ends by setting 1 makes Resume restore 1. The zero check keeps the held 0 from being saved.
void PauseMenu::LateUpdate() {
    if (!paused_ || Time::TimeScale() == 0.0f) return;
    HoldTime();
}

void PauseMenu::HoldTime() {
    // Must be read before the scale is zeroed.
    resumeScale_ = Time::TimeScale();
    Time::SetTimeScale(0.0f);
}

void PauseMenu::OnDestroy() {
    // A reload while paused must not leave the next run frozen.
    if (paused_) Time::SetTimeScale(resumeScale_);
}

void PauseMenu::ShowSound() const {
    const UserSettings* settings = UserSettings::Instance();
    // Without settings the switch reads as on.
    const bool on = !settings || settings->SoundOn();
    if (Text* t = soundLabel.Get()) t->text = on ? "SOUND ON" : "SOUND OFF";
    if (Image* i = soundIcon.Get()) i->sprite = on ? "Sprites/IconSoundOn" : "Sprites/IconSoundOff";
}

void PauseMenu::Reflect(TypeBuilder<PauseMenu>& t) {
    t.Field("panel", &PauseMenu::panel)
        .Field("soundLabel", &PauseMenu::soundLabel)
        .Field("soundIcon", &PauseMenu::soundIcon)
        .Method("Pause", &PauseMenu::Pause)
        .Method("Resume", &PauseMenu::Resume)
        .Method("ToggleSound", &PauseMenu::ToggleSound);
}

}  // namespace emberhold
