#pragma once
// Reads a run trace (JSON lines) for assertions.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace emberhold::test {

class TraceReader {
public:
    explicit TraceReader(const std::string& file);
    /// Every line of `type`, in order.
    std::vector<nlohmann::json> OfType(const std::string& type) const;
    const std::vector<nlohmann::json>& Lines() const { return lines_; }

private:
    std::vector<nlohmann::json> lines_;
};

}  // namespace emberhold::test
