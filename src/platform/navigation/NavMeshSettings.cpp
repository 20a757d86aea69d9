/*
 * Checks the settings one after another and returns the text of the first failure, so later
 * problems show only once earlier ones are fixed.
 */
#include "platform/navigation/NavMeshSettings.h"

#include <cmath>

#include <fmt/format.h>

namespace platform {

std::string NavMeshSettings::Problem() const {
    // Comparing with 0 already rejects NaN, but infinity would pass without `isfinite`.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(cellSize) || !positive(cellHeight))
        return fmt::format("cellSize {} and cellHeight {} must be above 0", cellSize, cellHeight);
    // Cell count grows with the inverse square: at 0.01 m a square metre already takes 10,000
    // cells.
    if (cellSize < 0.01f) return fmt::format("cellSize {} is below 0.01 m", cellSize);
    if (!positive(agentRadius) || !positive(agentHeight))
        return fmt::format("agentRadius {} and agentHeight {} must be above 0", agentRadius,
                           agentHeight);
    if (!std::isfinite(agentMaxClimb) || agentMaxClimb < 0.0f)
        return fmt::format("agentMaxClimb {} must be 0 or more", agentMaxClimb);
    if (!std::isfinite(agentMaxSlope) || agentMaxSlope < 0.0f || agentMaxSlope >= 90.0f)
        return fmt::format("agentMaxSlope {} must be from 0 up to (not including) 90 degrees",
                           agentMaxSlope);
    return {};
}

}  // namespace platform
