/*
 * Sends each message down one path, Write: it is escaped, logged to the sinks and flushed, then
 * mirrored to the trace if it is a warning or error, and last handed to the listeners, which
 * receive informational messages too. The logger, its sinks and the listeners live in one shared
 * state. OpenFile adds a second sink to it, while SetQuiet changes only the stderr sink, so the
 * log file keeps its informational lines.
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
    // Built on first use, so logging also works from other static initialisers.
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
        // The true argument truncates, so each call starts the file empty. A failure is logged and
        // leaves stderr logging working.
        auto file =
            std::make_shared<spdlog::sinks::basic_file_sink_mt>(dataDir + "/emberhold.log", true);
        // Set on this sink alone, which gives the file full dates while stderr keeps its shorter
        // time.
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.logger->sinks().push_back(file);
    } catch (const spdlog::spdlog_ex& e) {
        s.logger->warn("cannot open the log file in {}: {}", dataDir, e.what());
    }
}

void Log::SetQuiet(bool quiet) {
    State().stderrSink->set_level(quiet ? spdlog::level::warn : spdlog::level::trace);
}

std::string Log::Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters; as unsigned they pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out.push_back(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += fmt::format("\\x{:02x}", byte);
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view raw) {
    auto& s = State();
    const std::string message = Escaped(raw);
    switch (level) {
        case LogLevel::Info:
            // Passed as a plain string, not a format string, so braces in the message stay
            // literal.
            s.logger->info(message);
            break;
        case LogLevel::Warning:
            s.logger->warn(message);
            break;
        case LogLevel::Error:
            s.logger->error(message);
            break;
    }
    // Flushed per message, so the last lines before a crash are not left in a buffer.
    s.logger->flush();
    if (level != LogLevel::Info) {
        Trace::Emit("log", [&] {
            return nlohmann::json{{"level", LevelName(level)}, {"message", message}};
        });
    }
    if (!s.listeners.empty()) {
        auto listeners = s.listeners;  // a listener may remove itself
        for (auto& [id, fn] : listeners) fn(level, message);
    }
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    s.listeners.emplace(s.nextId, std::move(listener));
    // Ids count up from 1 and are not reused after a removal.
    return s.nextId++;
}

void Log::RemoveListener(int id) {
    // Write calls a copy of the list, so a listener removed during delivery may still get that
    // message. An unknown id does nothing.
    State().listeners.erase(id);
}

}  // namespace platform
