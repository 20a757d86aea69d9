// Stored shop records are outside input: any bytes must parse or be refused, never crash, and
// whatever parses must write back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "progression/ShopSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    const auto parsed =
        ShopSave::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), problems);
    if (!parsed) return 0;
    std::vector<std::string> again;
    const auto back = ShopSave::FromJson(parsed->ToJson(), again);
    if (!back || !again.empty() || back->ToJson() != parsed->ToJson()) __builtin_trap();
    return 0;
}
