// Feeds arbitrary bytes to the preference file parser. Besides never crashing, whatever it accepts
// must serialise and parse back to the same entries, with nothing dropped the second time.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/storage/PreferenceStore.h"

namespace {

using platform::PreferenceStore;

bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    const auto* fa = std::get_if<float>(&a);
    if (!fa) return a == b;
    const float fb = std::get<float>(b);
    return (std::isnan(*fa) && std::isnan(fb)) ||
           std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(fb);
}

bool SameEntries(const PreferenceStore::Entries& a, const PreferenceStore::Entries& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || !SameValue(ia->second, ib->second)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto parsed = PreferenceStore::Parse(text, error);
    if (!parsed) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto again = PreferenceStore::Parse(PreferenceStore::Serialize(parsed->entries), error);
    if (!again || !again->dropped.empty() || !SameEntries(parsed->entries, again->entries)) {
        std::abort();
    }
    return 0;
}
