/*
 * Builds sets of input actions from JSON and keeps them current. Load fetches the text and hands
 * it to Parse, then shares the result per path; Parse keeps the valid entries and logs the others.
 * Update reads the controls for all the actions together, once per frame.
 */
#include "platform/input/InputActionAsset.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/scene/Resources.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

bool ParseBinding(const std::string& text, InputBinding& binding) {
    static const std::map<std::string, InputBinding> names = {
        {"pointer/position", InputBinding::PointerPosition},
        {"pointer/press", InputBinding::PointerPress},
        {"joystick", InputBinding::Joystick}};
    const auto it = names.find(text);
    if (it == names.end()) return false;
    binding = it->second;
    return true;
}

}  // namespace

std::shared_ptr<InputActionAsset> InputActionAsset::Load(const std::string& path) {
    // Holds a reference to each loaded asset, so it outlives its users. Failures are not stored,
    // and the next call for that path tries again.
    static std::map<std::string, std::shared_ptr<InputActionAsset>> loaded;
    if (const auto it = loaded.find(path); it != loaded.end()) return it->second;
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return nullptr;
    auto asset = Parse(*text, path);
    if (asset) loaded[path] = asset;
    return asset;
}

std::shared_ptr<InputActionAsset> InputActionAsset::Parse(const std::string& text,
                                                          const std::string& file) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the check below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("actions") || !j["actions"].is_array()) {
        Log::Error("{}: expected an object with a list \"actions\"; no actions", file);
        return nullptr;
    }
    auto asset = std::make_shared<InputActionAsset>();
    const auto& actions = j["actions"];
    for (size_t i = 0; i < actions.size(); ++i) {
        const auto& a = actions[i];
        // Set by ParseBinding, the last test in the chain; an entry that fails any test is skipped
        // before this is read.
        InputBinding binding;
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() ||
            !a.contains("binding") || !a["binding"].is_string() ||
            !ParseBinding(a["binding"].get<std::string>(), binding)) {
            Log::Error(
                "{}: actions[{}]: needs a \"name\" and a \"binding\" of pointer/position, "
                "pointer/press or joystick; skipped",
                file, i);
            continue;
        }
        const std::string name = a["name"].get<std::string>();
        // The first definition of a name wins.
        if (asset->FindAction(name)) {
            Log::Error("{}: actions[{}]: \"{}\" is already defined; skipped", file, i, name);
            continue;
        }
        // Held by pointer, so what FindAction returns stays valid while the list grows.
        asset->actions_.push_back(std::make_unique<InputAction>(name, binding));
    }
    return asset;
}

InputAction* InputActionAsset::FindAction(const std::string& name) {
    for (auto& a : actions_)
        if (a->Name() == name) return a.get();
    return nullptr;
}

void InputActionAsset::Update(const Input& input) {
    const long long frame = Time::FrameCount();
    if (frame == updatedFrame_) return;
    // Recorded before the loop, so a subscriber that calls Update again from its callback returns
    // at once instead of notifying twice.
    updatedFrame_ = frame;
    for (auto& a : actions_) a->Update(input);
}

}  // namespace platform
