// Draws country flags into <out>/flags/<iso code>.png (64x40 RGBA), plus flags/unknown.png for
// codes without a drawing. The designs are simplified to what reads at leaderboard size:
// stripes, crosses, discs, crescents and stars; emblems become a plain shape of their colour.
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OutputFolder.h"
#include "RgbaCanvas.h"
#include "Shape.h"

namespace emberhold::tools {
namespace {

// Paints each flag as layers of filled shapes on its own 64x40 canvas and writes the result as a
// PNG. Four tables pair a country code with a painter function; main walks them and passes each
// pair to WriteFlag, which runs the painter and encodes the pixels. Later fills cover earlier
// ones, so the order of calls inside a painter is part of the design: field first, then wide
// shapes, then the narrower ones that leave a border. Painters share nothing but constants and
// helper functions, so a flag can be changed without touching its neighbours. A failed write turns
// the exit code to 1 but does not stop the remaining flags.
constexpr int WIDTH = 64;
constexpr int HEIGHT = 40;
// Goes to the canvas constructor alone; painters keep working in 64x40 units and the PNG is
// encoded at that size.
constexpr int SUPERSAMPLE = 4;
// Float copies of the size, so that fractions in the painters divide as floats: H / 9 is 4.44,
// while HEIGHT / 9 would be 4.
constexpr float W = WIDTH;
constexpr float H = HEIGHT;
constexpr float PI = std::numbers::pi_v<float>;

constexpr Rgba WHITE{255, 255, 255};
constexpr Rgba BLACK{0, 0, 0};
constexpr Rgba NAVY{1, 33, 105};
constexpr Rgba UK_RED{200, 16, 46};
constexpr Rgba CRIMSON{206, 17, 38};
constexpr Rgba YELLOW{252, 209, 22};
constexpr Rgba GOLD{255, 206, 0};

// One stripe for Horizontal or Vertical. Weights need not add up to anything in particular, and
// the default of 1 gives equal stripes when none is named.
struct Band {
    /// Colour of the stripe.
    Rgba colour;
    /// Share of the flag relative to the other stripes.
    float weight = 1;
};

// Sums the weights first, then gives each band H * weight / total, from y = 0 downwards. Weights
// 2, 1, 1 give heights of 20, 10 and 10. An empty list draws nothing; otherwise the weights must
// not sum to zero.
void Horizontal(RgbaCanvas& c, std::vector<Band> bands) {
    float total = 0, y = 0;
    for (const Band& b : bands) total += b.weight;
    for (const Band& b : bands) {
        float next = y + H * b.weight / total;
        c.Fill(Rect(0, y, W, next), b.colour);
        // The next band starts on the very value this one ended on, so no gap or overlap can build
        // up from rounding.
        y = next;
    }
}

// The same division as Horizontal, but along x from the left edge: weights 1, 2, 1 give widths of
// 16, 32 and 16.
void Vertical(RgbaCanvas& c, std::vector<Band> bands) {
    float total = 0, x = 0;
    for (const Band& b : bands) total += b.weight;
    for (const Band& b : bands) {
        float next = x + W * b.weight / total;
        c.Fill(Rect(x, 0, next, H), b.colour);
        x = next;
    }
}

// Equal horizontal stripes, with `first` on the even indices. An odd count therefore begins and
// ends with `first`, while an even one such as 14 ends with `second`.
void Stripes(RgbaCanvas& c, int count, Rgba first, Rgba second) {
    for (int k = 0; k < count; ++k) {
        // H is a float, so the division keeps its fraction. One stripe's lower edge is the same
        // expression as the next one's upper edge, which makes them meet exactly.
        c.Fill(Rect(0, H * k / count, W, H * (k + 1) / count), k % 2 == 0 ? first : second);
    }
}

/// An off-centre cross: bar centre at `centreX` (fraction of the width), bar width `width`
/// (fraction of the height), and an optional inner cross of `innerWidth`.
void NordicCross(RgbaCanvas& c, Rgba field, Rgba cross, float centreX, float width,
                 std::optional<Rgba> inner = std::nullopt, float innerWidth = 0) {
    c.Clear(field);
    // Both bars take their thickness from the height, so they are equally wide in pixels. With
    // centreX 0.375 and width 0.2, half is 4: the upright spans x 20 to 28 and the level bar y 16
    // to 24.
    auto paint = [&](Rgba colour, float w) {
        float half = H * w / 2, x = W * centreX;
        c.Fill(Rect(x - half, 0, x + half, H), colour);
        c.Fill(Rect(0, H / 2 - half, W, H / 2 + half), colour);
    };
    paint(cross, width);
    // Painted last and on the same centre, so the outer cross remains as an edging: widths 0.25
    // and 0.125 are 10 and 5 pixels, leaving 2.5 on either side. Without an inner colour,
    // innerWidth is ignored.
    if (inner) paint(*inner, innerWidth);
}

// Draws into any box, with every thickness derived from h, so the same code serves the full flag
// and the 32x20 corner of other flags.
void UnionJack(RgbaCanvas& c, float x0, float y0, float w, float h) {
    // The diagonals have thickness around the box corners and would spill past them; cutting them
    // to the box keeps them off the surrounding field when the box is only a corner.
    Shape clip = Rect(x0, y0, x0 + w, y0 + h);
    auto diagonals = [&](float r, Rgba colour) {
        c.Fill(Intersect(Capsule({x0, y0}, {x0 + w, y0 + h}, r), clip), colour);
        c.Fill(Intersect(Capsule({x0, y0 + h}, {x0 + w, y0}, r), clip), colour);
    };
    auto cross = [&](float half, Rgba colour) {
        c.Fill(Rect(x0, y0 + h / 2 - half, x0 + w, y0 + h / 2 + half), colour);
        c.Fill(Rect(x0 + w / 2 - half, y0, x0 + w / 2 + half, y0 + h), colour);
    };
    c.Fill(clip, NAVY);
    // White goes under red in both pairs, and the upright cross comes after the diagonals so that
    // it covers their crossing. For h = 40 the cross half-widths are 6.67 and 4, leaving 2.67 of
    // white on each side.
    diagonals(h / 10, WHITE);
    diagonals(h / 30, UK_RED);
    cross(h / 6, WHITE);
    cross(h / 10, UK_RED);
}

// Cuts a second disc out of the first; the horns open towards the offset, provided offset plus
// cutR exceeds r. With r 10, offset 2.5 to the right and cutR 8, the left side stays 4.5 thick and
// the cut passes the right edge by 0.5.
Shape Crescent(float cx, float cy, float r, float cutDx, float cutDy, float cutR) {
    return Subtract(Disc(cx, cy, r), Disc(cx + cutDx, cy + cutDy, cutR));
}

// 0.382 is the ratio of inner to outer radius in a regular pentagram, where the edges of opposite
// arms lie on common straight lines. `turn` is in radians.
Shape FivePointStar(float cx, float cy, float r, float turn = 0) {
    return Star(cx, cy, r, r * 0.382f, 5, turn);
}

// Builds the outline from its right half, given in units of s relative to the centre with y
// growing downwards. The tip is added once, then 12 points down the right side and their 12 mirror
// images, 25 in all.
Shape MapleLeaf(float cx, float cy, float s) {
    const Point half[] = {{0.15f, -0.72f}, {0.32f, -0.80f}, {0.24f, -0.28f}, {0.55f, -0.58f},
                          {0.62f, -0.42f}, {0.92f, -0.48f}, {0.80f, -0.18f}, {0.92f, -0.10f},
                          {0.50f, 0.28f},  {0.58f, 0.46f},  {0.06f, 0.38f},  {0.06f, 0.86f}};
    std::vector<Point> points{{cx, cy - s}};
    for (const Point& p : half) points.push_back({cx + p.x * s, cy + p.y * s});
    // Walks the half backwards so that the outline climbs the left side from the stem to the tip.
    // In forward order the edge would jump back to the top and cross itself.
    for (auto p = std::rbegin(half); p != std::rend(half); ++p) {
        points.push_back({cx - p->x * s, cy + p->y * s});
    }
    return Polygon(std::move(points));
}

// Builds the disc from a red circle, a blue half and two small discs, then sets bars around it.
// The tilt `a` is the diagonal of a 3:2 rectangle, about 33.7 degrees; d runs along the dividing
// line and n stands at right angles to it.
void Taegeuk(RgbaCanvas& c) {
    constexpr Rgba RED{205, 46, 58}, BLUE{0, 71, 160};
    float cx = W / 2, cy = H / 2, r = H / 4, a = std::atan2(2.0f, 3.0f);
    float dx = std::cos(a), dy = std::sin(a), nx = dy, ny = -dx;  // n points to the red side
    c.Clear(WHITE);
    c.Fill(Disc(cx, cy, r), RED);
    // The rectangle's centre lies r away from the disc's centre and its height is 2r, so one long
    // side runs exactly through the middle. Its length of 2.2r reaches past the disc at both ends.
    c.Fill(Intersect(Disc(cx, cy, r), RotatedRect(cx - nx * r, cy - ny * r, 2.2f * r, 2 * r, a)),
           BLUE);
    // These two half-size discs bend the straight divide into an S. They must follow the blue
    // half, because the red one has to cover part of it.
    c.Fill(Disc(cx - dx * r / 2, cy - dy * r / 2, r / 2), RED);
    c.Fill(Disc(cx + dx * r / 2, cy + dy * r / 2, r / 2), BLUE);
    // Four rays, in opposite pairs: a with a + PI, and -a with PI - a. Each carries the same three
    // solid bars.
    for (float angle : {a, a + PI, -a, PI - a}) {
        float ux = std::cos(angle), uy = std::sin(angle);
        for (int bar = -1; bar <= 1; ++bar) {
            // With r = 10 the bars sit 13.5, 16.5 and 19.5 from the centre; adding PI / 2 to the
            // angle lays them across the ray.
            float d = r * (1.65f + 0.3f * static_cast<float>(bar));
            c.Fill(RotatedRect(cx + ux * d, cy + uy * d, r * 0.9f, r * 0.17f, angle + PI / 2),
                   BLACK);
        }
    }
}

void SouthAfrica(RgbaCanvas& c) {
    constexpr Rgba RED{224, 60, 49}, BLUE{0, 35, 149}, GREEN{0, 119, 73}, SAFFRON{255, 184, 28};
    Horizontal(c, {{RED}, {BLUE}});
    Point join{W * 0.4f, H / 2};
    // Draws a sideways Y: a level bar from the join to the right edge and two arms from the left.
    // The arms start at x = -4, outside the canvas, so their rounded ends do not show.
    auto y = [&](float half, Rgba colour) {
        c.Fill(Rect(join.x, H / 2 - half, W, H / 2 + half), colour);
        c.Fill(Capsule({-4, -H * 0.1f}, join, half), colour);
        c.Fill(Capsule({-4, H * 1.1f}, join, half), colour);
    };
    // The wide white Y goes first and the green one on top, leaving a white edge of 2.67 pixels
    // (half-widths 6.67 and 4).
    y(H / 6, WHITE);
    y(H / 10, GREEN);
    // Fills the space between the arms, over the inner edge of the Y. The smaller black triangle
    // that follows leaves a saffron border along the two slanted sides.
    c.Fill(Polygon({{0, H * 0.1f}, {W * 0.3f, H / 2}, {0, H * 0.9f}}), SAFFRON);
    c.Fill(Polygon({{0, H * 0.2f}, {W * 0.24f, H / 2}, {0, H * 0.8f}}), BLACK);
}

// One table entry. The painter is a plain function pointer, so a lambda in the tables must not
// capture anything. Codes must be unique across the tables because each one names its file.
struct FlagSpec {
    /// Lower-case ISO 3166 two-letter code, also the file name.
    std::string_view code;
    /// Paints the flag onto a fresh 64x40 canvas.
    void (*paint)(RgbaCanvas&);
};

// Returns the entries without painting; the lambdas run later, in WriteFlag. In the band lists
// {BLACK} is a stripe of a named colour, {{221, 0, 0}} one of a literal colour, and a number after
// the colour is its weight.
std::vector<FlagSpec> StripedFlags() {
    return {
        {"de",
         [](RgbaCanvas& c) {
             Horizontal(c, {{BLACK}, {{221, 0, 0}}, {GOLD}});
         }},
        {"fr",
         [](RgbaCanvas& c) {
             Vertical(c, {{{0, 35, 149}}, {WHITE}, {{237, 41, 57}}});
         }},
        {"it",
         [](RgbaCanvas& c) {
             Vertical(c, {{{0, 146, 70}}, {WHITE}, {{206, 43, 55}}});
         }},
        {"nl",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{174, 28, 40}}, {WHITE}, {{33, 70, 139}}});
         }},
        {"be",
         [](RgbaCanvas& c) {
             Vertical(c, {{BLACK}, {{253, 218, 36}}, {{239, 51, 64}}});
         }},
        {"pl",
         [](RgbaCanvas& c) {
             Horizontal(c, {{WHITE}, {{220, 20, 60}}});
         }},
        {"ru",
         [](RgbaCanvas& c) {
             Horizontal(c, {{WHITE}, {{0, 57, 166}}, {{213, 43, 30}}});
         }},
        {"ua",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{0, 87, 183}}, {{255, 215, 0}}});
         }},
        {"id",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{206, 17, 38}}, {WHITE}});
         }},
        {"th",
         [](RgbaCanvas& c) {
             constexpr Rgba RED{165, 25, 49}, BLUE{45, 42, 74};
             Horizontal(c, {{RED}, {WHITE}, {BLUE, 2}, {WHITE}, {RED}});
         }},
        {"ng",
         [](RgbaCanvas& c) {
             Vertical(c, {{{0, 135, 81}}, {WHITE}, {{0, 135, 81}}});
         }},
        {"ie",
         [](RgbaCanvas& c) {
             Vertical(c, {{{22, 155, 98}}, {WHITE}, {{255, 136, 62}}});
         }},
        {"at",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{237, 41, 57}}, {WHITE}, {{237, 41, 57}}});
         }},
        {"ro",
         [](RgbaCanvas& c) {
             Vertical(c, {{{0, 43, 127}}, {YELLOW}, {CRIMSON}});
         }},
        {"hu",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{206, 41, 57}}, {WHITE}, {{71, 112, 80}}});
         }},
        {"ee",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{0, 114, 206}}, {BLACK}, {WHITE}});
         }},
        {"lv",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{158, 48, 57}, 2}, {WHITE}, {{158, 48, 57}, 2}});
         }},
        {"lt",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{253, 185, 19}}, {{0, 106, 68}}, {{193, 39, 45}}});
         }},
        {"bg",
         [](RgbaCanvas& c) {
             Horizontal(c, {{WHITE}, {{0, 150, 110}}, {{214, 38, 18}}});
         }},
        {"co",
         [](RgbaCanvas& c) {
             Horizontal(c, {{YELLOW, 2}, {{0, 56, 147}}, {CRIMSON}});
         }},
        {"pe",
         [](RgbaCanvas& c) {
             Vertical(c, {{{217, 16, 35}}, {WHITE}, {{217, 16, 35}}});
         }},
        {"lu",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{237, 41, 57}}, {WHITE}, {{0, 161, 222}}});
         }},
        {"ae",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{0, 115, 47}}, {WHITE}, {BLACK}});
             // Covers the left 16 pixels of all three stripes, so it has to come after them.
             c.Fill(Rect(0, 0, W / 4, H), {239, 51, 64});
         }},
        {"ke",
         [](RgbaCanvas& c) {
             constexpr Rgba RED{187, 0, 0};
             // The weights add up to 20, which makes the stripes 12, 2, 12, 2 and 12 pixels high.
             Horizontal(c, {{BLACK, 6}, {WHITE, 1}, {RED, 6}, {WHITE, 1}, {{0, 102, 0}, 6}});
             c.Fill(Capsule({W / 2 - 7, H * 0.15f}, {W / 2 + 7, H * 0.85f}, 0.6f), WHITE);
             c.Fill(Capsule({W / 2 + 7, H * 0.15f}, {W / 2 - 7, H * 0.85f}, 0.6f), WHITE);
             // The shield covers the crossing of the two spears. The narrower red ellipse on top
             // leaves black showing mainly at its sides.
             c.Fill(Ellipse(W / 2, H / 2, 5.5f, 13), BLACK);
             c.Fill(Ellipse(W / 2, H / 2, 3.2f, 12.5f), RED);
             c.Fill(Ellipse(W / 2, H / 2, 1, 2.5f), WHITE);
         }},
    };
}

std::vector<FlagSpec> CrossFlags() {
    return {
        {"gb", [](RgbaCanvas& c) { UnionJack(c, 0, 0, W, H); }},
        {"se",
         [](RgbaCanvas& c) {
             NordicCross(c, {0, 106, 167}, {254, 204, 0}, 0.375f, 0.2f);
         }},
        {"fi",
         [](RgbaCanvas& c) {
             NordicCross(c, WHITE, {0, 47, 108}, 0.361f, 0.273f);
         }},
        {"dk", [](RgbaCanvas& c) { NordicCross(c, UK_RED, WHITE, 0.378f, 0.143f); }},
        {"no",
         [](RgbaCanvas& c) {
             NordicCross(c, {186, 12, 47}, WHITE, 0.364f, 0.25f, Rgba{0, 32, 91}, 0.125f);
         }},
        {"is",
         [](RgbaCanvas& c) {
             NordicCross(c, {2, 82, 156}, WHITE, 0.36f, 0.222f, Rgba{220, 30, 53}, 0.111f);
         }},
        {"ch",
         [](RgbaCanvas& c) {
             c.Clear({218, 41, 28});
             c.Fill(Rect(W / 2 - 3.75f, H / 2 - 12.5f, W / 2 + 3.75f, H / 2 + 12.5f), WHITE);
             c.Fill(Rect(W / 2 - 12.5f, H / 2 - 3.75f, W / 2 + 12.5f, H / 2 + 3.75f), WHITE);
         }},
        {"gr",
         [](RgbaCanvas& c) {
             constexpr Rgba BLUE{13, 94, 175};
             // One unit is one stripe, about 4.44 pixels. The corner is five units square, so its
             // lower edge falls on a stripe boundary, and the white bars take the third unit each
             // way, which is the middle.
             float s = H / 9;
             Stripes(c, 9, BLUE, WHITE);
             c.Fill(Rect(0, 0, 5 * s, 5 * s), BLUE);
             c.Fill(Rect(0, 2 * s, 5 * s, 3 * s), WHITE);
             c.Fill(Rect(2 * s, 0, 3 * s, 5 * s), WHITE);
         }},
        {"au",
         [](RgbaCanvas& c) {
             c.Clear(NAVY);
             UnionJack(c, 0, 0, W / 2, H / 2);
             c.Fill(Star(W / 4, H * 0.75f, H * 0.17f, H * 0.08f, 7), WHITE);
             // Star centres as fractions of the width and height.
             const Point cross[] = {{0.75f, 0.8f}, {0.62f, 0.45f}, {0.75f, 0.17f}, {0.88f, 0.38f}};
             for (Point p : cross) c.Fill(Star(W * p.x, H * p.y, H * 0.065f, H * 0.03f, 7), WHITE);
             c.Fill(FivePointStar(W * 0.81f, H * 0.53f, H * 0.035f), WHITE);
         }},
        {"nz",
         [](RgbaCanvas& c) {
             c.Clear(NAVY);
             UnionJack(c, 0, 0, W / 2, H / 2);
             const Point cross[] = {{0.75f, 0.8f}, {0.63f, 0.42f}, {0.75f, 0.17f}, {0.87f, 0.36f}};
             for (Point p : cross) {
                 // The enlarged star is drawn first in white and the red one over it, which leaves
                 // an outline of 0.6 around the red.
                 c.Fill(Grow(FivePointStar(W * p.x, H * p.y, H * 0.09f), 0.6f), WHITE);
                 c.Fill(FivePointStar(W * p.x, H * p.y, H * 0.09f), UK_RED);
             }
         }},
        {"us",
         [](RgbaCanvas& c) {
             Stripes(c, 13, {178, 34, 52}, WHITE);
             // The corner is as high as 7 of the 13 stripes, about 21.5 pixels, so it ends on a
             // stripe boundary.
             float cw = W * 0.4f, ch = H * 7 / 13;
             c.Fill(Rect(0, 0, cw, ch), {60, 59, 110});
             for (int row = 0; row < 9; ++row) {
                 // Nine rows alternating 6 and 5 stars make 5 * 6 + 4 * 5 = 50.
                 int count = row % 2 == 0 ? 6 : 5;
                 for (int k = 0; k < count; ++k) {
                     // Positions count in twelfths of the corner's width: even rows use 1, 3, up
                     // to 11 and odd rows 2, 4, up to 10, which staggers them by half a gap.
                     float x = cw * static_cast<float>(2 * k + 1 + (row % 2)) / 12;
                     c.Fill(FivePointStar(x, ch * static_cast<float>(row + 1) / 10, 0.9f), WHITE);
                 }
             }
         }},
        {"za", SouthAfrica},
    };
}

std::vector<FlagSpec> DiscFlags() {
    return {
        {"jp",
         [](RgbaCanvas& c) {
             c.Clear(WHITE);
             c.Fill(Disc(W / 2, H / 2, H * 0.3f), {188, 0, 45});
         }},
        {"bd",
         [](RgbaCanvas& c) {
             c.Clear({0, 106, 78});
             c.Fill(Disc(W * 0.45f, H / 2, H * 0.3f), {244, 42, 65});
         }},
        {"kr", Taegeuk},
        {"in",
         [](RgbaCanvas& c) {
             constexpr Rgba WHEEL{0, 0, 128};
             Horizontal(c, {{{255, 153, 51}}, {WHITE}, {{19, 136, 8}}});
             // Half the white band's height, 6.67, less 0.5 to leave room for the thickness of the
             // rim: 6.17.
             float r = H / 6 - 0.5f;
             c.Fill(Stroke(Disc(W / 2, H / 2, r), 1.0f), WHEEL);
             // Twelve spokes, 30 degrees apart, each running from the centre to the rim.
             for (int k = 0; k < 12; ++k) {
                 float a = static_cast<float>(k) * PI / 6;
                 Point rim{W / 2 + r * std::cos(a), H / 2 + r * std::sin(a)};
                 c.Fill(Capsule({W / 2, H / 2}, rim, 0.25f), WHEEL);
             }
             c.Fill(Disc(W / 2, H / 2, 1.0f), WHEEL);
         }},
        {"br",
         [](RgbaCanvas& c) {
             c.Clear({0, 156, 59});
             c.Fill(Polygon({{W * 0.085f, H / 2},
                             {W / 2, H * 0.12f},
                             {W * 0.915f, H / 2},
                             {W / 2, H * 0.88f}}),
                    {255, 223, 0});
             Shape globe = Disc(W / 2, H / 2, H * 0.25f);
             c.Fill(globe, {0, 39, 118});
             // The band is a piece of a large ring centred at (30, 34), below the globe. Its
             // radius of 16 puts its top near y = 18, and the intersection keeps only what lies on
             // the globe.
             c.Fill(Intersect(Stroke(Disc(W / 2 - 2, H / 2 + 14, 16), 1.6f), globe), WHITE);
         }},
        {"ar",
         [](RgbaCanvas& c) {
             constexpr Rgba SKY{116, 172, 223}, SUN{246, 180, 14};
             Horizontal(c, {{SKY}, {WHITE}, {SKY}});
             c.Fill(Star(W / 2, H / 2, H * 0.13f, H * 0.09f, 16), SUN);
             c.Fill(Disc(W / 2, H / 2, H * 0.085f), SUN);
         }},
        {"pt",
         [](RgbaCanvas& c) {
             // This is also where the 2:3 bands meet (25.6), so the emblem sits on the seam; a
             // change to the weights needs the same change here.
             float x = W * 0.4f;
             Vertical(c, {{{4, 106, 56}, 2}, {{218, 41, 28}, 3}});
             c.Fill(Stroke(Disc(x, H / 2, 8), 2.2f), {255, 225, 0});
             c.Fill(Rect(x - 3.5f, H / 2 - 4.5f, x + 3.5f, H / 2 + 4), {218, 41, 28});
             c.Fill(Rect(x - 2.2f, H / 2 - 3.2f, x + 2.2f, H / 2 + 2.7f), WHITE);
             c.Fill(Disc(x, H / 2 - 0.2f, 1.1f), {0, 56, 168});
         }},
        {"mx",
         [](RgbaCanvas& c) {
             Vertical(c, {{{0, 104, 71}}, {WHITE}, {CRIMSON}});
             c.Fill(Ellipse(W / 2, H / 2 - 1, 4, 3.5f), {140, 90, 40});
             // The rectangle begins just below the middle, so only the lower arc of the ring is
             // kept.
             c.Fill(Intersect(Stroke(Disc(W / 2, H / 2, 6), 1.2f), Rect(0, H / 2 + 1, W, H)),
                    {0, 104, 71});
         }},
        {"es",
         [](RgbaCanvas& c) {
             constexpr Rgba RED{170, 21, 27};
             Horizontal(c, {{RED}, {{241, 191, 0}, 2}, {RED}});
             // The emblem is placed in absolute pixels and stays inside the yellow band, which
             // spans y 10 to 30.
             c.Fill(Rect(10, 12, 18, 14), RED);
             c.Fill(Rect(10.5f, 15, 17.5f, 26), RED);
             c.Fill(Rect(12.5f, 17, 15.5f, 22), {241, 191, 0});
         }},
        {"eg",
         [](RgbaCanvas& c) {
             Horizontal(c, {{CRIMSON}, {WHITE}, {BLACK}});
             c.Fill(Ellipse(W / 2, H / 2, 3, 4.5f), {192, 147, 0});
         }},
    };
}

std::vector<FlagSpec> StarFlags() {
    return {
        {"cn",
         [](RgbaCanvas& c) {
             constexpr Rgba STAR{255, 255, 0};
             // Star centres are given on a grid of 30 by 20 units. The radii use uy alone, so the
             // stars are 6 and 2 pixels in radius and not stretched.
             float ux = W / 30, uy = H / 20;
             c.Clear({238, 28, 37});
             c.Fill(FivePointStar(5 * ux, 5 * uy, 3 * uy), STAR);
             const Point small[] = {{10, 2}, {12, 4}, {12, 7}, {10, 9}};
             for (Point p : small) c.Fill(FivePointStar(p.x * ux, p.y * uy, uy, 0.5f), STAR);
         }},
        {"vn",
         [](RgbaCanvas& c) {
             c.Clear({218, 37, 29});
             c.Fill(FivePointStar(W / 2, H / 2, H * 0.3f), {255, 255, 0});
         }},
        {"tr",
         [](RgbaCanvas& c) {
             c.Clear({227, 10, 23});
             c.Fill(Crescent(H * 0.5f, H / 2, H * 0.25f, H * 0.0625f, 0, H * 0.2f), WHITE);
             c.Fill(FivePointStar(H * 0.86f, H / 2, H * 0.125f, -PI / 2), WHITE);
         }},
        {"pk",
         [](RgbaCanvas& c) {
             c.Clear({1, 65, 28});
             c.Fill(Rect(0, 0, W / 4, H), WHITE);
             c.Fill(Crescent(W * 0.62f, H / 2, H * 0.3f, W * 0.045f, -H * 0.06f, H * 0.26f), WHITE);
             c.Fill(FivePointStar(W * 0.72f, H * 0.36f, H * 0.1f, 0.7f), WHITE);
         }},
        {"sg",
         [](RgbaCanvas& c) {
             Horizontal(c, {{{239, 51, 64}}, {WHITE}});
             c.Fill(Crescent(W * 0.2f, H * 0.25f, H * 0.15f, W * 0.045f, 0, H * 0.14f), WHITE);
             for (int k = 0; k < 5; ++k) {
                 // Sine for x and minus cosine for y put the first star at the top and the others
                 // clockwise, on a circle of radius 3.2.
                 float a = static_cast<float>(k) * 2 * PI / 5;
                 c.Fill(FivePointStar(W * 0.3f + H * 0.08f * std::sin(a),
                                      H * 0.25f - H * 0.08f * std::cos(a), H * 0.035f),
                        WHITE);
             }
         }},
        {"my",
         [](RgbaCanvas& c) {
             // The middle of the blue corner, which is 8 of the 14 stripes high; the moon and the
             // star are both centred on it.
             float cy = H * 4 / 14;
             Stripes(c, 14, {204, 0, 1}, WHITE);
             c.Fill(Rect(0, 0, W / 2, H * 8 / 14), {1, 0, 102});
             c.Fill(Crescent(W * 0.17f, cy, H * 0.2f, W * 0.03f, 0, H * 0.17f), {255, 204, 0});
             c.Fill(Star(W * 0.33f, cy, H * 0.14f, H * 0.06f, 14), {255, 204, 0});
         }},
        {"ph",
         [](RgbaCanvas& c) {
             float sunX = H * 0.29f;
             Horizontal(c, {{{0, 56, 168}}, {CRIMSON}});
             // 0.866 is the height of an equilateral triangle with side 1, so all three sides
             // equal H. The sun at 0.29 H is close to its centroid.
             c.Fill(Polygon({{0, 0}, {H * 0.866f, H / 2}, {0, H}}), WHITE);
             for (int k = 0; k < 8; ++k) {
                 float a = static_cast<float>(k) * PI / 4;
                 Point tip{sunX + H * 0.14f * std::cos(a), H / 2 + H * 0.14f * std::sin(a)};
                 c.Fill(Capsule({sunX, H / 2}, tip, 0.5f), YELLOW);
             }
             c.Fill(Disc(sunX, H / 2, H * 0.07f), YELLOW);
             const Point stars[] = {{0.08f, 0.1f}, {0.08f, 0.9f}, {0.72f, 0.5f}};
             // Both coordinates scale with H, because the stars belong to the triangle and not to
             // the flag's width.
             for (Point p : stars) c.Fill(FivePointStar(H * p.x, H * p.y, H * 0.045f), YELLOW);
         }},
        {"cz",
         [](RgbaCanvas& c) {
             Horizontal(c, {{WHITE}, {{215, 20, 26}}});
             c.Fill(Polygon({{0, 0}, {W / 2, H / 2}, {0, H}}), {17, 69, 126});
         }},
        {"cl",
         [](RgbaCanvas& c) {
             Horizontal(c, {{WHITE}, {{213, 43, 30}}});
             c.Fill(Rect(0, 0, H / 2, H / 2), {0, 57, 166});
             c.Fill(FivePointStar(H / 4, H / 4, H * 0.1f), WHITE);
         }},
        {"gh",
         [](RgbaCanvas& c) {
             Horizontal(c, {{CRIMSON}, {YELLOW}, {{0, 107, 63}}});
             c.Fill(FivePointStar(W / 2, H / 2, H * 0.16f), BLACK);
         }},
        {"ca",
         [](RgbaCanvas& c) {
             Vertical(c, {{{216, 6, 33}}, {WHITE, 2}, {{216, 6, 33}}});
             c.Fill(MapleLeaf(W / 2, H / 2, H * 0.32f), {216, 6, 33});
         }},
        {"il",
         [](RgbaCanvas& c) {
             constexpr Rgba BLUE{0, 56, 184};
             float r = H * 0.17f;
             c.Clear(WHITE);
             c.Fill(Rect(0, H * 0.1f, W, H * 0.25f), BLUE);
             c.Fill(Rect(0, H * 0.75f, W, H * 0.9f), BLUE);
             // An inner radius of half the outer one puts the inner points on the straight edges,
             // so a three-pointed star is a plain triangle. The second, turned by PI, completes
             // the six-pointed star.
             c.Fill(Stroke(Star(W / 2, H / 2, r, r / 2, 3), 1.2f), BLUE);
             c.Fill(Stroke(Star(W / 2, H / 2, r, r / 2, 3, PI), 1.2f), BLUE);
         }},
        {"sa",
         [](RgbaCanvas& c) {
             c.Clear({0, 84, 48});
             c.Fill(Capsule({W * 0.25f, H * 0.45f}, {W * 0.75f, H * 0.45f}, 0.6f), WHITE);
             // Nine uprights suggest a line of script: k = 0, 3 and 6 start at y 8.8, the others
             // at 12.8, and all end on the stroke at y 18.
             for (int k = 0; k < 9; ++k) {
                 float x = W * (0.28f + 0.055f * static_cast<float>(k));
                 float top = H * (k % 3 == 0 ? 0.22f : 0.32f);
                 c.Fill(Capsule({x, top}, {x, H * 0.45f}, 0.55f), WHITE);
             }
             c.Fill(Capsule({W * 0.25f, H * 0.68f}, {W * 0.72f, H * 0.68f}, 0.9f), WHITE);
             c.Fill(Capsule({W * 0.69f, H * 0.61f}, {W * 0.69f, H * 0.75f}, 0.8f), WHITE);
         }},
    };
}

// No country: a neutral globe (blue sea, two green lands) rather than an empty grey box.
void Unknown(RgbaCanvas& c) {
    c.Clear({230, 236, 242});
    c.Fill(Disc(W / 2.0f, H / 2.0f, H * 0.42f), {60, 130, 200});
    // Cutting the lands to the globe's disc stops them from spilling onto the background; the
    // outline comes last and covers their cut edges.
    c.Fill(Intersect(Disc(W / 2.0f, H / 2.0f, H * 0.42f),
                     Union(Ellipse(W * 0.42f, H * 0.36f, H * 0.16f, H * 0.12f),
                           Ellipse(W * 0.58f, H * 0.66f, H * 0.12f, H * 0.14f))),
           {90, 180, 90});
    c.Fill(Stroke(Disc(W / 2.0f, H / 2.0f, H * 0.42f), 1.5f), {30, 60, 110});
}

// A new canvas per call means that nothing of the previous flag can remain. Returns whether the
// write succeeded.
bool WriteFlag(const OutputFolder& folder, std::string_view code, void (*paint)(RgbaCanvas&)) {
    RgbaCanvas canvas(WIDTH, HEIGHT, SUPERSAMPLE);
    paint(canvas);
    return folder.Write(std::string(code) + ".png",
                        RgbaCanvas::EncodePng(WIDTH, HEIGHT, canvas.Pixels()));
}

}  // namespace
}  // namespace emberhold::tools

int main(int argc, char** argv) {
    using namespace emberhold::tools;
    auto folder = OutputFolder::FromArgs(argc, argv, "flags");
    if (!folder) return 1;
    // Drawn separately because the fallback has no entry in the tables.
    bool ok = WriteFlag(*folder, "unknown", Unknown);
    for (auto family : {StripedFlags, CrossFlags, DiscFlags, StarFlags}) {
        // The write stands to the left of && so that it runs even after an earlier failure; the
        // other way round, the first failure would skip all the flags after it.
        for (const FlagSpec& flag : family()) ok = WriteFlag(*folder, flag.code, flag.paint) && ok;
    }
    return ok ? 0 : 1;
}
