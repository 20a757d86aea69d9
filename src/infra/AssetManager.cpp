/*
 * Reads the Level component straight from the loaded template without instantiating it, so callers
 * get shared, read-only data.
 */
#include "infra/AssetManager.h"

#include <string>

#include "core/Level.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

const Level* AssetManager::GetLevel(int level) const {
    const platform::GameObject* tmpl =
        platform::Resources::LoadPrefab("Levels/Level" + std::to_string(level));
    return tmpl ? tmpl->GetComponent<Level>() : nullptr;
}
