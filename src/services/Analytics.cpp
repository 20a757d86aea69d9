#include "services/Analytics.h"

#include "platform/diagnostics/Trace.h"

void Analytics::Init() {
    platform::Trace::Emit("analytics", {{"event", "init"}});
}

void Analytics::LevelStart(int level) {
    platform::Trace::Emit("analytics", {{"event", "level_start"}, {"level", level}});
}
