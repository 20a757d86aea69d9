#pragma once
// Collects the log messages written while it lives, so a test can check what was reported.
#include <string>
#include <string_view>
#include <vector>

#include "platform/diagnostics/Log.h"

namespace emberhold::test {

class LogCapture {
public:
    LogCapture() {
        id = platform::Log::AddListener([this](platform::LogLevel level, const std::string& text) {
            if (level == platform::LogLevel::Error) errors.push_back(text);
            if (level == platform::LogLevel::Warning) warnings.push_back(text);
        });
    }
    ~LogCapture() { platform::Log::RemoveListener(id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Errors logged so far, oldest first.
    std::vector<std::string> errors;
    /// Warnings logged so far, oldest first.
    std::vector<std::string> warnings;

    /// True when some error contains every one of `parts`.
    bool HasError(std::initializer_list<std::string_view> parts) const {
        return AnyHas(errors, parts);
    }
    /// True when some warning contains every one of `parts`.
    bool HasWarning(std::initializer_list<std::string_view> parts) const {
        return AnyHas(warnings, parts);
    }

private:
    static bool AnyHas(const std::vector<std::string>& texts,
                       std::initializer_list<std::string_view> parts) {
        for (const auto& text : texts) {
            bool all = true;
            for (auto part : parts) all = all && text.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    int id = 0;
};

}  // namespace emberhold::test
