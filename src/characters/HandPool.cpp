/*
 * Builds a grid of hands over a box and then recycles them. Start has Init check the settings and
 * size the grid, then Show fills it; when Init fails, width and height stay 0 and no hand is made.
 * Collect takes a hand out of its cell in elementMatrix and queues it in collected, and Update
 * calls Refresh on a real-time clock to move queued hands into empty cells. A hand's Coordinate is
 * written along with its cell, and Collect relies on that pair to clear the right one.
 */
#include "characters/HandPool.h"

#include <algorithm>
#include <cmath>

#include "infra/CoolPool.h"
#include "platform/diagnostics/Log.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

using namespace platform;

namespace emberhold {

void HandPool::Start() {
    if (Init()) Show();
    // Update waits until refreshTime has passed since this stamp, so a stamp in the future delays
    // the first refill: with the defaults it comes after 5 + 3 = 8 seconds.
    time = Time::RealTimeSinceStartup() + FIRST_REFILL_DELAY;
    if (GameObject* effect = collectEffect.Get())
        if (CoolPool* pool = CoolPool::Instance()) pool->Init(COLLECT_EFFECT_TAG, effect, 2);
}

void HandPool::Update() {
    const double now = Time::RealTimeSinceStartup();
    if (now - time <= refreshTime) return;
    // The random part goes into the stamp, so it is drawn once per refill and not anew each frame.
    time = now + Random::Range(0.0f, 1.0f);
    Refresh();
}

bool HandPool::Init() {
    BoxCollider* area = box.Get();
    if (!area) {
        Log::Error("HandPool '{}': no box marks the grid's area; the pool shows nothing",
                   Owner().Path());
        return false;
    }
    bounds = area->WorldBounds();
    area->SetEnabled(false);
    const glm::vec3 size = bounds.Size();
    // Kept as doubles until the range check has passed: a padding of 0 gives infinity or NaN here,
    // and converting either to int is undefined.
    const double columns = std::floor(size.x / padding);
    const double rows = std::floor(size.z / padding);
    // The first three tests are negated so that NaN, which fails every comparison, is refused as
    // well.
    if (!(padding > 0.0f) || !(columns >= 1.0) || !(rows >= 1.0) || columns * rows > MAX_CELLS) {
        Log::Error(
            "HandPool '{}': a box of {} x {} m with padding {} gives no usable grid "
            "(1 to {} cells); the pool shows nothing",
            Owner().Path(), size.x, size.z, padding, MAX_CELLS);
        return false;
    }
    if (!CheckColors()) return false;
    const Hand* hand = element.Get();
    const MeshRenderer* look = hand ? hand->Renderer.Get() : nullptr;
    if (!look) {
        Log::Error(
            "HandPool '{}': no hand template (element) with a Renderer; the pool shows "
            "nothing",
            Owner().Path());
        return false;
    }
    // The grid is kept only once everything is usable: an empty pool has no cells.
    width = static_cast<int>(columns);
    height = static_cast<int>(rows);
    // Cells stretch to fill the box exactly: 10.5 m with padding 1 gives 10 columns of 1.05 m.
    space = {size.x / static_cast<float>(width), size.z / static_cast<float>(height)};
    elementMatrix.assign(static_cast<size_t>(width * height), nullptr);
    // Show makes at most one hand per cell and Collect queues none twice, so the queue need not
    // grow later.
    collected.reserve(elementMatrix.size());
    // One copy of the template's material per colour, at the same index as in colorList, so a
    // colour index works for both.
    materialList.assign(colorList.size(), look->material);
    for (size_t i = 0; i < colorList.size(); ++i) materialList[i].color = colorList[i];
    return true;
}

// The refill paints without a second look, so every bag entry must name a colour.
bool HandPool::CheckColors() {
    if (colorList.empty()) {
        Log::Error("HandPool '{}': colorList is empty; the pool shows nothing", Owner().Path());
        return false;
    }
    // Compacts the bag in place. kept never passes i, so no unread entry is overwritten and i
    // still names the original position in the report. With three colours, {0, 5, 2} becomes {0,
    // 2}.
    size_t kept = 0;
    for (size_t i = 0; i < colors.size(); ++i) {
        if (colors[i] >= 0 && static_cast<size_t>(colors[i]) < colorList.size())
            colors[kept++] = colors[i];
        else
            Log::Error(
                "HandPool '{}': colors[{}] = {} names no colour of colorList ({} "
                "colours); the entry is dropped",
                Owner().Path(), i, colors[i], colorList.size());
    }
    colors.resize(kept);
    if (colors.empty()) {
        Log::Error("HandPool '{}': colors holds no usable index; the pool shows nothing",
                   Owner().Path());
        return false;
    }
    return true;
}

void HandPool::Show() {
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            const int color = RandomColor(fillRate);
            // The draw against fillRate failed; the cell stays empty until a refill puts a
            // collected hand there.
            if (color < 0) continue;
            const Hand* current = Cell(c, r).Get();
            if (current && current->Owner().ActiveInHierarchy()) continue;
            Cell(c, r) = &CreateHand(color, {c, r}, GetTransform());
        }
    }
}

// Draws a bag entry, then keeps it with chance `rate`; -1 means no colour. The bag must not be
// empty, which CheckColors ensures before Show runs.
int HandPool::RandomColor(float rate) const {
    const int k = colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    if (k < 0 || static_cast<size_t>(k) >= colorList.size()) return -1;
    return Random::Value() <= rate ? k : -1;
}

Hand& HandPool::CreateHand(int color, glm::ivec2 coordinate, Transform& parent) {
    GameObject& copy = Instantiate(element->Owner(), &parent.Owner());
    copy.GetTransform().SetPositionAndRotation(CoordinateToPosition(coordinate.x, coordinate.y),
                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.SetActive(true);
    Hand& hand = *copy.GetComponent<Hand>();
    Paint(hand, color);
    hand.Coordinate = coordinate;
    // The way back from a hand to the pool that made it; Coordinate above is what Collect later
    // uses to find the cell.
    hand.Pool = this;
    return hand;
}

// Centred on the pool's own position, not the box's; each hand at its cell's middle.
glm::vec3 HandPool::CoordinateToPosition(int i, int j) const {
    const glm::vec3 p = GetTransform().Position();
    const glm::vec3 s = bounds.Size();
    const glm::vec3 e = s * 0.5f;
    // With 4 columns over 8 m and the pool at x = 0, column 0 lies at 0 - 4 + 1 = -3 and column 3
    // at 6 - 4 + 1 = 3.
    return {static_cast<float>(i) / static_cast<float>(width) * s.x - e.x + p.x + space.x * 0.5f,
            p.y,
            static_cast<float>(j) / static_cast<float>(height) * s.z - e.z + p.z + space.y * 0.5f};
}

void HandPool::Paint(Hand& hand, int color) const {
    // An index without a material leaves the hand's look as it was.
    if (color < 0 || static_cast<size_t>(color) >= materialList.size()) return;
    hand.SetColor(color, materialList[static_cast<size_t>(color)]);
}

// Returns the slot itself so that callers can assign to it. There is no range check, unlike in At;
// with height 5, column 2, row 3 is slot 13.
Ref<Hand>& HandPool::Cell(int column, int row) {
    return elementMatrix[static_cast<size_t>(column * height + row)];
}

bool HandPool::Empty(int column, int row) {
    return !Cell(column, row);
}

Hand* HandPool::At(int column, int row) const {
    if (column < 0 || column >= width || row < 0 || row >= height) return nullptr;
    return elementMatrix[static_cast<size_t>(column * height + row)].Get();
}

void HandPool::Collect(Hand& hand) {
    if (std::any_of(collected.begin(), collected.end(),
                    [&](const Ref<Hand>& h) { return h.Get() == &hand; }))
        return;
    collected.emplace_back(&hand);
    // Another hand may hold the cell by now, so it is cleared only when it still refers to this
    // one. At also screens out coordinates beyond the grid before Cell indexes with them.
    if (At(hand.Coordinate.x, hand.Coordinate.y) == &hand)
        Cell(hand.Coordinate.x, hand.Coordinate.y) = nullptr;
}

void HandPool::PlayCollectEffect(const glm::vec3& position) {
    if (!collectEffect) return;
    CoolPool* pool = CoolPool::Instance();
    GameObject* burst = pool ? pool->Spawn(COLLECT_EFFECT_TAG) : nullptr;
    if (!burst) return;
    burst->GetTransform().SetPosition(position);
    pool->Despawn(COLLECT_EFFECT_TAG, burst, COLLECT_EFFECT_TIME);
}

// The scan's column counter is not reset at the row's end: after the first row it moves
// diagonally and may pass empty cells by; a later refill finds them.
void HandPool::Refresh() {
    // Null entries go first, because the loop below dereferences the last one unchecked.
    std::erase_if(collected, [](const Ref<Hand>& h) { return !h; });
    if (collected.empty() || width < 1 || height < 1) return;
    rx = Random::Range(0, width);
    ry = Random::Range(0, height);
    // At most one step per cell, so the scan ends even on a full grid; hands left over wait for
    // the next refill.
    for (int n = 0; n < width * height && !collected.empty(); ++n) {
        cx = rx % width;
        cy = ry % height;
        if (Empty(cx, cy)) {
            // The hand collected last goes back first, which lets pop_back remove it without
            // shifting the others.
            Hand& hand = *collected.back();
            hand.Coordinate = {cx, cy};
            Paint(hand, RandomColor(1.0f));
            Transform& t = hand.GetTransform();
            t.SetPosition(CoordinateToPosition(cx, cy));
            hand.Owner().SetActive(true);
            t.SetLocalScale(glm::vec3(1.0f));
            t.SetParent(&GetTransform(), true);
            hand.Target = nullptr;
            Cell(cx, cy) = &hand;
            collected.pop_back();
        }
        ++rx;
        if (rx >= width) ++ry;
    }
}

void HandPool::Reflect(TypeBuilder<HandPool>& t) {
    t.Field("box", &HandPool::box)
        .Field("padding", &HandPool::padding)
        .Field("fillRate", &HandPool::fillRate)
        .Field("colors", &HandPool::colors)
        .Field("colorList", &HandPool::colorList)
        .Field("element", &HandPool::element)
        .Field("collectEffect", &HandPool::collectEffect)
        .Field("refreshTime", &HandPool::refreshTime);
}

}  // namespace emberhold
