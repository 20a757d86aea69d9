/*
 * Polls for the conversion data file from Tick, and on the first good read stores the table, logs
 * it and queues one call to the listener. Once data_ is set, Tick does nothing more.
 */
#include "platform/sdk/DesktopAttribution.h"

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/MainThreadQueue.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/JsonStringTable.h"
#include "platform/time/Time.h"

namespace platform {

DesktopAttribution::DesktopAttribution(EventLog& log, std::filesystem::path path,
                                       double arrivalDelaySeconds)
    : log_(log),
      watcher_(std::move(path)),
      firstLookAt_(Time::RealTimeSinceStartup() + arrivalDelaySeconds) {}

DesktopAttribution::~DesktopAttribution() = default;

void DesktopAttribution::SetConversionDataListener(ArrivalCallback onArrived) {
    onArrived_ = std::move(onArrived);
}

void DesktopAttribution::Tick() {
    // PollChanged comes last because it remembers the stamp it saw, so a malformed file is not
    // read again until it changes.
    if (data_ || Time::RealTimeSinceStartup() < firstLookAt_ || !watcher_.PollChanged()) return;
    std::string error;
    auto table = JsonStringTable::ReadFile(watcher_.Path(), error);
    if (!table) {
        Log::Warn("{}: {}; waiting for a corrected file", watcher_.Path().string(), error);
        return;
    }
    data_ = std::move(*table);
    log_.Append(EventBackend::Attribution, "conversion_data", {{"data", *data_}});
    MainThreadQueue::Post([this, alive = std::weak_ptr(alive_)] {
        if (alive.expired()) return;
        // Read when the task runs, so a listener set after the file was found but before the queue
        // runs is still called.
        const auto handler = onArrived_;
        if (handler && data_) handler(*data_);
    });
}

}  // namespace platform
