#pragma once
// Loads a level resource by its plain number ("Levels/Level7"); nothing in the game calls it.
#include "core/Singleton.h"

class Level;

class AssetManager : public Singleton<AssetManager> {
public:
    /// The Level root of "Levels/Level<level>", or none.
    const Level* GetLevel(int level) const;
};
