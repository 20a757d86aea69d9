/*
 * Keeps one process-wide spdlog logger and passes each message to its sinks, then to the trace if
 * it is a warning or error, then to the registered listeners. The Info, Warn and Error templates
 * format their text and end in Write, which flushes after every message. The shared state is built
 * on first use with stderr as its only sink, so messages written before OpenFile never reach the
 * file.
 */
#include "platform/diagnostics/Log.h"

#include <map>
#include <memory>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/diagnostics/Trace.h"

namespace platform {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    // Kept beside the logger so that SetQuiet can change the stderr threshold alone; the file
    // still gets info messages.
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> stderrSink;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;

    LogState() {
        stderrSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("emberhold", stderrSink);
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::OpenFile(const std::string& dataDir) {
    auto& s = State();
    try {
        // The final true truncates, so each run starts with an empty log.
        auto file =
            std::make_shared<spdlog::sinks::basic_file_sink_mt>(dataDir + "/emberhold.log", true);
        // The logger's own set_pattern reached only the sinks present at that time, so this one
        // needs its pattern set here.
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.logger->sinks().push_back(file);
    } catch (const spdlog::spdlog_ex& e) {
        s.logger->warn("cannot open the log file in {}: {}", dataDir, e.what());
    }
}

void Log::SetQuiet(bool quiet) {
    State().stderrSink->set_level(quiet ? spdlog::level::warn : spdlog::level::trace);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // The text goes in as a plain message, not a format string, so braces in it print as they are.
    switch (level) {
        case LogLevel::Info:
            s.logger->info(message);
            break;
        case LogLevel::Warning:
            s.logger->warn(message);
            break;
        case LogLevel::Error:
            s.logger->error(message);
            break;
    }
    s.logger->flush();
    if (level != LogLevel::Info) {
        Trace::Emit("log", {{"level", LevelName(level)}, {"message", std::string(message)}});
    }
    if (!s.listeners.empty()) {
        const std::string text(message);
        auto listeners = s.listeners;  // a listener may remove itself
        for (auto& [id, fn] : listeners) fn(level, text);
    }
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    s.listeners.emplace(s.nextId, std::move(listener));
    // Ids count up from 1 and are not reused after a removal.
    return s.nextId++;
}

void Log::RemoveListener(int id) {
    State().listeners.erase(id);
}

}  // namespace platform
