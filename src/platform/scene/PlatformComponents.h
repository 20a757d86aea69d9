#pragma once

namespace platform {

/// Registers every component type of the engine layer with the component registry.
void RegisterPlatformComponents();

}  // namespace platform
