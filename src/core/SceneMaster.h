#pragma once
// The one place that opens, closes and reloads scenes, and that shows the loading panel for a
// short time. The panel counts down in physics steps and hides itself when time runs out.
#include "core/SceneID.h"
#include "core/Singleton.h"
#include "platform/scene/Ref.h"

class LoadingPanel;

class SceneMaster : public Singleton<SceneMaster> {
public:
    /// The loading panel, created with the scene master.
    platform::Ref<LoadingPanel> loadingPanel;
    /// Seconds left before the panel hides itself.
    float showLoadingTime = 0.0f;

    void Awake() override;
    void FixedUpdate() override;

    /// Starts loading `scene` on top of the loaded scenes.
    void OpenScene(SceneID scene);
    /// Starts unloading every loaded scene named like `scene`.
    void CloseScene(SceneID scene);
    /// Replaces every loaded scene by a fresh `scene`, when one is loaded; else nothing.
    void ReloadScene(SceneID scene);
    /// Shows the panel for `time` seconds: the indicator, or the invisible shield.
    void ShowLoading(float time, bool useShield);
    /// Fades the panel out over 0.2 s, then deactivates it.
    void HideLoading();
};
