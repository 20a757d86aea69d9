/*
 * Loads a JSON-lines trace into memory once, at construction, so lines written later are not seen
 * and each type query scans the stored lines.
 */
#include "support/TraceReader.h"

#include <fstream>

namespace emberhold::test {

TraceReader::TraceReader(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions turned off, a malformed line yields a discarded value and is skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) lines_.push_back(std::move(j));
    }
}

std::vector<nlohmann::json> TraceReader::OfType(const std::string& type) const {
    std::vector<nlohmann::json> out;
    for (const auto& l : lines_)
        if (l.value("type", "") == type) out.push_back(l);
    return out;
}

}  // namespace emberhold::test
