#pragma once

namespace emberhold {

/// Registers the targets' component types.
void RegisterTargetComponents();

}  // namespace emberhold
