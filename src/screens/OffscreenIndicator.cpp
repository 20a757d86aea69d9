/*
 * Creates on-screen markers for targets and drives them each frame. AddTargetIndicator is the one
 * way in, used by Start for the configured targets: it takes an object from MakeMarker, binds it
 * to the target and records it in targetIndicators. Update, RemoveTargetIndicator and Targets all
 * work from that list, where an inactive object stands for a removed marker.
 */
#include "screens/OffscreenIndicator.h"

#include "platform/diagnostics/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

constexpr float MARKER_SIZE = 64.0f;
// Small enough to show whole at the border's inset, which places its centre.
constexpr float ARROW_SIZE = 40.0f;
constexpr glm::vec4 MARKER_COLOR{1.0f, 0.78f, 0.2f, 0.95f};
constexpr glm::vec4 ARROW_COLOR{1.0f, 0.55f, 0.12f, 1.0f};

Image& AddImage(GameObject& obj, const char* sprite, glm::vec4 color, float size) {
    auto& rect = obj.AddComponent<RectTransform>();
    rect.sizeDelta = glm::vec2(size);
    auto& image = obj.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    // Keeps the marker from catching touches meant for what lies beneath it.
    image.raycastTarget = false;
    return image;
}

}  // namespace

void OffscreenIndicator::Start() {
    for (const auto& obj : targetObjects)
        if (GameObject* t = obj.Get()) AddTargetIndicator(*t);
}

// Hidden markers are called as well, because the list is not pruned. A marker's refresh must not
// add markers, since growing the vector would invalidate this loop.
void OffscreenIndicator::Update() {
    for (const auto& marker : targetIndicators)
        if (TargetIndicator* m = marker.Get()) m->UpdateTargetIndicator();
}

// With no canvas configured, searches upwards from this object; the result can be null and is
// passed on to the marker as it is.
Canvas* OffscreenIndicator::OverlayCanvas() const {
    return canvas ? canvas.Get() : Owner().GetComponentInParent<Canvas>();
}

void OffscreenIndicator::AddTargetIndicator(GameObject& target) {
    GameObject& marker = MakeMarker();
    auto* indicator = marker.GetComponent<TargetIndicator>();
    if (!indicator) {
        Log::Error("{}: the marker template has no TargetIndicator; {} is not marked",
                   Owner().Path(), target.Path());
        // Without this the unbound copy would stay on the canvas, unknown to targetIndicators.
        Destroy(marker);
        return;
    }
    indicator->InitialiseTargetIndicator(target, MainCamera.Get(), OverlayCanvas());
    // Handed over once, when the marker is made, so a later change of this object's inset does not
    // reach existing markers.
    indicator->hudTopInset = hudTopInset;
    targetIndicators.emplace_back(indicator);
}

GameObject& OffscreenIndicator::MakeMarker() {
    GameObject* parent = canvas ? &canvas->Owner() : &Owner();
    if (const GameObject* tmpl = TargetIndicatorTemplate.Get()) {
        GameObject& copy = Instantiate(*tmpl, parent);
        // The template itself may be kept inactive in the scene, so its copy is switched on
        // explicitly.
        copy.SetActive(true);
        return copy;
    }
    // Rectangles first: the marker takes its own rectangle when it wakes.
    GameObject& marker = GameObject::Create("TargetIndicator", parent);
    marker.AddComponent<RectTransform>().sizeDelta = glm::vec2(MARKER_SIZE);
    auto& indicator = marker.AddComponent<TargetIndicator>();
    GameObject& ring = GameObject::Create("Marker", &marker);
    indicator.TargetIndicatorImage = &AddImage(ring, "Builtin/Ring", MARKER_COLOR, MARKER_SIZE);
    // The arrow hangs under the ring and follows it when the ring moves.
    GameObject& arrow = GameObject::Create("Arrow", &ring);
    indicator.OffScreenTargetIndicator = &AddImage(arrow, "Builtin/Arrow", ARROW_COLOR, ARROW_SIZE);
    // Starts hidden, which leaves just the ring in view.
    arrow.SetActive(false);
    return marker;
}

// Goes through the whole list because a target added twice has two markers. Adding a removed
// target again makes a new marker; the hidden one is not reused.
void OffscreenIndicator::RemoveTargetIndicator(GameObject& go) {
    for (const auto& marker : targetIndicators)
        if (TargetIndicator* m = marker.Get(); m && m->target.Get() == &go)
            m->Owner().SetActive(false);
}

// A target with two shown markers is listed twice, and one that no longer exists is left out.
std::vector<GameObject*> OffscreenIndicator::Targets() const {
    std::vector<GameObject*> out;
    for (const auto& marker : targetIndicators)
        if (const TargetIndicator* m = marker.Get(); m && m->Owner().ActiveSelf())
            if (GameObject* t = m->target.Get()) out.push_back(t);
    return out;
}

void OffscreenIndicator::Reflect(TypeBuilder<OffscreenIndicator>& t) {
    t.Field("canvas", &OffscreenIndicator::canvas)
        .Field("targetObjects", &OffscreenIndicator::targetObjects)
        .Field("MainCamera", &OffscreenIndicator::MainCamera)
        .Field("TargetIndicatorTemplate", &OffscreenIndicator::TargetIndicatorTemplate)
        .Field("hudTopInset", &OffscreenIndicator::hudTopInset);
}
