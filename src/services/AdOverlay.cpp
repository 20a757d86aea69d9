/*
 * Mirrors the simulated network's current ad in a panel, polled once per LateUpdate. The first ad
 * builds the panel, later ones reuse it, and Refresh rewrites its texts and button state while the
 * ad is up. The close button only tells the network to close; the panel goes away when a following
 * LateUpdate finds no ad on screen.
 */
#include "services/AdOverlay.h"

#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

RectTransform& AddRect(GameObject& obj, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size) {
    auto& rect = obj.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    return rect;
}

Text& AddLabel(GameObject& parent, const char* name, glm::vec2 offset, glm::vec2 size,
               float fontSize, std::string caption = {}) {
    GameObject& obj = GameObject::Create(name, &parent);
    AddRect(obj, {0.5f, 0.5f}, {0.5f, 0.5f}, size).anchoredPosition = offset;
    auto& text = obj.AddComponent<Text>();
    text.fontSize = fontSize;
    text.text = std::move(caption);
    return text;
}

}  // namespace

SimulatedAdNetwork* AdOverlay::Network() {
    Services* services = Services::Current();
    // The cast yields null for any other kind of ad network, which leaves the overlay idle.
    return services ? dynamic_cast<SimulatedAdNetwork*>(&services->Ads()) : nullptr;
}

void AdOverlay::LateUpdate() {
    SimulatedAdNetwork* network = Network();
    const auto screen = network ? network->Screen() : std::nullopt;
    if (!screen) {
        if (GameObject* p = panel.Get(); p && p->ActiveSelf()) p->SetActive(false);
        return;
    }
    if (!panel) Build();
    if (GameObject* p = panel.Get(); p && !p->ActiveSelf()) p->SetActive(true);
    Refresh(*screen);
}

std::optional<glm::vec2> AdOverlay::CloseTarget() const {
    const Button* button = closeButton.Get();
    // Hiding the panel leaves interactable as the last Refresh set it, so the hierarchy check is
    // what rules out a button from an ad already gone.
    if (!button || !button->interactable || !button->Owner().ActiveInHierarchy())
        return std::nullopt;
    const auto* rect = button->Owner().GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->Rect().Center();
}

void AdOverlay::Build() {
    GameObject& root = GameObject::Create("AdPanel", &Owner());
    root.AddComponent<Canvas>().sortingOrder = SORTING_ORDER;
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas.
    AddRect(root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    root.AddComponent<Image>().color = {0.06f, 0.09f, 0.13f, 0.96f};  // shields the game
    title = &AddLabel(root, "Title", {0.0f, 80.0f}, {480.0f, 80.0f}, 56.0f);
    countdown = &AddLabel(root, "Countdown", {0.0f, -20.0f}, {480.0f, 60.0f}, 32.0f);

    GameObject& close = GameObject::Create("AdClose", &root);
    RectTransform& rect = AddRect(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {96.0f, 96.0f});
    rect.pivot = {1.0f, 1.0f};
    // Anchor and pivot share the (1, 1) corner, so negative offsets move the button inward: it
    // covers 24 to 120 units from both edges.
    rect.anchoredPosition = {-24.0f, -24.0f};
    close.AddComponent<Image>().color = {0.92f, 0.94f, 0.97f, 1.0f};
    auto& button = close.AddComponent<Button>();
    // The network is looked up at the press rather than captured, so the listener holds no pointer
    // that replaced services could leave dangling.
    button.AddListener([] {
        if (SimulatedAdNetwork* network = Network()) network->Close();
    });
    closeButton = &button;
    Text& label = AddLabel(close, "Label", {0.0f, 0.0f}, {96.0f, 96.0f}, 48.0f, "X");
    label.color = {0.1f, 0.12f, 0.16f, 1.0f};
    label.outline = false;
    panel = &root;
}

void AdOverlay::Refresh(const SimulatedAdScreen& screen) {
    if (Text* t = title.Get()) t->text = screen.format == AdFormat::Rewarded ? "REWARDED AD" : "AD";
    if (Text* t = countdown.Get()) {
        // Rounding up keeps a started second visible: 4.2 s left reads "Close in 5", and 0 is not
        // reached while any time remains. canClose, not the number, decides when the text changes
        // and the button works.
        t->text = screen.canClose
                      ? "Tap X to close"
                      : fmt::format("Close in {}", static_cast<int>(std::ceil(screen.secondsLeft)));
    }
    if (Button* b = closeButton.Get()) b->interactable = screen.canClose;
}

void AdOverlay::Reflect(TypeBuilder<AdOverlay>& t) {
    t.Field("panel", &AdOverlay::panel)
        .Field("title", &AdOverlay::title)
        .Field("countdown", &AdOverlay::countdown)
        .Field("closeButton", &AdOverlay::closeButton);
}
