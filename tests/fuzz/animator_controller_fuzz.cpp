// Fuzzes the animation controller reader: whatever the text, every index the Animator follows
// (motions, parameters, states) must point inside the controller.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/diagnostics/Log.h"

namespace {

// With size 0 no index passes, so an empty list makes every reference into it a failure.
bool Inside(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Log::SetQuiet(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto c = platform::AnimatorController::Parse("fuzz", text);
    // The comparison is negated so that a NaN length traps as well as zero and negative ones.
    for (const auto& m : c->motions)
        if (!(m.length > 0.0f)) __builtin_trap();
    for (const auto& layer : c->layers) {
        // This also demands at least one state in every layer the reader keeps.
        if (!Inside(layer.defaultState, layer.states.size())) __builtin_trap();
        for (const auto& s : layer.states) {
            // A negative motion means the state has none, so only indices from 0 up are checked.
            if (s.motion >= 0 && !Inside(s.motion, c->motions.size())) __builtin_trap();
            // The blend parameter matters only when there are blend entries to choose between.
            if (!s.blend.empty() && !Inside(s.blendParameter, c->parameters.size()))
                __builtin_trap();
            for (const auto& b : s.blend)
                if (!Inside(b.motion, c->motions.size())) __builtin_trap();
        }
        for (const auto& t : layer.transitions) {
            if (!Inside(t.to, layer.states.size())) __builtin_trap();
            // A negative source is allowed for a transition that names no starting state; the
            // target above has no such exception.
            if (t.from >= 0 && !Inside(t.from, layer.states.size())) __builtin_trap();
            for (const auto& cond : t.conditions)
                if (!Inside(cond.parameter, c->parameters.size())) __builtin_trap();
        }
    }
    return 0;
}
