#include "services/Ads.h"

#include "platform/diagnostics/Trace.h"

void Ads::Init() {
    platform::Trace::Emit("ad", {{"event", "init"}});
}
