#pragma once
// Desktop attribution: the conversion data is attribution.json in the data folder. Like the
// phone service it arrives some time after start: the file is first looked for after a delay of
// real time, then once a second until a good one is found; from then on it stays for the run.
// A malformed file is reported and the search goes on.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/sdk/AttributionService.h"
#include "platform/sdk/FileWatcher.h"

namespace platform {

class EventLog;

class DesktopAttribution final : public AttributionService {
public:
    /// Name of the conversion data file in the data folder.
    static constexpr const char* FILE_NAME = "attribution.json";

    /// Reads `path` no sooner than `arrivalDelaySeconds` of real time after construction;
    /// arrival is written to `log` (which must outlive it).
    DesktopAttribution(EventLog& log, std::filesystem::path path, double arrivalDelaySeconds = 2.0);
    ~DesktopAttribution() override;
    DesktopAttribution(const DesktopAttribution&) = delete;
    DesktopAttribution& operator=(const DesktopAttribution&) = delete;

    /// The table read from the file once it has arrived; nullopt before.
    std::optional<StringTable> ConversionData() const override { return data_; }
    /// Sets the handler of the (single) arrival.
    void SetConversionDataListener(ArrivalCallback onArrived) override;

    /// Looks for the file when due; call once a frame.
    void Tick();

private:
    EventLog& log_;
    FileWatcher watcher_;
    double firstLookAt_;
    std::optional<StringTable> data_;
    ArrivalCallback onArrived_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
