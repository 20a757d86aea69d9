/*
 * Collects the hook calls of the scene tests in one process-wide list and describes the test
 * components to the reflection system. The hooks defined here append their event first and then
 * run the test's action, so an action already finds its own hook in the log. The list is shared by
 * all probes, so PrepareSceneTestTypes empties it to give a test a fresh start.
 */
#include "platform/scene/SceneProbes.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace emberhold::test {

std::vector<std::string>& HookLog::Events() {
    // Built on first use and handed out by reference, so appending and clearing act on the same
    // list.
    static std::vector<std::string> events;
    return events;
}

std::vector<std::string> HookLog::Of(const std::string& label) {
    std::vector<std::string> out;
    // The dot is part of the prefix: label "a" must not pick up "ab.Start".
    const std::string prefix = label + ".";
    for (const auto& e : Events())
        if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
    return out;
}

int HookLog::Count(const std::string& event) {
    return static_cast<int>(std::count(Events().begin(), Events().end(), event));
}

void Probe::Reflect(platform::TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label).Field("mark", &Probe::mark);
}

void Probe::Start() {
    Record("Start");
    if (onStart) onStart(*this);
}

void Probe::Update() {
    Record("Update");
    // Sampled before the action runs, so onUpdate can already read updateDelta.
    updateDelta = platform::Time::DeltaTime();
    if (onUpdate) onUpdate(*this);
}

void Probe::FixedUpdate() {
    Record("FixedUpdate");
    fixedDelta = platform::Time::DeltaTime();
    if (onFixedUpdate) onFixedUpdate(*this);
}

void Probe::Record(const char* hook) const {
    // The owner's name is looked up on each call, not stored.
    HookLog::Events().push_back((label.empty() ? Owner().Name() : label) + "." + hook);
}

void FieldHolder::Reflect(platform::TypeBuilder<FieldHolder>& t) {
    t.Field("count", &FieldHolder::count)
        .Field("speed", &FieldHolder::speed)
        .Field("precise", &FieldHolder::precise)
        .Field("flag", &FieldHolder::flag)
        .Field("small", &FieldHolder::small)
        .Field("big", &FieldHolder::big)
        .Field("label", &FieldHolder::label)
        .Field("size", &FieldHolder::size)
        .Field("offset", &FieldHolder::offset)
        .Field("tint", &FieldHolder::tint)
        .Field("shade", &FieldHolder::shade)
        .Field("turn", &FieldHolder::turn)
        .Field("spin", &FieldHolder::spin)
        .Field("mode", &FieldHolder::mode)
        .Field("altMode", &FieldHolder::altMode)
        .Field("numbers", &FieldHolder::numbers)
        .Field("words", &FieldHolder::words)
        .Field("target", &FieldHolder::target)
        .Field("probe", &FieldHolder::probe)
        .Field("marked", &FieldHolder::marked)
        .Field("targets", &FieldHolder::targets);
}

void PrepareSceneTestTypes() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<Probe>("TestProbe");
    r.Register<Marker>("TestMarker");
    r.Register<FieldHolder>("TestFields");
    HookLog::Clear();
}

}  // namespace emberhold::test
