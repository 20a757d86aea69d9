// Draws the skins' shop icons, <out>/Sprites/<skin>.png, and their locked previews,
// <out>/SkinPreviewSecret/<skin>.png: a 128x128 stickman in the skin's colour with its
// accessories and a dark outline on a transparent background; the preview is the same figure as
// a black silhouette at 80% opacity. SKIN_LOOKS is the one description of each skin's look;
// the skins' 3D models use the same colours and accessories.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "OutputFolder.h"
#include "RgbaCanvas.h"
#include "Shape.h"

namespace emberhold::tools {
namespace {

constexpr int SIZE = 128;
constexpr int SUPERSAMPLE = 4;
// Added outside the fill on every side, so parts near the icon's edge need this much room: the
// feet end at 116 + 6.5 + 3.5 = 126 of 128.
constexpr float OUTLINE_WIDTH = 3.5f;
constexpr Rgba OUTLINE{25, 25, 35};
constexpr double SILHOUETTE_OPACITY = 0.8;

// A new enumerator also needs a painter function and a case in Parts, or it draws nothing.
enum class Accessory {
    Headphones,
    Sunglasses,
    Headband,
    Belt,
    PoliceCap,
    StarBadge,
    FireHelmet,
    Ball,
    StrawHat,
    WateringCan,
    NurseCap,
    HardHat,
    Wrench
};

struct Worn {
    /// Which accessory.
    Accessory kind;
    /// Its main colour; small trims (visors, crosses, patches) are fixed per accessory.
    Rgba colour;
};

struct SkinLook {
    /// The skin's name, as in resource paths ("Sprites/" + name).
    std::string_view name;
    /// The figure's one strong colour.
    Rgba body;
    /// Accessories, painted in this order over the figure.
    std::vector<Worn> accessories;
};

// One entry here yields both the icon and its preview. Names are views, so they must point to text
// that outlives the table, as these literals do.
const std::vector<SkinLook> SKIN_LOOKS = {
    {"Default", {0, 170, 190}, {}},
    {"DJ",
     {140, 60, 200},
     {{Accessory::Headphones, {255, 60, 170}}, {Accessory::Sunglasses, {20, 20, 25}}}},
    {"Lee", {255, 205, 0}, {{Accessory::Headband, {210, 30, 35}}, {Accessory::Belt, {20, 20, 25}}}},
    {"Police",
     {40, 80, 200},
     {{Accessory::PoliceCap, {25, 35, 80}}, {Accessory::StarBadge, {245, 195, 40}}}},
    {"FireFighter", {215, 40, 35}, {{Accessory::FireHelmet, {255, 200, 30}}}},
    {"FootballPlayer", {30, 170, 80}, {{Accessory::Ball, {250, 250, 250}}}},
    {"Gardener",
     {150, 95, 45},
     {{Accessory::StrawHat, {235, 200, 110}}, {Accessory::WateringCan, {70, 150, 200}}}},
    {"Nurse", {245, 110, 170}, {{Accessory::NurseCap, {250, 250, 250}}}},
    {"Worker",
     {245, 135, 20},
     {{Accessory::HardHat, {245, 245, 245}}, {Accessory::Wrench, {150, 155, 165}}}},
};

struct Part {
    /// Outline of the part in icon pixels.
    Shape shape;
    /// Fill colour.
    Rgba colour;
};

// The figure's joints, shared by the body and by accessories that attach to it.
constexpr Point HEAD{64, 30};
// The head covers x 49 to 79 and y 15 to 45. Most headgear uses literal coordinates fitted to
// that, so moving or resizing the head means refitting it by hand.
constexpr float HEAD_RADIUS = 15;
constexpr Point LEFT_HAND{38, 80};
constexpr Point RIGHT_HAND{90, 80};
constexpr Point RIGHT_FOOT{80, 116};

std::vector<Part> Body(Rgba colour) {
    Point neck{64, 48}, hip{64, 82}, shoulder{64, 54};
    // Limbs share end points and the torso's rounded top reaches y 40.5, inside the head, so the
    // same-coloured parts merge into one figure.
    return {{Disc(HEAD.x, HEAD.y, HEAD_RADIUS), colour}, {Capsule(neck, hip, 7.5f), colour},
            {Capsule(shoulder, LEFT_HAND, 6), colour},   {Capsule(shoulder, RIGHT_HAND, 6), colour},
            {Capsule(hip, {48, 116}, 6.5f), colour},     {Capsule(hip, RIGHT_FOOT, 6.5f), colour}};
}

std::vector<Part> Headphones(Rgba cups) {
    constexpr Rgba BAND{50, 50, 60};
    float side = HEAD_RADIUS + 2.5f;
    // The clip keeps only the ring's upper arc. Its cut ends at y 31 lie under the cups, which are
    // painted later and span y 25 to 39.
    return {
        {Intersect(Stroke(Disc(HEAD.x, HEAD.y, HEAD_RADIUS + 3.5f), 4), Rect(40, 0, 88, 31)), BAND},
        {Ellipse(HEAD.x - side, HEAD.y + 2, 4.5f, 7), cups},
        {Ellipse(HEAD.x + side, HEAD.y + 2, 4.5f, 7), cups}};
}

std::vector<Part> Sunglasses(Rgba colour) {
    return {{Ellipse(58, 29, 5, 3.5f), colour},
            {Ellipse(70, 29, 5, 3.5f), colour},
            {Capsule({58, 28}, {70, 28}, 1), colour}};
}

std::vector<Part> Headband(Rgba colour) {
    // Half a pixel wider than the head, so no skin colour shows at the band's ends. Both tails
    // start from one knot at the head's right edge.
    return {{Intersect(Disc(HEAD.x, HEAD.y, HEAD_RADIUS + 0.5f), Rect(40, 19, 88, 25)), colour},
            {Capsule({78, 22}, {92, 28}, 2.2f), colour},
            {Capsule({78, 22}, {90, 34}, 2.2f), colour}};
}

std::vector<Part> Belt(Rgba colour) {
    return {{Rect(55, 72, 73, 76.5f), colour}};
}

std::vector<Part> PoliceCap(Rgba colour) {
    // Painting order matters: band, peak and star cover the crown. Being in the crown's group, the
    // star gets no dark rim of its own, unlike StarBadge, which is a separate group.
    return {{Polygon({{47, 20}, {81, 20}, {85, 9}, {43, 9}}), colour},
            {Rect(48, 17, 80, 21), {20, 20, 25}},
            {Ellipse(64, 22, 17, 3), {20, 20, 25}},
            {Star(64, 13.5f, 4, 1.6f, 5), {245, 195, 40}}};
}

std::vector<Part> StarBadge(Rgba colour) {
    return {{Star(64, 60, 5.5f, 2.2f, 5), colour}};
}

std::vector<Part> FireHelmet(Rgba colour) {
    // The dome is cut flat at y 26, and the brim, spanning y 21 to 29, hides that edge.
    return {{Intersect(Disc(64, 26, 17), Rect(40, 0, 88, 26)), colour},
            {Ellipse(66, 25, 24, 4), colour},
            {Polygon({{59, 11}, {69, 11}, {69, 17}, {64, 21}, {59, 17}}), {240, 240, 240}}};
}

std::vector<Part> Ball(Rgba colour) {
    constexpr Rgba PATCH{30, 30, 35};
    Point c{98, 108};
    float r = 9;
    // The second shape is a regular pentagon: with the inner radius at cos(36°) of the outer,
    // about 2.83 against 3.5, the star's notches fall on the straight lines between its tips.
    std::vector<Part> parts{{Disc(c.x, c.y, r), colour},
                            {Star(c.x, c.y, 3.5f, 3.5f * std::cos(0.6283f), 5), PATCH}};
    for (int k = 0; k < 5; ++k) {
        // Steps of 72 degrees, clockwise from the top because y grows downwards: k = 0 gives (98,
        // 99), k = 1 about (106.6, 105.2).
        float a = static_cast<float>(k) * 1.2566f;
        // Patches are centred on the rim, so they are clipped to the ball; otherwise they would
        // bulge out of it, and the outline with them.
        parts.push_back(
            {Intersect(Disc(c.x + r * std::sin(a), c.y - r * std::cos(a), 3.2f), Disc(c.x, c.y, r)),
             PATCH});
    }
    return parts;
}

std::vector<Part> StrawHat(Rgba colour) {
    return {{Ellipse(64, 20, 27, 5), colour},
            {Intersect(Ellipse(64, 18, 13, 11), Rect(0, 0, SIZE, 20)), colour},
            {Rect(51, 14, 77, 18), {200, 50, 40}}};
}

std::vector<Part> WateringCan(Rgba colour) {
    // Only the ring's upper half is kept, as a handle rising from the body. The spout starts
    // inside the body, so no gap shows.
    return {{Intersect(Stroke(Disc(97, 84, 6.5f), 2.5f), Rect(88, 70, 106, 84)), colour},
            {Grow(Rect(91, 84, 103, 97), 2), colour},
            {Capsule({103, 92}, {117, 80}, 2), colour},
            {Disc(118, 79, 3.2f), colour}};
}

std::vector<Part> NurseCap(Rgba colour) {
    constexpr Rgba CROSS{220, 30, 40};
    return {{Polygon({{50, 19}, {78, 19}, {74, 7}, {54, 7}}), colour},
            {Rect(62, 9, 66, 18), CROSS},
            {Rect(60, 11.5f, 68, 15.5f), CROSS}};
}

std::vector<Part> HardHat(Rgba colour) {
    return {{Intersect(Disc(64, 26, 16.5f), Rect(0, 0, SIZE, 26)), colour},
            {Ellipse(64, 25, 20, 3.5f), colour},
            {Capsule({64, 11}, {64, 23}, 2), {215, 215, 215}}};
}

std::vector<Part> Wrench(Rgba colour) {
    // The slot runs past the disc's lower edge at y 107, leaving the jaw open. It is 5 wide and
    // the outline grows 3.5 from both sides, so it shows as a dark notch.
    return {{Capsule({LEFT_HAND.x, LEFT_HAND.y - 2}, {26, 98}, 2.5f), colour},
            {Subtract(Disc(25, 101, 6), Rect(22.5f, 100, 27.5f, 110)), colour}};
}

std::vector<Part> Parts(const Worn& worn) {
    switch (worn.kind) {
        case Accessory::Headphones:
            return Headphones(worn.colour);
        case Accessory::Sunglasses:
            return Sunglasses(worn.colour);
        case Accessory::Headband:
            return Headband(worn.colour);
        case Accessory::Belt:
            return Belt(worn.colour);
        case Accessory::PoliceCap:
            return PoliceCap(worn.colour);
        case Accessory::StarBadge:
            return StarBadge(worn.colour);
        case Accessory::FireHelmet:
            return FireHelmet(worn.colour);
        case Accessory::Ball:
            return Ball(worn.colour);
        case Accessory::StrawHat:
            return StrawHat(worn.colour);
        case Accessory::WateringCan:
            return WateringCan(worn.colour);
        case Accessory::NurseCap:
            return NurseCap(worn.colour);
        case Accessory::HardHat:
            return HardHat(worn.colour);
        case Accessory::Wrench:
            return Wrench(worn.colour);
    }
    // Reached only for a value outside the enum; the empty list paints nothing.
    return {};
}

// The whole outline goes down before any fill, so a group's parts join without inner lines.
void PaintOutlined(RgbaCanvas& canvas, const std::vector<Part>& parts) {
    for (const Part& p : parts) canvas.Fill(Grow(p.shape, OUTLINE_WIDTH), OUTLINE);
    // Fills go down in list order, so later parts cover earlier ones.
    for (const Part& p : parts) canvas.Fill(p.shape, p.colour);
}

std::vector<std::uint8_t> Icon(const SkinLook& look) {
    RgbaCanvas canvas(SIZE, SIZE, SUPERSAMPLE);
    PaintOutlined(canvas, Body(look.body));
    // Each accessory is its own group, so its outline is drawn over the figure and sets it apart.
    for (const Worn& worn : look.accessories) PaintOutlined(canvas, Parts(worn));
    return canvas.Pixels();
}

// Works on its own copy, so the caller's icon pixels keep their colours. Expects four bytes per
// pixel with alpha last.
std::vector<std::uint8_t> Silhouette(std::vector<std::uint8_t> pixels) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 0;
        // Scaling alpha rather than setting it keeps edges smooth and the background clear: 255
        // becomes 204, 128 becomes 102, 0 stays 0.
        pixels[i + 3] = static_cast<std::uint8_t>(std::lround(pixels[i + 3] * SILHOUETTE_OPACITY));
    }
    return pixels;
}

}  // namespace
}  // namespace emberhold::tools

int main(int argc, char** argv) {
    using namespace emberhold::tools;
    auto icons = OutputFolder::FromArgs(argc, argv, "Sprites");
    auto previews = OutputFolder::FromArgs(argc, argv, "SkinPreviewSecret");
    // Both folders must be available before anything is drawn.
    if (!icons || !previews) return 1;
    bool ok = true;
    for (const SkinLook& look : SKIN_LOOKS) {
        std::string file = std::string(look.name) + ".png";
        std::vector<std::uint8_t> pixels = Icon(look);
        // Write stands before && ok so that it still runs after an earlier failure; one failed
        // file doesn't stop the rest but does make the exit code 1.
        ok = icons->Write(file, RgbaCanvas::EncodePng(SIZE, SIZE, pixels)) && ok;
        ok = previews->Write(file, RgbaCanvas::EncodePng(SIZE, SIZE, Silhouette(pixels))) && ok;
    }
    return ok ? 0 : 1;
}
