#pragma once
// Fills a box of the level with a grid of coloured hands, one per cell, and puts collected
// hands back into empty cells every `refreshTime` to `refreshTime` + 1 seconds of real time.
// Hands are made once, at the first fill, and then only moved, recoloured and re-shown; the
// collect bursts come from the CoolPool, so a running pool allocates nothing.
//
// Unusable settings are reported when the grid is built and leave the pool empty: a missing
// box or template, a box smaller than `padding`, an empty colour bag or colour list. Bag
// entries that name no colour are reported one by one and dropped.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "characters/Hand.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace emberhold {

class HandPool : public platform::Component {
public:
    /// CoolPool tag of the collect bursts.
    static constexpr const char* COLLECT_EFFECT_TAG = "HandCollect";
    /// Real seconds after start before the first refill may come (on top of `refreshTime`).
    static constexpr float FIRST_REFILL_DELAY = 5.0f;
    /// Seconds of game time a burst shows before it goes back to the pool.
    static constexpr float COLLECT_EFFECT_TIME = 1.0f;

    /// Marks the grid's area; only its world bounds are read, then it is switched off.
    platform::Ref<platform::BoxCollider> box;
    /// Nominal cell size (m); the number of columns and rows follows from it.
    float padding = 1.0f;
    /// Chance (0..1) that a cell gets a hand in the first fill.
    float fillRate = 1.0f;
    /// Bag of colour indices; each draw takes one entry, so repeated entries weigh more.
    std::vector<int> colors;
    /// The colours (RGBA 0..1), by index.
    std::vector<glm::vec4> colorList;
    /// Template copied for every new hand.
    platform::Ref<Hand> element;
    /// Template of the burst shown where a hand is collected; none: no burst.
    platform::Ref<platform::GameObject> collectEffect;
    /// Seconds of real time between refills (plus a random 0 to 1 s).
    float refreshTime = 3.0f;

    /// Number of columns (along x) and rows (along z); 0 for an unusable box.
    int Width() const { return width; }
    int Height() const { return height; }
    /// Actual cell size (x, z) (m).
    glm::vec2 Space() const { return space; }
    /// The hand in cell (column, row), or null for an empty cell.
    Hand* At(int column, int row) const;
    /// Collected hands waiting to be put back.
    size_t WaitingCount() const { return collected.size(); }

    /// Takes `hand` off the grid: its cell empties (if it still holds it) and the hand waits
    /// for a refill. A hand already waiting is not queued twice.
    void Collect(Hand& hand);
    /// Shows a collect burst at `position` (world, m) for COLLECT_EFFECT_TIME seconds.
    void PlayCollectEffect(const glm::vec3& position);
    /// Puts waiting hands into the empty cells a scan from a random cell meets.
    void Refresh();

    static void Reflect(platform::TypeBuilder<HandPool>& t);

protected:
    void Start() override;
    void Update() override;

private:
    /// Most cells a grid may have; a bigger one is refused as a mistake in the level.
    static constexpr int MAX_CELLS = 10000;

    bool Init();
    bool CheckColors();
    void Show();
    int RandomColor(float rate) const;
    Hand& CreateHand(int color, glm::ivec2 coordinate, platform::Transform& parent);
    glm::vec3 CoordinateToPosition(int i, int j) const;
    void Paint(Hand& hand, int color) const;
    platform::Ref<Hand>& Cell(int column, int row);
    bool Empty(int column, int row);

    glm::vec2 space{0.0f};
    std::vector<platform::Ref<Hand>> elementMatrix;  // column-major: column * height + row
    std::vector<platform::Material> materialList;
    int width = 0;
    int height = 0;
    platform::Bounds bounds;
    double time = 0.0;
    int rx = 0, ry = 0;
    int cx = 0, cy = 0;
    std::vector<platform::Ref<Hand>> collected;
};

}  // namespace emberhold
