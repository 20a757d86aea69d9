/*
 * Turns a controller's JSON text into an AnimatorController whose parts refer to one another by
 * index instead of by name, and keeps loaded controllers in a cache keyed by resource path. Load
 * looks in the cache first and otherwise hands the text to Parse, which lets a ControllerReader
 * fill a new controller in place. The reader takes parameters, then motions, then layers, because
 * states and conditions look up the earlier ones as they are read. A bad entry is logged and
 * dropped, and whatever names a dropped entry then fails its own lookup and is reported too.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/scene/Resources.h"

namespace platform {
namespace {

using nlohmann::json;

// Reads one asset, reporting each bad entry as "<file>: <entry path>: <what>".
class ControllerReader {
public:
    ControllerReader(std::string file, AnimatorController& out) : file_(std::move(file)), c_(out) {}

    // The order matters: states resolve motion names and blend parameters, and conditions resolve
    // parameters, at the moment they are read. With layers first, those lookups would find nothing
    // and the entries would be dropped. A section that is absent is passed over silently, and one
    // of the wrong type is reported without stopping the others.
    void Read(const json& root) {
        if (!root.is_object()) return Bad("", "expected a JSON object");
        if (const json* p = Member(root, "parameters", "", json::value_t::array))
            for (size_t i = 0; i < p->size(); ++i)
                ReadParameter((*p)[i], fmt::format("parameters[{}]", i));
        if (const json* m = Member(root, "motions", "", json::value_t::object))
            for (auto it = m->begin(); it != m->end(); ++it) ReadMotion(it.key(), *it);
        if (const json* l = Member(root, "layers", "", json::value_t::array))
            for (size_t i = 0; i < l->size(); ++i) ReadLayer((*l)[i], fmt::format("layers[{}]", i));
    }

private:
    // `where` is the entry's path, such as `layers[0].states[2].motion`; it is empty for the root,
    // and then its separator is left out as well.
    void Bad(const std::string& where, const std::string& what) {
        Log::Error("{}: {}{}{}; skipped", file_, where, where.empty() ? "" : ": ", what);
    }

    // The member `key` of `j` when present with the wanted type; reported when mistyped.
    const json* Member(const json& j, const char* key, const std::string& where,
                       json::value_t type) {
        // Checked before indexing because `operator[]` on a const json must not be given a key
        // that is absent.
        if (!j.contains(key)) return nullptr;
        const json& v = j[key];
        // `number_float` stands for any number here: the parser gives `1` an integer type and
        // `1.0` a float type, and both must pass. Other wanted types have to match exactly.
        const bool ok = type == json::value_t::number_float ? v.is_number() : v.type() == type;
        if (!ok) {
            Bad(where.empty() ? key : where + "." + key, "has the wrong type");
            return nullptr;
        }
        return &v;
    }

    // False means the value is present but unusable, and has been reported. An absent key returns
    // true and leaves `out` untouched, so the struct's initial value serves as the default.
    bool Number(const json& j, const char* key, const std::string& where, float& out) {
        const json* v = Member(j, key, where, json::value_t::number_float);
        if (!v) return !j.contains(key);
        const float f = v->get<float>();
        // A number can be valid JSON yet too large for a float, such as 1e39, so the check comes
        // after the conversion. The comma expression reports first and then yields false, since
        // Bad returns nothing.
        if (!std::isfinite(f)) return Bad(where + "." + key, "must be a finite number"), false;
        out = f;
        return true;
    }

    // Follows Number's convention: absent is true with `out` unchanged, malformed is reported and
    // false. The array and size tests come before the elements are read, so the three indexes
    // below are in range.
    bool Vector(const json& j, const char* key, const std::string& where, glm::vec3& out) {
        if (!j.contains(key)) return true;
        const json& v = j[key];
        if (!v.is_array() || v.size() != 3 ||
            !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
            Bad(where + "." + key, "expected [x, y, z]");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }

    // The string `key` of `j`, `fallback` when absent; none (reported) when not a string.
    std::optional<std::string> Text(const json& j, const char* key, const std::string& where,
                                    std::string fallback) {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_string()) return Bad(where + "." + key, "expected a string"), std::nullopt;
        return j[key].get<std::string>();
    }

    // An empty result is the failure signal callers test for, so a name that is present but empty
    // is refused like a missing one.
    std::string Name(const json& j, const std::string& where) {
        const json* n = Member(j, "name", where, json::value_t::string);
        if (!n || n->get<std::string>().empty()) return Bad(where, "needs a name"), "";
        return n->get<std::string>();
    }

    void ReadParameter(const json& j, const std::string& where) {
        if (!j.is_object()) return Bad(where, "expected an object");
        AnimatorParameter p;
        p.name = Name(j, where);
        if (p.name.empty()) return;
        // The first declaration wins. Names must stay unique because conditions and blends find a
        // parameter by name.
        if (c_.FindParameter(p.name) >= 0)
            return Bad(where, "\"" + p.name + "\" is declared twice");
        const std::optional<std::string> typeName = Text(j, "type", where, "float");
        if (!typeName) return;
        const std::string& type = *typeName;
        if (type == "float")
            p.type = AnimatorParameterType::Float;
        else if (type == "bool")
            p.type = AnimatorParameterType::Bool;
        else if (type == "trigger")
            p.type = AnimatorParameterType::Trigger;
        else
            return Bad(where + ".type", "unknown type \"" + type + "\"");
        // `true` and `false` become 1 and 0, and a plain number is taken as it is. Any other kind
        // of default drops the whole parameter, and with it the transitions whose conditions name
        // it.
        if (j.contains("default")) {
            const json& d = j["default"];
            if (d.is_boolean())
                p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
            else if (!Number(j, "default", where, p.defaultValue))
                return;
        }
        c_.parameters.push_back(std::move(p));
    }

    // A bad length drops the motion, while a bad bone drops only that bone's curve and the rest of
    // the motion still loads.
    void ReadMotion(const std::string& name, const json& j) {
        const std::string where = "motions." + name;
        if (!j.is_object()) return Bad(where, "expected an object");
        AnimatorMotion m;
        if (!Number(j, "length", where, m.length)) return;
        if (m.length <= 0.0f) return Bad(where + ".length", "must be above 0");
        if (const json* bones = Member(j, "bones", where, json::value_t::object)) {
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                const std::string at = where + ".bones." + it.key();
                if (!it->is_object()) {
                    Bad(at, "expected an object");
                    continue;
                }
                BoneCurve b;
                b.bone = it.key();
                // The first bad field ends the chain, so a curve with several mistakes gets one
                // report at a time.
                if (Vector(*it, "rotation", at, b.rotation) && Vector(*it, "swing", at, b.swing) &&
                    Vector(*it, "offset", at, b.offset) && Number(*it, "phase", at, b.phase))
                    m.bones.push_back(std::move(b));
            }
        }
        // The size before the push is the index the motion is about to get. The name is kept only
        // in this map, as AnimatorMotion has no field for it. Motions are visited in key order,
        // not file order, so indexes follow the sorted names.
        motionNames_[name] = static_cast<int>(c_.motions.size());
        c_.motions.push_back(std::move(m));
    }

    // Returns -1 after reporting, both for a value that is not a string and for a name that was
    // not read, including a motion dropped earlier.
    int MotionIndex(const json& j, const std::string& where) {
        if (!j.is_string()) return Bad(where, "expected a motion name"), -1;
        auto it = motionNames_.find(j.get<std::string>());
        if (it == motionNames_.end())
            return Bad(where, "unknown motion \"" + j.get<std::string>() + "\""), -1;
        return it->second;
    }

    // Fills `s` as it goes, so after a false result the caller must discard it. A state with
    // neither `motion` nor `blend` is accepted and keeps motion -1.
    bool ReadState(const json& j, const std::string& where, AnimatorState& s) {
        if (!j.is_object()) return Bad(where, "expected an object"), false;
        s.name = Name(j, where);
        if (s.name.empty() || !Number(j, "speed", where, s.speed)) return false;
        if (const json* loop = Member(j, "loop", where, json::value_t::boolean))
            s.loop = loop->get<bool>();
        // Assigns and tests in one step. The `contains` guard keeps an absent motion legal, while
        // a named but unknown one rejects the state.
        if (j.contains("motion") && (s.motion = MotionIndex(j["motion"], where + ".motion")) < 0)
            return false;
        if (const json* blend = Member(j, "blend", where, json::value_t::object)) {
            const std::string at = where + ".blend";
            const std::string parameter = Text(*blend, "parameter", at, "").value_or("");
            s.blendParameter = c_.FindParameter(parameter);
            if (s.blendParameter < 0 ||
                c_.parameters[s.blendParameter].type != AnimatorParameterType::Float)
                return Bad(at + ".parameter", "no float parameter \"" + parameter + "\""), false;
            const json* entries = Member(*blend, "motions", at, json::value_t::array);
            // `entries` is null when the list is absent or mistyped; the loop then does nothing
            // and the empty check below rejects the state. Bad entries are skipped singly, so a
            // blend with one good motion still loads.
            for (size_t i = 0; entries && i < entries->size(); ++i) {
                const std::string e = fmt::format("{}.motions[{}]", at, i);
                const json& item = (*entries)[i];
                BlendEntry b;
                if (!item.is_object() || !item.contains("motion")) {
                    Bad(e, "expected {\"threshold\", \"motion\"}");
                    continue;
                }
                if (Number(item, "threshold", e, b.threshold) &&
                    (b.motion = MotionIndex(item["motion"], e + ".motion")) >= 0)
                    s.blend.push_back(b);
            }
            if (s.blend.empty()) return Bad(at, "has no usable motions"), false;
            // Gives the rising order that AnimatorState promises for `blend`. Being stable, it
            // keeps file order among equal thresholds: 1, 0, 1 becomes 0, then the first 1, then
            // the second.
            std::stable_sort(
                s.blend.begin(), s.blend.end(),
                [](const BlendEntry& a, const BlendEntry& b) { return a.threshold < b.threshold; });
        }
        return true;
    }

    // The parameter is resolved before the mode because its type picks the default mode and limits
    // which modes fit.
    bool ReadCondition(const json& j, const std::string& where, AnimatorCondition& c) {
        if (!j.is_object()) return Bad(where, "expected an object"), false;
        const std::string parameter = Text(j, "parameter", where, "").value_or("");
        c.parameter = c_.FindParameter(parameter);
        if (c.parameter < 0)
            return Bad(where + ".parameter", "unknown parameter \"" + parameter + "\""), false;
        const AnimatorParameterType type = c_.parameters[c.parameter].type;
        // The default suits triggers and bools. A float parameter without a mode gets "true",
        // which the fit check below refuses, so floats must state "greater" or "less".
        const std::optional<std::string> modeName =
            Text(j, "mode", where, type == AnimatorParameterType::Trigger ? "trigger" : "true");
        if (!modeName) return false;
        const std::string& mode = *modeName;
        static const std::map<std::string, ConditionMode> modes = {
            {"true", ConditionMode::True},
            {"false", ConditionMode::False},
            {"greater", ConditionMode::Greater},
            {"less", ConditionMode::Less},
            {"trigger", ConditionMode::Trigger}};
        auto it = modes.find(mode);
        if (it == modes.end()) return Bad(where + ".mode", "unknown mode \"" + mode + "\""), false;
        c.mode = it->second;
        const bool numeric = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
        // Both equalities must hold, which pairs floats with greater/less, triggers with trigger,
        // and bools with true/false. For example, "true" on a trigger passes the first test
        // (neither side is numeric) but fails the second.
        if (numeric != (type == AnimatorParameterType::Float) ||
            (c.mode == ConditionMode::Trigger) != (type == AnimatorParameterType::Trigger))
            return Bad(where + ".mode",
                       "\"" + mode + "\" does not fit parameter \"" + parameter + "\""),
                   false;
        return Number(j, "threshold", where, c.threshold);
    }

    // Returns the first match, or -1. Indexes count only the states that were kept: if `states[0]`
    // was dropped, `states[1]` has index 0.
    int StateIndex(const AnimatorLayer& layer, const std::string& name) {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Needs the layer's states complete, as both ends are stored as indexes into them. A
    // transition to or from a dropped state is dropped as well.
    void ReadTransition(const json& j, const std::string& where, AnimatorLayer& layer) {
        if (!j.is_object()) return Bad(where, "expected an object");
        AnimatorTransition t;
        const std::optional<std::string> fromName = Text(j, "from", where, "Any");
        const std::optional<std::string> toName = Text(j, "to", where, "");
        if (!fromName || !toName) return;
        const std::string &from = *fromName, &to = *toName;
        // -1 means any state here, but StateIndex also returns -1 for an unknown name; the next
        // check compares the text again to tell the two apart.
        t.from = from == "Any" ? -1 : StateIndex(layer, from);
        t.to = StateIndex(layer, to);
        if (from != "Any" && t.from < 0)
            return Bad(where + ".from", "unknown state \"" + from + "\"");
        if (t.to < 0) return Bad(where + ".to", "unknown state \"" + to + "\"");
        if (!Number(j, "duration", where, t.duration) || !Number(j, "exitTime", where, t.exitTime))
            return;
        // A negative duration is not an error; it becomes 0.
        t.duration = std::max(0.0f, t.duration);
        if (const json* cs = Member(j, "conditions", where, json::value_t::array)) {
            for (size_t i = 0; i < cs->size(); ++i) {
                AnimatorCondition c;
                // One bad condition discards the whole transition. Since all conditions must hold,
                // keeping the others alone would let it be taken more easily than the file says.
                if (!ReadCondition((*cs)[i], fmt::format("{}.conditions[{}]", where, i), c)) return;
                t.conditions.push_back(c);
            }
        }
        // Without conditions or an exit time nothing would hold the transition back. An exit time
        // of 0 or more is enough alone, so `"exitTime": 0.9` with no conditions is kept.
        if (t.conditions.empty() && t.exitTime < 0)
            return Bad(where, "needs conditions or an exit time");
        layer.transitions.push_back(std::move(t));
    }

    // The layer is built locally and appended only at the end, so an early return leaves no
    // half-read layer in the controller.
    void ReadLayer(const json& j, const std::string& where) {
        if (!j.is_object()) return Bad(where, "expected an object");
        AnimatorLayer layer;
        layer.name = Name(j, where);
        if (layer.name.empty() || !Number(j, "weight", where, layer.weight)) return;
        if (const json* mask = Member(j, "mask", where, json::value_t::array))
            for (const json& bone : *mask) {
                if (bone.is_string())
                    layer.mask.push_back(bone.get<std::string>());
                else
                    Bad(where + ".mask", "expected bone names");
            }
        if (const json* states = Member(j, "states", where, json::value_t::array)) {
            for (size_t i = 0; i < states->size(); ++i) {
                AnimatorState s;
                if (ReadState((*states)[i], fmt::format("{}.states[{}]", where, i), s))
                    layer.states.push_back(std::move(s));
            }
        }
        // Also guarantees that the initial default state index, 0, refers to an existing state.
        if (layer.states.empty()) return Bad(where, "has no usable states");
        // A wrong default does not cost the layer: the index stays 0. This also covers a default
        // state that was itself dropped.
        if (j.contains("defaultState")) {
            const std::string name =
                j["defaultState"].is_string() ? j["defaultState"].get<std::string>() : "";
            const int index = StateIndex(layer, name);
            if (index < 0)
                Bad(where + ".defaultState",
                    "unknown state \"" + name + "\"; the first state is used");
            else
                layer.defaultState = index;
        }
        if (const json* ts = Member(j, "transitions", where, json::value_t::array))
            for (size_t i = 0; i < ts->size(); ++i)
                ReadTransition((*ts)[i], fmt::format("{}.transitions[{}]", where, i), layer);
        c_.layers.push_back(std::move(layer));
    }

    std::string file_;
    // Filled in place and not owned; it must outlive the reader.
    AnimatorController& c_;
    std::map<std::string, int> motionNames_;
};

// A function-local static is built on first use, so the cache is ready whenever it is first asked
// for.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& file,
                                                                    std::string_view text) {
    // Mutable only while it is filled here; callers receive it as const, because one controller
    // may be shared.
    auto controller = std::make_shared<AnimatorController>();
    // The last argument turns exceptions off, so broken text yields a discarded value, which
    // becomes an empty controller instead of null.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Log::Error("{}: not valid JSON; the controller is empty", file);
        return controller;
    }
    ControllerReader(file, *controller).Read(root);
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::optional<std::string> text = Resources::LoadText(path);
    // A failed read is not cached, so a later call tries the resource again. Text that is not
    // valid JSON does reach the cache, as an empty controller, and is not parsed or reported again
    // until ClearCache.
    if (!text) return nullptr;
    auto controller = Parse(path, *text);
    cache[path] = controller;
    return controller;
}

// Holders of a controller keep theirs alive through the shared pointer; only later Load calls read
// the resource anew.
void AnimatorController::ClearCache() {
    Cache().clear();
}

// Exact, case-sensitive match. It also runs during loading, when the list holds just the
// parameters accepted so far, which is how duplicates are noticed.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
