// The menu screens' own art: the title logo and title buttons, and the stage
// select with the skin screen's tabs. Each sits in its screen's scene set.

#include "Art.h"
#include "Rng.h"
#include "Style.h"
#include "UiKit.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace art;
using namespace art::style;
using art::ui::Box;

// ---------------------------------------------------------------- title

// One chunky letter of the logo: white rim, warm outline, gradient fill and
// a shine, turned slightly about its centre.
void logoLetter(cairo_t* cr, const std::string& letter, double cx, double baseline, double size, double turn,
                unsigned color) {
    // The origin moves to the middle of the letter's ink, so the turn does not shift it sideways.
    // Subtracting x_bearing and dropping by half the height centres the ink box there; this fits
    // letters that stand on the baseline without a descender.
    cairo_save(cr);
    cairo_set_font_face(cr, font());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, letter.c_str(), &e);
    cairo_translate(cr, cx, baseline - e.height / 2);
    cairo_rotate(cr, turn);
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, e.height / 2);
    cairo_text_path(cr, letter.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, palette::white);
    // Strokes straddle the path, so the wider one goes first and the narrower covers its middle.
    // At size 148 the white reaches 14.8 pixels outwards and the outline 7.4, leaving a 7.4 pixel
    // white rim. The fill then hides the inner halves. Both strokes preserve the path for the next
    // step.
    cairo_set_line_width(cr, size * 0.2);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, size * 0.1);
    cairo_stroke_preserve(cr);
    // The gradient is set in the turned coordinates, so it tilts with the letter and runs from the
    // top of the ink to its bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -e.height / 2, 0, e.height / 2);
    const unsigned top = lighter(color, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, ((top >> 16) & 255) / 255.0, ((top >> 8) & 255) / 255.0,
                                     (top & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((color >> 16) & 255) / 255.0, ((color >> 8) & 255) / 255.0,
                                     (color & 255) / 255.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this one must be released here.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// The logo: "Velm" in bouncing letters and a frog for the "o", sitting on a
// lily pad, with the subtitle on a ribbon underneath.
void titleLogo(cairo_t* cr, double w, double h, const std::string& subtitle) {
    // Sparkles round the logo.
    const double sparkles[][3] = {{34, 50, 14}, {446, 44, 11}, {40, 228, 9}, {250, 36, 8}};
    // Each row gives x, y and size in fixed pixels for the 480 x 320 logo; they do not follow w.
    for (const auto& s : sparkles) {
        star(cr, s[0], s[1], s[2], s[2] * 0.45);
        fillOutlined(cr, palette::yellow, 3);
    }
    // Lay the letters out by their own widths, the frog taking the place of the "o".
    const char* letters[4] = {"V", "e", "l", "m"};
    const double sizes[4] = {148, 116, 116, 116};
    const double turns[4] = {-0.12, 0.06, -0.05, 0.08};
    const double lifts[4] = {0, 8, -2, 6};
    const unsigned colors[4] = {palette::frogGreen, palette::orange, palette::blue, palette::pink};
    double widths[4];
    double total = 0;
    cairo_save(cr);
    cairo_set_font_face(cr, font());
    // The full width must be known before the first letter can be placed, hence a separate
    // measuring pass with the same font and sizes that logoLetter() uses. Each letter's ink width
    // gets 12% of its font size as spacing, 17.76 pixels for the 148 one.
    for (int i = 0; i < 4; ++i) {
        cairo_set_font_size(cr, sizes[i]);
        cairo_text_extents_t e;
        cairo_text_extents(cr, letters[i], &e);
        widths[i] = e.width + sizes[i] * 0.12;
        total += widths[i];
    }
    cairo_restore(cr);
    const double frogSize = 112;
    total += frogSize;
    // Centres the letters and frog as one row: a total of 440 in a width of 480 would start at x =
    // 20.
    double x = (w - total) / 2;
    const double baseline = 194;
    for (int i = 0; i < 4; ++i) {
        // Despite the name, a positive lift lowers the letter, since y grows downwards: 8 drops
        // the "e" and -2 raises the "l".
        logoLetter(cr, letters[i], x + widths[i] / 2, baseline + lifts[i], sizes[i], turns[i], colors[i]);
        x += widths[i];
    }
    // The frog on its lily pad.
    const double fx = x + frogSize / 2;
    // The loop has left x at the left edge of the space reserved for the frog, which puts fx in
    // its middle.
    const double fy = baseline - 44;
    // The pad is painted before the head so that the frog sits in front of it.
    ellipse(cr, fx, fy + 50, 64, 18);
    fillShaded(cr, palette::leaf, fx, fy + 50, 64, 4);
    // This notch is a darker wedge painted over the pad, whereas leaf() cuts its notch out of the
    // outline.
    cairo_move_to(cr, fx + 8, fy + 52);
    cairo_line_to(cr, fx + 44, fy + 66);
    cairo_line_to(cr, fx + 60, fy + 56);
    cairo_close_path(cr);
    fillOutlined(cr, darker(palette::leaf, 0.3), 0);
    ui::frogHead(cr, fx, fy, frogSize);
    cairo_save(cr);
    // The ribbon is drawn from the origin, so the origin moves first. Taking 120 off the width
    // leaves 60 pixels on both sides, and its 70 pixels of height end at y = 306, inside the 320
    // of the picture.
    cairo_translate(cr, 60, 236);
    ui::ribbon(cr, w - 120, 70, palette::red, subtitle);
    cairo_restore(cr);
    (void)h;
}

AtlasSpec title() {
    AtlasSpec a{"title", {}};
    // Both titles share the size and the drawing and differ in the subtitle alone, so a change to
    // titleLogo() shows in both.
    a.pictures.push_back({"title_en", 480, 320,
                          [](cairo_t* cr, int w, int h) { titleLogo(cr, w, h, "Flick the frogs home!"); }});
    a.pictures.push_back({"title_in", 480, 320,
                          [](cairo_t* cr, int w, int h) { titleLogo(cr, w, h, "Teka-teki katak"); }});
    return a;
}

AtlasSpec titleButtons() {
    AtlasSpec a{"title_btn", {}};
    ui::addButton(a.pictures, "btn_Start", "btn_Start_on", 260, 90,
                  [](cairo_t* cr, int w, int h, bool p) { ui::captionButton(cr, w, h, palette::leaf, p, "Start", 52); });
    ui::addButton(a.pictures, "btn_Settings", "btn_Settings_on", 260, 90, [](cairo_t* cr, int w, int h, bool p) {
        ui::captionButton(cr, w, h, palette::blue, p, "Settings", 46);
    });
    // NameList::check compares names exactly, so the lower-case q in "btn_quit_on" matters.
    ui::addButton(a.pictures, "btn_Quit", "btn_quit_on", 260, 90,
                  [](cairo_t* cr, int w, int h, bool p) { ui::captionButton(cr, w, h, palette::red, p, "Quit", 46); });
    return a;
}

// ---------------------------------------------------------------- stage select and skin screen

// A lily pad: the stage number goes in the middle, the stars above it.
void leaf(cairo_t* cr, double w, double h, bool cleared, bool pressed) {
    const double cx = w / 2;
    // A pressed pad sinks 4 pixels. The 6 pixel margin in r leaves room for that: at 120 x 120 the
    // radius is 54 and the lowered pad reaches y = 118.
    const double cy = h / 2 + (pressed ? 4 : 0);
    const double r = std::min(w, h) / 2 - 6;
    const unsigned c = cleared ? 0x8BD13A : 0x6DB33F;
    const unsigned body = pressed ? darker(c, 0.2) : c;
    // Shadow under the pad.
    if (!pressed) {
        // The shadow shows below the raised pad because its centre is 5 lower: at 120 x 120 it
        // ends near y = 117, the pad at 114.
        ellipse(cr, cx, cy + 5, r, r * 0.96);
        setColor(cr, darker(c, 0.45));
        cairo_fill(cr);
    }
    // Pad with a notch cut towards the centre at the lower right.
    const double notch = 0.32;
    const double mid = kPi * 0.3;
    cairo_new_path(cr);
    // Angles grow clockwise on screen, so mid, 54 degrees, points to the lower right. The arc
    // starts just past the notch and goes round to its other side, leaving 0.32 radians open,
    // about 17 pixels at radius 54. The next line runs in to 0.55 of the radius and closing the
    // path makes the second edge.
    cairo_arc(cr, cx, cy, r, mid + notch / 2, mid - notch / 2 + 2 * kPi);
    cairo_line_to(cr, cx + std::cos(mid) * r * 0.55, cy + std::sin(mid) * r * 0.55);
    cairo_close_path(cr);
    fillShaded(cr, body, cx, cy, r, 4);
    // Veins.
    cairo_save(cr);
    setColor(cr, lighter(body, 0.35), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Eight directions 45 degrees apart start from the notch; beginning at 1 skips the one that
    // would run through it. The veins start at 0.62 of the radius, clear of the centre disc.
    for (int i = 1; i < 8; ++i) {
        const double a = mid + i * 2 * kPi / 8;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The centre disc the number sits on.
    circle(cr, cx, cy + 6, r * 0.42);
    setColor(cr, lighter(body, 0.55), 0.85);
    cairo_fill(cr);
    if (cleared) {
        // A blossom on the rim of a cleared stage.
        const double bx = cx - r * 0.72;
        // The blossom's centre lies about 0.95 of the radius from the pad's centre, at the lower
        // left, away from the notch.
        const double by = cy + r * 0.62;
        for (int i = 0; i < 5; ++i) {
            const double a = -kPi / 2 + i * 2 * kPi / 5;
            // Petals of radius 7 sit 7 pixels out, so they all meet at the blossom's centre. The
            // yellow circle has to come last to cover that meeting point.
            ellipse(cr, bx + std::cos(a) * 7, by + std::sin(a) * 7, 7, 7);
            fillOutlined(cr, pressed ? darker(palette::pink, 0.2) : palette::pink, 2);
        }
        circle(cr, bx, by, 5);
        fillOutlined(cr, palette::yellow, 2);
    }
    if (!pressed) gloss(cr, cx - r * 0.35, cy - r * 0.55, r * 0.35, r * 0.15, 0.45);
}

void selectButton(cairo_t* cr, double w, double h, unsigned c, bool pressed, bool home, const std::string& caption) {
    // Icon and caption are placed from the box that ui::button returns, not from w and h, so they
    // follow the face it reports. The icon takes the upper part and the caption starts at 0.66 of
    // the height: for a face 50 high, the icon ends at 33 and the caption runs from 33 to 47.
    const Box f = ui::button(cr, w, h, c, pressed);
    const Box icon{f.x, f.y + 4, f.w, f.h * 0.58};
    if (home) {
        ui::iconHome(cr, icon);
    } else {
        ui::frogHead(cr, icon.x + icon.w / 2, icon.y + icon.h / 2 + 2, icon.h * 1.05,
                     pressed ? darker(palette::frogGreen, 0.15) : palette::frogGreen);
    }
    text(cr, caption, f.x + 8, f.y + f.h * 0.66, f.w - 16, f.h * 0.28, 24, palette::white, 2.2, darker(c, 0.55));
}

void arrowButton(cairo_t* cr, double w, double h, bool pressed) {
    const double dy = pressed ? 3 : 0;
    const unsigned c = pressed ? darker(palette::orange, 0.2) : palette::orange;
    // Builds the path without painting it, so the same shape serves as shadow and face. Clearing
    // the old path first keeps the two apart. The fourth point dents the left side inwards, giving
    // a chevron instead of a triangle.
    auto chevron = [&](double oy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 6, 8 + oy);
        cairo_line_to(cr, w - 5, h / 2 + oy);
        cairo_line_to(cr, 6, h - 8 + oy);
        cairo_line_to(cr, 16, h / 2 + oy);
        cairo_close_path(cr);
    };
    // The raised arrow has a darker copy 3 pixels below it. When pressed, the copy is left out and
    // the face itself moves down by the same 3 pixels, into the place the shadow had.
    if (!pressed) {
        chevron(3);
        fillOutlined(cr, darker(c, 0.35), 3.5);
    }
    chevron(dy);
    fillVertical(cr, lighter(c, 0.3), c, 0, h, 3.5);
}

AtlasSpec stageSelect() {
    AtlasSpec a{"stageselect", {}};
    ui::addButton(a.pictures, "btn_select_Home", "btn_select_Home_on", 96, 80,
                  [](cairo_t* cr, int w, int h, bool p) { selectButton(cr, w, h, palette::orange, p, true, "Home"); });
    ui::addButton(a.pictures, "btn_select_Skin", "btn_select_Skin_on", 96, 80,
                  [](cairo_t* cr, int w, int h, bool p) { selectButton(cr, w, h, palette::pink, p, false, "Skin"); });
    a.pictures.push_back({"SelectStage", 240, 64, [](cairo_t* cr, int w, int h) {
                              text(cr, "Select Stage", 4, 6, w - 8, h - 12, 44, palette::white, 3.5, palette::outline);
                          }});
    a.pictures.push_back({"Arrow_off", 48, 96, [](cairo_t* cr, int w, int h) { arrowButton(cr, w, h, false); }});
    a.pictures.push_back({"Arrow_on", 48, 96, [](cairo_t* cr, int w, int h) { arrowButton(cr, w, h, true); }});
    // The two flags are cleared, then pressed: the "_C" names set the first and the "_on" names
    // the second.
    a.pictures.push_back({"stage_Leaf", 120, 120, [](cairo_t* cr, int w, int h) { leaf(cr, w, h, false, false); }});
    a.pictures.push_back({"stage_Leaf_on", 120, 120, [](cairo_t* cr, int w, int h) { leaf(cr, w, h, false, true); }});
    a.pictures.push_back({"stage_Leaf_C", 120, 120, [](cairo_t* cr, int w, int h) { leaf(cr, w, h, true, false); }});
    a.pictures.push_back({"stage_Leaf_C_on", 120, 120, [](cairo_t* cr, int w, int h) { leaf(cr, w, h, true, true); }});
    // Both star states use the same centre and radius, so swapping one for the other does not
    // shift the star.
    a.pictures.push_back({"stage_Star_icon_on", 32, 32, [](cairo_t* cr, int w, int h) {
                              ui::ratingStar(cr, w / 2.0, h / 2.0, 14.5, true);
                          }});
    a.pictures.push_back({"stage_Star_icon_off", 32, 32, [](cairo_t* cr, int w, int h) {
                              ui::ratingStar(cr, w / 2.0, h / 2.0, 14.5, false);
                          }});
    a.pictures.push_back({"Key_lock", 64, 64, [](cairo_t* cr, int w, int h) {
                              const double cx = w / 2.0;
                              // Shackle, then the body over it.
                              cairo_new_path(cr);
                              // With y pointing down, the arc from pi to 2 pi is the upper half
                              // circle, drawn from left to right and continued into the right leg.
                              // The left leg is a subpath of its own that meets the arc's start.
                              cairo_arc(cr, cx, 26, 13, kPi, 2 * kPi);
                              cairo_line_to(cr, cx + 13, 34);
                              cairo_move_to(cr, cx - 13, 34);
                              cairo_line_to(cr, cx - 13, 26);
                              setColor(cr, palette::outline);
                              cairo_set_line_width(cr, 10);
                              // Stroking 10 wide and then 5 wide on the same path leaves a dark
                              // border of 2.5 pixels on either side of the grey bar.
                              cairo_stroke_preserve(cr);
                              setColor(cr, 0xC9CDD2);
                              cairo_set_line_width(cr, 5);
                              cairo_stroke(cr);
                              // The body starts at y = 30 while the legs run to 34, so it must be
                              // painted afterwards to hide their ends.
                              roundedRect(cr, 10, 30, w - 20, h - 34, 8);
                              fillVertical(cr, lighter(palette::yellow, 0.2), palette::orange, 30, h - 4, 3.5);
                              circle(cr, cx, 44, 5);
                              fillOutlined(cr, palette::outline, 0);
                              // The slot of the keyhole begins inside the circle above it, so the
                              // two dark shapes merge; it widens from 5 to 7 pixels downwards.
                              cairo_move_to(cr, cx - 2.5, 46);
                              cairo_line_to(cr, cx + 2.5, 46);
                              cairo_line_to(cr, cx + 3.5, 54);
                              cairo_line_to(cr, cx - 3.5, 54);
                              cairo_close_path(cr);
                              fillOutlined(cr, palette::outline, 0);
                              gloss(cr, cx - 10, 36, 10, 3.5, 0.6);
                          }});
    // Frame of an offer on the stage select: icon 80 at (85, 14), title in
    // the 160 x 95 box at (170, 0); the right end holds a "free" tag.
    a.pictures.push_back({"AdBoxStage", 480, 106, [](cairo_t* cr, int w, int h) {
                              ui::panel(cr, 2, 2, w - 4, h - 4, 20);
                              // The white plate extends 4 pixels beyond the icon on each side,
                              // from 81 to 169, and so stops just short of the title box at 170.
                              roundedRect(cr, 81, 10, 88, 88, 12);
                              fillOutlined(cr, palette::white, 2, mix(palette::cream, palette::brown, 0.5));
                              // The head is centred in the strip between the panel's left edge at
                              // 2 and the plate at 81.
                              ui::frogHead(cr, 42, h / 2.0, 56);
                              // The tag starts 14 pixels after the title box ends at 330, and its
                              // middle, 28 + 25 = 53, is half the frame's height. Moving or
                              // enlarging it must keep the title box free.
                              ui::Box tag{344, 28, 118, 50};
                              cairo_save(cr);
                              cairo_translate(cr, tag.x, tag.y);
                              ui::captionButton(cr, tag.w, tag.h, palette::leaf, false, "Get!", 30);
                              cairo_restore(cr);
                          }});
    ui::addButton(a.pictures, "skin_effect_btn", "skin_effect_btn_on", 140, 64, [](cairo_t* cr, int w, int h, bool p) {
        ui::captionButton(cr, w, h, palette::purple, p, "Effects", 32);
    });
    ui::addButton(a.pictures, "skin_skin_btn", "skin_skin_btn_on", 140, 64, [](cairo_t* cr, int w, int h, bool p) {
        ui::captionButton(cr, w, h, palette::pink, p, "Skins", 32);
    });
    return a;
}

// The three builders are reached through this lambda alone, so a further atlas for these screens
// has to be added to the vector it returns. The object is not used by name here; its constructor
// does the work during static initialization.
const Family family("screens", [] { return std::vector<AtlasSpec>{title(), titleButtons(), stageSelect()}; });

}  // namespace
