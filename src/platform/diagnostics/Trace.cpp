/*
 * Writes trace lines through one file handle shared by the whole process. Open first closes any
 * earlier file, Emit builds and appends a line, and after Close or a failed Open Emit returns
 * early.
 */
#include "platform/diagnostics/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/diagnostics/Log.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
std::FILE* traceFile = nullptr;
}

bool Trace::Open(const std::string& path) {
    Close();
    traceFile = std::fopen(path.c_str(), "w");
    if (!traceFile) {
        Log::Error("cannot open the trace file {}: {}", path, std::strerror(errno));
        return false;
    }
    return true;
}

void Trace::Close() {
    if (traceFile) std::fclose(traceFile);
    traceFile = nullptr;
}

bool Trace::IsOpen() {
    return traceFile != nullptr;
}

void Trace::Emit(std::string_view type, nlohmann::json fields) {
    if (!traceFile) return;
    nlohmann::json line = {{"frame", Time::FrameCount()},
                           {"t", Time::GameTime()},
                           {"rt", Time::RealTimeSinceStartup()},
                           {"type", type}};
    // Merged last, so a field named like a standard key, such as "t", replaces the standard value.
    if (fields.is_object()) line.update(fields);
    // Invalid UTF-8 is replaced; the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), traceFile);
    std::fputc('\n', traceFile);
    // Flushed per line so a crash does not lose lines already emitted.
    std::fflush(traceFile);
}

}  // namespace platform
