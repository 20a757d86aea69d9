// Writes the UI sprites the screens use into <out>/Sprites: the aim reticle, the joystick's pad
// and knob, the coin, star, flame and pause icons, a soft round panel, a nine-slice rounded
// panel (raised and pressed) and the sound (on, off) and close pictograms of icon buttons.
// Deterministic; drawn by our own code.
#include <cmath>
#include <string>

#include "OutputFolder.h"
#include "RgbaCanvas.h"
#include "Shape.h"

namespace emberhold::tools {
namespace {

// Each painter draws one square sprite with sizes given as fractions of the side s, so the same
// shape scales to the pixel size main picks. Write makes a fresh canvas, runs the painter it is
// handed and stores the PNG under the given name. Later fills land on top of earlier ones, so
// painters go from the widest, rearmost shape to the front.
constexpr int SUPERSAMPLE = 4;
constexpr Rgba OUTLINE{25, 25, 35, 230};

bool Write(const OutputFolder& folder, const std::string& name, int size,
           void (*paint)(RgbaCanvas&, float)) {
    RgbaCanvas canvas(size, size, SUPERSAMPLE);
    paint(canvas, static_cast<float>(size));
    return folder.Write(name + ".png", RgbaCanvas::EncodePng(size, size, canvas.Pixels()));
}

// A ring with a dark rim, four ticks and a centre dot: readable over sky and ground alike.
void Aim(RgbaCanvas& c, float s) {
    const float m = s / 2;
    // The dark stroke must come first: at 0.11 of s it is wider than the white 0.06 one and would
    // cover it.
    c.Fill(Stroke(Disc(m, m, s * 0.34f), s * 0.11f), OUTLINE);
    c.Fill(Stroke(Disc(m, m, s * 0.34f), s * 0.06f), Rgba{255, 255, 255, 255});
    for (int k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * 1.5707963f;
        const float x = m + std::cos(a) * s * 0.34f, y = m + std::sin(a) * s * 0.34f;
        const float dx = std::cos(a) * s * 0.1f, dy = std::sin(a) * s * 0.1f;
        // The two-point polygon has no area of its own; Grow gives the tick its thickness. For k =
        // 0 at s = 96 it runs radially from x = 71.04 to 90.24, across the ring.
        c.Fill(Grow(Polygon({{x - dx, y - dy}, {x + dx, y + dy}}), s * 0.035f),
               Rgba{255, 90, 60, 255});
    }
    c.Fill(Disc(m, m, s * 0.06f), OUTLINE);
    c.Fill(Disc(m, m, s * 0.035f), Rgba{255, 255, 255, 255});
}

void JoystickPad(RgbaCanvas& c, float s) {
    c.Fill(Disc(s / 2, s / 2, s * 0.48f), Rgba{255, 255, 255, 60});
    c.Fill(Stroke(Disc(s / 2, s / 2, s * 0.46f), s * 0.03f), Rgba{255, 255, 255, 150});
}

void JoystickKnob(RgbaCanvas& c, float s) {
    c.Fill(Disc(s / 2, s / 2, s * 0.46f), Rgba{40, 40, 55, 120});
    c.Fill(Disc(s / 2, s / 2, s * 0.40f), Rgba{255, 255, 255, 220});
}

void Coin(RgbaCanvas& c, float s) {
    c.Fill(Disc(s / 2, s / 2, s * 0.46f), Rgba{170, 110, 10, 255});
    c.Fill(Disc(s / 2, s / 2, s * 0.40f), Rgba{255, 205, 40, 255});
    c.Fill(Stroke(Disc(s / 2, s / 2, s * 0.28f), s * 0.04f), Rgba{230, 160, 20, 255});
}

void StarIcon(RgbaCanvas& c, float s) {
    // Keep these star arguments equal to the next call's, or the rim turns uneven.
    c.Fill(Grow(Star(s / 2, s * 0.52f, s * 0.44f, s * 0.2f, 5, -1.5707963f), s * 0.04f),
           Rgba{150, 90, 10, 255});
    c.Fill(Star(s / 2, s * 0.52f, s * 0.44f, s * 0.2f, 5, -1.5707963f), Rgba{255, 215, 60, 255});
}

// A drop-shaped flame, orange round a yellow core, with a dark rim for the HUD's fire count.
Shape Flame(float s, float scale) {
    const float m = s / 2, r = s * 0.26f * scale, base = s * 0.64f;
    return Union(Disc(m, base, r), Polygon({{m - r, base - r * 0.1f},
                                            {m + s * 0.05f, base - s * 0.6f * scale},
                                            {m + r, base - r * 0.1f}}));
}

void FlameIcon(RgbaCanvas& c, float s) {
    c.Fill(Grow(Flame(s, 1.0f), s * 0.05f), OUTLINE);
    c.Fill(Flame(s, 1.0f), Rgba{255, 110, 30, 255});
    c.Fill(Flame(s, 0.55f), Rgba{255, 220, 70, 255});
}

// Two upright bars: the on-screen pause button.
void PauseIcon(RgbaCanvas& c, float s) {
    for (const float x : {s * 0.32f, s * 0.68f}) {
        const Shape bar = Capsule({x, s * 0.26f}, {x, s * 0.74f}, s * 0.08f);
        c.Fill(Grow(bar, s * 0.04f), OUTLINE);
        c.Fill(bar, Rgba{255, 255, 255, 255});
    }
}

void Panel(RgbaCanvas& c, float s) {
    // Growing by 0.1 takes the 0.12 to 0.88 square to 0.02 to 0.98, just inside the canvas.
    c.Fill(Grow(Rect(s * 0.12f, s * 0.12f, s * 0.88f, s * 0.88f), s * 0.1f),
           Rgba{255, 255, 255, 255});
}

// A nine-slice panel: rounded corners filling the outer quarter, a light raised lip at the top
// and a darker one at the bottom so buttons read as pressable.
void RoundedPanel(RgbaCanvas& c, float s) {
    const float r = s * 0.25f;
    c.Fill(Grow(Rect(r, r, s - r, s - r), r - 1), Rgba{205, 208, 214, 255});
    c.Fill(Grow(Rect(r, r + s * 0.06f, s - r, s - r), r - 1 - s * 0.02f), Rgba{255, 255, 255, 255});
    c.Fill(Grow(Rect(r, r + s * 0.06f, s - r, s - r - s * 0.04f), r - 1 - s * 0.06f),
           Rgba{242, 244, 248, 255});
}

// The same panel pushed in: no lip, a shaded top edge, for buttons while held.
void RoundedPanelPressed(RgbaCanvas& c, float s) {
    const float r = s * 0.25f;
    c.Fill(Grow(Rect(r, r, s - r, s - r), r - 1), Rgba{190, 193, 200, 255});
    c.Fill(Grow(Rect(r, r, s - r, s - r - s * 0.06f), r - 1 - s * 0.03f), Rgba{228, 230, 236, 255});
}

// Pictograms for icon buttons: white shapes on a dark rim so they read on any panel colour.
void Outlined(RgbaCanvas& c, const Shape& shape, float s) {
    c.Fill(Grow(shape, s * 0.045f), OUTLINE);
    c.Fill(shape, Rgba{255, 255, 255, 255});
}

// A speaker: a box and a cone opening to the right.
Shape Speaker(float s) {
    return Union(Rect(s * 0.16f, s * 0.38f, s * 0.32f, s * 0.62f),
                 Polygon({{s * 0.3f, s * 0.38f},
                          {s * 0.52f, s * 0.2f},
                          {s * 0.52f, s * 0.8f},
                          {s * 0.3f, s * 0.62f}}));
}

// A bow of the sound waves: the right part of a ring around the speaker's mouth.
Shape Wave(float s, float radius) {
    return Intersect(Stroke(Disc(s * 0.42f, s * 0.5f, radius), s * 0.045f),
                     Rect(s * 0.6f, s * 0.1f, s, s * 0.9f));
}

void SoundOnIcon(RgbaCanvas& c, float s) {
    Outlined(c, Union(Speaker(s), Union(Wave(s, s * 0.23f), Wave(s, s * 0.39f))), s);
}

// Two crossed bars about (`cx`, `cy`), `arm` from the centre to each end.
Shape Cross(float cx, float cy, float arm, float width) {
    return Union(RotatedRect(cx, cy, arm * 2, width, 0.7853982f),
                 RotatedRect(cx, cy, arm * 2, width, -0.7853982f));
}

void SoundOffIcon(RgbaCanvas& c, float s) {
    Outlined(c, Union(Speaker(s), Cross(s * 0.74f, s * 0.5f, s * 0.13f, s * 0.09f)), s);
}

void CloseIcon(RgbaCanvas& c, float s) {
    Outlined(c, Cross(s * 0.5f, s * 0.5f, s * 0.3f, s * 0.14f), s);
}

}  // namespace
}  // namespace emberhold::tools

int main(int argc, char** argv) {
    using namespace emberhold::tools;
    auto folder = OutputFolder::FromArgs(argc, argv, "Sprites");
    if (!folder) return 1;
    struct Sprite {
        const char* name;
        int size;
        void (*paint)(RgbaCanvas&, float);
    };
    const Sprite sprites[] = {
        {"Aim", 96, Aim},
        {"JoystickPad", 192, JoystickPad},
        {"JoystickKnob", 96, JoystickKnob},
        {"Coin", 64, Coin},
        {"Star", 64, StarIcon},
        {"Panel", 64, Panel},
        {"RoundedPanel", 64, RoundedPanel},
        {"Flame", 64, FlameIcon},
        {"Pause", 64, PauseIcon},
        {"RoundedPanelPressed", 64, RoundedPanelPressed},
        {"IconSoundOn", 96, SoundOnIcon},
        {"IconSoundOff", 96, SoundOffIcon},
        {"IconClose", 96, CloseIcon},
    };
    bool ok = true;
    for (const Sprite& sprite : sprites)
        ok = Write(*folder, sprite.name, sprite.size, sprite.paint) && ok;
    return ok ? 0 : 1;
}
