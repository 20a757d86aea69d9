#pragma once
// Shared set-up of the sdk tests: a fresh clock and queue, a temporary data folder with its
// events.jsonl, frame stepping on the virtual real clock, and the log messages written.
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/diagnostics/MainThreadQueue.h"
#include "platform/sdk/EventLog.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace emberhold::test {

class SdkFixture : public ::testing::Test {
protected:
    // The clock is reset before derived fixtures build their members, which read it.
    SdkFixture() {
        platform::Time::Reset();
        platform::MainThreadQueue::Drain();
    }

    void TearDown() override { platform::MainThreadQueue::Drain(); }

    /// Runs frames of `step` seconds of real time until `seconds` have passed, calling `tick`
    /// and draining the queue each frame, as the engine does.
    void Advance(double seconds, const std::function<void()>& tick, float step = 0.25f) {
        const double end = platform::Time::RealTimeSinceStartup() + seconds;
        while (platform::Time::RealTimeSinceStartup() + 1e-9 < end) {
            platform::Time::BeginFrame(step);
            platform::MainThreadQueue::Drain();
            tick();
        }
        platform::MainThreadQueue::Drain();
    }

    /// Every line of events.jsonl, optionally only those of `backend`.
    std::vector<nlohmann::json> Lines(std::string_view backend = "") const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir.File("events.jsonl"));
        for (std::string line; std::getline(in, line);) {
            auto parsed = nlohmann::json::parse(line);
            if (backend.empty() || parsed["backend"] == backend) lines.push_back(parsed);
        }
        return lines;
    }

    /// The "event" of every line of `backend`, in order.
    std::vector<std::string> EventNames(std::string_view backend) const {
        std::vector<std::string> names;
        for (const auto& line : Lines(backend)) names.push_back(line["event"]);
        return names;
    }

    /// Writes `text` to `name` in the data folder.
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir.File(name), std::ios::binary | std::ios::trunc) << text;
    }

    /// True when some warning or error contains `part`.
    bool Warned(std::string_view part) const {
        for (const auto* list : {&logs.warnings, &logs.errors}) {
            for (const auto& text : *list) {
                if (text.find(part) != std::string::npos) return true;
            }
        }
        return false;
    }

    TempDir dir;
    platform::EventLog log{dir.File("events.jsonl")};
    LogCapture logs;
};

}  // namespace emberhold::test
