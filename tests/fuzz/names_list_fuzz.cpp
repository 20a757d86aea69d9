// The names list is a resource file, read as outside data: any bytes must parse or be refused,
// never crash, and whatever parses keeps only names of a bounded length.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screens/AINamesGenerator/NamesList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    const auto list = AINamesGenerator::NamesList::FromJson(
        std::string_view(reinterpret_cast<const char*>(data), size), problems);
    if (!list) return 0;
    for (const auto& name : list->names)
        if (name.size() > AINamesGenerator::NamesList::MAX_NAME_BYTES) __builtin_trap();
    return 0;
}
