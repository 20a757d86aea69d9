/*
 * Passes scene requests to the engine's scene manager by name and runs the loading panel. Awake
 * creates one hidden panel; ShowLoading activates it and sets a countdown, which FixedUpdate runs
 * down. HideLoading ends the display earlier with a fade. Without a panel the loading calls do
 * nothing, while scene calls still work.
 */
#include "core/SceneMaster.h"

#include "core/LoadingPanel.h"
#include "platform/Engine.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Resources.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

void SceneMaster::Awake() {
    const GameObject* tmpl = Resources::LoadPrefab("LoadingPanel");
    if (!tmpl) return;
    GameObject& panel = Instantiate(*tmpl);
    loadingPanel = panel.GetComponent<LoadingPanel>();
    if (!loadingPanel) {
        Log::Error("resource LoadingPanel: the root has no LoadingPanel component");
        return;
    }
    panel.SetActive(false);
}

void SceneMaster::FixedUpdate() {
    LoadingPanel* panel = loadingPanel.Get();
    // A hidden panel does not use up its time.
    if (!panel || !panel->Owner().ActiveSelf()) return;
    showLoadingTime -= Time::FixedDeltaTime();
    if (showLoadingTime < 0.0f) panel->Owner().SetActive(false);
}

void SceneMaster::OpenScene(SceneID scene) {
    Engine::Current().Scenes().LoadSceneAsync(SceneName(scene), LoadSceneMode::Additive);
}

void SceneMaster::CloseScene(SceneID scene) {
    auto& scenes = Engine::Current().Scenes();
    for (platform::Scene* s : scenes.LoadedScenes())
        if (s->Name() == SceneName(scene)) scenes.UnloadSceneAsync(*s);
}

void SceneMaster::ReloadScene(SceneID scene) {
    auto& scenes = Engine::Current().Scenes();
    if (!scenes.FindScene(SceneName(scene))) return;
    scenes.LoadSceneAsync(SceneName(scene), LoadSceneMode::Single);
}

void SceneMaster::ShowLoading(float time, bool useShield) {
    LoadingPanel* panel = loadingPanel.Get();
    if (!panel) return;
    panel->Owner().SetActive(true);
    if (GameObject* o = panel->loadingObject.Get()) o->SetActive(!useShield);
    if (GameObject* o = panel->shieldObject.Get()) o->SetActive(useShield);
    if (CanvasGroup* group = panel->CanvasGroup.Get()) {
        // A fade still running from HideLoading would keep lowering the alpha and then deactivate
        // the panel that was just shown.
        Engine::Current().Tweens().Kill(*group);
        group->alpha = 1.0f;
    }
    // A new call replaces the remaining time, even by a shorter one: 5 s left and a call with 2
    // leaves 2.
    showLoadingTime = time;
}

void SceneMaster::HideLoading() {
    LoadingPanel* panel = loadingPanel.Get();
    if (!panel) return;
    CanvasGroup* group = panel->CanvasGroup.Get();
    if (!group) {
        // With nothing to fade, the panel goes at once.
        panel->Owner().SetActive(false);
        return;
    }
    auto& tweens = Engine::Current().Tweens();
    tweens.Kill(*group);
    // The panel may be gone when the fade completes, so the callback holds a Ref and checks it.
    Ref<LoadingPanel> ref(panel);
    tweens.Float(group->alpha, 0.0f, 0.2f, [group](float a) { group->alpha = a; })
        ->SetTarget(*group)
        .OnComplete([ref] {
            if (LoadingPanel* p = ref.Get()) p->Owner().SetActive(false);
        });
}
