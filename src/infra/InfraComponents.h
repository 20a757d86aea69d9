#pragma once

namespace emberhold {

/// Registers the shared infrastructure's component types.
void RegisterInfraComponents();

}  // namespace emberhold
