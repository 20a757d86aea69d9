/*
 * Builds the desktop back ends around one shared event log and drives the polled ones once a
 * frame. Members are constructed in declaration order, so events_ exists before the back ends that
 * take a reference to it.
 */
#include "platform/sdk/DesktopServices.h"

#include "platform/sdk/NoAdNetwork.h"

namespace platform {
namespace {

std::unique_ptr<AdNetwork> MakeAds(EventLog& log, bool simulate) {
    if (simulate) return std::make_unique<SimulatedAdNetwork>(log);
    return std::make_unique<NoAdNetwork>(log);
}

}  // namespace

DesktopServices::DesktopServices(const std::filesystem::path& dataDir,
                                 DesktopServicesOptions options)
    : events_(dataDir / EventLog::FILE_NAME),
      ads_(MakeAds(events_, options.simulateAds)),
      simulatedAds_(options.simulateAds ? static_cast<SimulatedAdNetwork*>(ads_.get()) : nullptr),
      metrics_(events_, dataDir / DesktopMetricsService::REMOTE_CONFIG_FILE),
      appAnalytics_(events_),
      engineAnalytics_(events_),
      attribution_(events_, dataDir / DesktopAttribution::FILE_NAME),
      android_(options.mobileSim) {}

DesktopServices::~DesktopServices() {
    // Another set may have become current meanwhile; it must stay registered.
    if (Services::Current() == this) Services::SetCurrent(nullptr);
}

void DesktopServices::Tick() {
    if (simulatedAds_) simulatedAds_->Tick();
    // Joining here means the worker has posted its answer before Tick goes on.
    appAnalytics_.Settle();
    metrics_.Tick();
    attribution_.Tick();
    android_.Tick();
}

}  // namespace platform
