// Pictures of the window around the maze: start buttons, title lettering, scroll arrows, the About
// dialog's background and title, the picture of the lost game, the icon and the tool cursors.
#include "art_common.h"
#include "art_parts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace scurry::art {

namespace {

QFont titleFont(int pixels, bool italic) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixels);
  f.setBold(true);
  f.setItalic(italic);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// Lettering as a hard-edged shape: true where a letter covers the pixel.
std::vector<std::vector<bool>> letterShape(int w, int h, const QString& text, const QFont& font, int baseline,
                                           double stretch = 1.0) {
  // Renders the text through a QPainterPath rather than drawText so that its bounding box is known
  // before painting. The image starts transparent, so the alpha channel alone marks the letters.
  // The result is indexed [y][x], and every row is w wide.
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // Scaling is applied before the translation, so a path x maps to tx + stretch * x. The
    // leftmost ink therefore lands at (w - width * stretch) / 2 and the lettering is centred.
    // Example: w 196, box width 100, stretch 1.2 gives 120 pixels of lettering starting at x 38.
    // The baseline sits at row `baseline`.
    p.translate((w - box.width() * stretch) / 2 - box.left() * stretch, baseline);
    p.scale(stretch, 1.0);
    p.fillPath(path, Qt::black);
  }
  std::vector<std::vector<bool>> on(static_cast<std::size_t>(h), std::vector<bool>(static_cast<std::size_t>(w)));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      on[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = qAlpha(img.pixel(x, y)) > 110;
  return on;
}

bool at(const std::vector<std::vector<bool>>& s, int x, int y) {
  // Anything outside the grid reads as empty, so neighbour tests at the borders need no special
  // case. An empty grid fails on the y test before s[0] is touched.
  if (y < 0 || x < 0 || y >= static_cast<int>(s.size()) || x >= static_cast<int>(s[0].size())) return false;
  return s[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// Gold letters with a dark red outline and a light top edge.
QColor letterColour(const std::vector<std::vector<bool>>& s, int x, int y, int top, int bottom) {
  // t runs from 0 on the top lettered row to 1 on the bottom one, going from pale yellow to gold
  // at the middle and then to orange. Example: top 2, bottom 20, y 11 gives t 0.5, pure gold. The
  // max(1, ...) keeps a one-row or empty shape from dividing by zero.
  const double t = std::clamp(static_cast<double>(y - top) / std::max(1, bottom - top), 0.0, 1.0);
  QColor c = t < 0.5 ? mix(QColor(255, 250, 170), QColor(255, 200, 40), t * 2)
                     : mix(QColor(255, 200, 40), QColor(230, 90, 10), (t - 0.5) * 2);
  // A letter pixel with nothing above it is lit towards white. One with an empty right or lower
  // neighbour is darkened instead, and a corner pixel can get both.
  if (!at(s, x, y - 1)) c = mix(c, QColor(255, 255, 255), 0.6);
  if (!at(s, x + 1, y) || !at(s, x, y + 1)) c = shade(c, 0.72);
  return c;
}

bool nearLetter(const std::vector<std::vector<bool>>& s, int x, int y) {
  // Checks the full 3x3 block including the pixel itself. Callers test at() first, so here a true
  // result means a ring one pixel wide around the letters.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (at(s, x + dx, y + dy)) return true;
  return false;
}

// Draws a two-pixel frame inside the w by h box. Raised uses white and light grey on the top and
// left, with black and dark grey on the bottom and right. Sunken swaps the outer colours. The
// column pass runs last, so the side colours win at the corners. Its inner columns skip the first
// and last rows to leave the outer rows intact.
void bevel(QImage& img, int x0, int y0, int w, int h, bool raised) {
  const QColor hi(255, 255, 255), lo(64, 64, 64), mid(160, 160, 160), blackish(0, 0, 0);
  for (int i = 0; i < w; ++i) {
    put(img, x0 + i, y0, raised ? hi : blackish);
    put(img, x0 + i, y0 + h - 1, raised ? blackish : hi);
    put(img, x0 + i, y0 + 1, raised ? QColor(224, 224, 224) : lo);
    put(img, x0 + i, y0 + h - 2, raised ? lo : mid);
  }
  for (int j = 0; j < h; ++j) {
    put(img, x0, y0 + j, raised ? hi : blackish);
    put(img, x0 + w - 1, y0 + j, raised ? blackish : hi);
    if (j > 0 && j < h - 1) {
      put(img, x0 + 1, y0 + j, raised ? QColor(224, 224, 224) : lo);
      put(img, x0 + w - 2, y0 + j, raised ? lo : mid);
    }
  }
}

}  // namespace

QImage drawStartButtons(const std::array<QImage, kThemes>& scenes) {
  // Produces a 4 by 3 grid of 40-pixel buttons. Each column takes its theme's scene and its first
  // level number. Row 0 is normal, row 1 is pressed and row 2 is dimmed.
  QImage img = canvas(160, 120, QColor(192, 192, 192));
  const int firstLevel[4] = {1, 11, 21, 31};
  for (int i = 0; i < 4; ++i) {
    for (int row = 0; row < 3; ++row) {
      const bool pressed = row == 1;
      const int x0 = 40 * i, y0 = 40 * row;
      // the picture inside: a corner of a maze of this theme, shifted when pressed
      const int off = pressed ? 1 : 0;
      // Copies the top-left 36x36 of the scene into the button at an inset of 2. When pressed, the
      // copy moves one pixel right and down. The clamp repeats the first row and column, so no gap
      // opens.
      for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
          QColor c =
              scenes[static_cast<std::size_t>(i)].pixelColor(std::clamp(x - off, 0, 35), std::clamp(y - off, 0, 35));
          if (pressed) c = shade(c, 0.8);
          if (row == 2) {  // the spare row: a dimmed button
            // Grey uses weights 3:4:2 out of 9. Example: (90, 180, 45) gives (270 + 720 + 90) / 9
            // = 120. That grey is then blended with the button face.
            const int g = (c.red() * 3 + c.green() * 4 + c.blue() * 2) / 9;
            c = mix(QColor(g, g, g), QColor(192, 192, 192), 0.4);
          }
          put(img, x0 + 2 + x, y0 + 2 + y, c);
        }
      const QColor outline(0, 0, 0);
      const int n = firstLevel[i];
      // The number is right-aligned to x0 + 36 using numberWidth, and it moves with the picture
      // when pressed. Dimmed buttons use a near-white number instead of yellow.
      drawNumber(img, x0 + 36 - numberWidth(n) + off, y0 + 31 + off, n,
                 row == 2 ? QColor(230, 230, 230) : QColor(255, 255, 120), &outline);
      bevel(img, x0, y0, 40, 40, !pressed);
    }
  }
  return img;
}

QImage drawTitle() {
  constexpr int kWidth = 196, kHeight = 24;
  // the lettering in the middle, a rat running towards it from each side
  const auto shape = letterShape(kWidth, kHeight, QStringLiteral("SCURRY!"), titleFont(23, false), 21, 1.2);
  // Finds the first and last rows the lettering actually covers, so that the gradient spans the
  // visible letters and not the whole strip.
  int top = kHeight, bottom = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (at(shape, x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  QImage img = canvas(kWidth, kHeight, Qt::black);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Priority runs letter, then outline ring, then drop shadow. The shadow covers empty pixels
      // whose neighbour two up and two left is a letter, so it falls down-right.
      if (at(shape, x, y))
        put(img, x, y, letterColour(shape, x, y, top, bottom));
      else if (nearLetter(shape, x, y))
        put(img, x, y, QColor(140, 20, 10));
      else if (at(shape, x - 2, y - 2))
        put(img, x, y, QColor(70, 10, 6));  // the shadow
    }
  over(img, ratFacing(0, 3), 2, 11);
  over(img, ratFacing(1, 2), kWidth - 22, 11);
  return img;
}

QImage drawArrow(int direction) {
  // drawn pointing up, then turned
  QImage up = canvas(16, 16, QColor(192, 192, 192));
  const QColor ink(0, 0, 0), shadowInk(128, 128, 128);
  // The head is a triangle with rows 0 to 5 that are 2j+1 wide, centred on x 8 from y 3 to 8. A
  // 4-wide shaft follows from y 9 to 12, with grey shading on its right column and below it.
  for (int j = 0; j < 6; ++j)
    for (int i = -j; i <= j; ++i) put(up, 8 + i, 3 + j, ink);
  for (int y = 9; y < 13; ++y)
    for (int x = 6; x <= 9; ++x) put(up, x, y, ink);
  for (int y = 9; y < 13; ++y) put(up, 10, y, shadowInk);
  for (int x = 7; x <= 10; ++x) put(up, x, 13, shadowInk);
  put(up, 14, 9, shadowInk);
  // 0 returns the picture as drawn and 1 turns it half way. 2 uses rotateCcw, and any other value
  // uses rotateCw.
  switch (direction) {
    case 0: return up;
    case 1: return rotate180(up);
    case 2: return rotateCcw(up);
    default: return rotateCw(up);
  }
}

QImage drawAboutBackground(const QImage& scene) {
  // the garden maze seen from high above at dusk: shrunk, tinted blue and darkened towards the
  // edges and behind the scrolling band, so that white text reads everywhere
  const QImage small =
      scene.convertToFormat(QImage::Format_RGB32).scaled(384, 384, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage img = canvas(350, 300, Qt::black);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 350; ++x) {
      const QColor m = small.pixelColor(x + 17, y + 42);
      const double vx = (x - 175) / 175.0, vy = (y - 150) / 150.0;
      // Falls off with squared distance from the centre and is floored at 0.2. Example: a corner
      // has vx = vy = 1, giving 1 - 1.2, which is clamped to 0.2. The centre stays at 1.
      const double vignette = std::clamp(1.0 - 0.6 * (vx * vx + vy * vy), 0.2, 1.0);
      const double sky = std::clamp(1.0 - y / 110.0, 0.0, 1.0);  // a dusk glow behind the title
      QColor c = mix(QColor(10, 16, 44), m, 0.5 * vignette);
      c = mix(c, QColor(120, 70, 110), 0.35 * sky * sky);
      // Rows 77 to 162 are dimmed to 0.62, and the dimming fades out over 12 rows on either side.
      // Example: y 71 is 6 rows away, giving 0.62 + 0.38 * 0.5 = 0.81.
      const double bandDistance = y < 77 ? 77 - y : y > 162 ? y - 162 : 0;
      const double dim = 0.62 + 0.38 * std::clamp(bandDistance / 12.0, 0.0, 1.0);
      c = shade(c, dim);
      img.setPixelColor(x, y, c);
    }
  // a gold frame with a dark inner line
  for (int x = 0; x < 350; ++x) {
    put(img, x, 0, QColor(230, 190, 80));
    put(img, x, 1, QColor(150, 110, 40));
    put(img, x, 298, QColor(150, 110, 40));
    put(img, x, 299, QColor(90, 60, 20));
  }
  // The column pass runs after the row pass, so the side colours overwrite the corners of the top
  // and bottom lines.
  for (int y = 0; y < 300; ++y) {
    put(img, 0, y, QColor(230, 190, 80));
    put(img, 1, y, QColor(150, 110, 40));
    put(img, 348, y, QColor(150, 110, 40));
    put(img, 349, y, QColor(90, 60, 20));
  }
  return img;
}

void drawAboutTitle(QImage& picture, QImage& mask) {
  constexpr int kWidth = 113, kHeight = 50;
  const auto shape = letterShape(kWidth, kHeight, QStringLiteral("Scurry!"), titleFont(30, true), 36, 1.0);
  int top = kHeight, bottom = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (at(shape, x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  picture = canvas(kWidth, kHeight, Qt::black);
  // In the mask, black marks the pixels that belong to the title and white marks those to leave
  // transparent. Every picture pixel set below gets a matching black mask pixel.
  mask = canvas(kWidth, kHeight, Qt::white);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (at(shape, x, y)) {
        picture.setPixelColor(x, y, letterColour(shape, x, y, top, bottom));
        mask.setPixelColor(x, y, Qt::black);
      } else if (nearLetter(shape, x, y)) {
        picture.setPixelColor(x, y, QColor(120, 16, 8));  // the outline belongs to the title too
        mask.setPixelColor(x, y, Qt::black);
      }
    }
  // a tail curling under the letters, as if a rat ran through
  int lastY = -1;
  // The tail runs from x 14 to 103 and makes about one sine period around row 44. Its swing starts
  // at 3 and shrinks towards 1.5. Example: x 36 gives t ≈ 0.244, sin ≈ 1 and an amplitude of about
  // 2.63, so y is 47.
  for (int x = 14; x < 104; ++x) {
    const double t = (x - 14) / 90.0;
    const int y = 44 + static_cast<int>(std::lround(std::sin(t * 6.28) * 3 * (1 - t * 0.5)));
    // Fills the vertical span between the previous column's y and this one, so steep parts of the
    // curve stay joined. The first column has no previous y and gets a single pixel.
    for (int yy = lastY < 0 ? y : std::min(y, lastY); yy <= (lastY < 0 ? y : std::max(y, lastY)); ++yy) {
      // Skips rows below the image and letter pixels, so the tail seems to pass behind the
      // lettering. It can still replace outline pixels. The last 15% of the tail is drawn darker.
      if (yy >= kHeight || at(shape, x, yy)) continue;
      picture.setPixelColor(x, yy, t < 0.85 ? QColor(240, 150, 158) : QColor(200, 110, 120));
      mask.setPixelColor(x, yy, Qt::black);
    }
    lastY = y;
  }
}

namespace {

// A rat's face seen from the front, centred in a square of the given size.
void ratFace(QImage& img, double cx, double cy, double s, bool grin) {
  const QColor fur(132, 136, 160), furLight(190, 194, 214), furDark(64, 66, 92), ear(236, 140, 150), black(12, 12, 16);
  // Each ellipse scans the whole image, and later calls paint over earlier ones. That is why the
  // ears come first and the head covers their lower part. u and v are offsets normalised to the
  // radii, and q ≤ 1 means the pixel is inside.
  auto ellipse = [&](double ex, double ey, double rx, double ry, auto colourAt) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const double u = (x + 0.5 - ex) / rx, v = (y + 0.5 - ey) / ry;
        const double q = u * u + v * v;
        if (q <= 1.0) put(img, x, y, colourAt(u, v, q));
      }
  };
  auto furShade = [&](double u, double v, double q) {
    // The outer band of the head (q > 0.8) is dark. Inside it, the fur lightens towards the
    // top-left, where u and v are negative.
    if (q > 0.8) return furDark;
    return mix(fur, furLight, 0.5 - 0.6 * (u * 0.5 + v * 0.8));
  };
  // ears
  for (int side : {-1, 1}) {
    ellipse(cx + side * s * 0.3, cy - s * 0.28, s * 0.17, s * 0.17,
            [&](double, double, double q) { return q > 0.7 ? furDark : fur; });
    ellipse(cx + side * s * 0.3, cy - s * 0.28, s * 0.1, s * 0.1, [&](double, double, double) { return ear; });
  }
  // head, narrowing to the snout
  ellipse(cx, cy + s * 0.02, s * 0.3, s * 0.26, furShade);
  ellipse(cx, cy + s * 0.2, s * 0.16, s * 0.14,
          [&](double u, double v, double) { return mix(furLight, fur, 0.3 + 0.3 * (u + v)); });
  // eyes with a glint
  for (int side : {-1, 1}) {
    const double ex = cx + side * s * 0.12, ey = cy - s * 0.04;
    // Both radii are at least 1, so small faces keep visible eyes. The glint, the grin and the
    // whiskers are drawn only from size 24 up.
    ellipse(ex, ey, std::max(1.0, s * 0.055), std::max(1.0, s * 0.065), [&](double, double, double) { return black; });
    if (s >= 24) put(img, static_cast<int>(ex - s * 0.02), static_cast<int>(ey - s * 0.03), QColor(255, 255, 255));
  }
  // nose
  ellipse(cx, cy + s * 0.16, std::max(1.0, s * 0.05), std::max(0.8, s * 0.04),
          [&](double, double, double) { return QColor(250, 120, 140); });
  if (grin && s >= 24) {
    // a wide grin with two front teeth
    const int base = static_cast<int>(cy + s * 0.21);
    // (16 - i²) / 6 in integers gives offsets 0, 1, 2, 2, 2, 2, 2, 1, 0 for i = -4..4. The mouth
    // is flat in the middle and rises at the corners, and the two teeth sit one row below the
    // middle.
    for (int i = -4; i <= 4; ++i) put(img, static_cast<int>(cx) + i, base + (16 - i * i) / 6, black);
    put(img, static_cast<int>(cx) - 1, base + 3, QColor(255, 255, 240));
    put(img, static_cast<int>(cx), base + 3, QColor(255, 255, 240));
  }
  if (s >= 24) {  // whiskers
    for (int side : {-1, 1})
      for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 5; ++i) {
          // i / 3 is 0 for the first three hairs and 1 for the last two. The upper whisker (k 0)
          // moves them up a row and the lower one (k 1) moves them down.
          const int droop = (i / 3) * (1 - 2 * k);  // the last two hairs bend, up or down
          put(img, static_cast<int>(cx + side * (s * 0.16 + i)), static_cast<int>(cy + s * 0.24 + k * 2 - droop),
              QColor(40, 40, 50));
        }
  }
}

}  // namespace

QImage drawWeWin() {
  QImage img = canvas(32, 32, QColor(255, 210, 60));
  // a sunburst behind the winning rat
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double a = std::atan2(y + 0.5 - 16, x + 0.5 - 16);
      // Adding 10π makes the angle positive before fmod. Each 30-degree sector is darker in its
      // first 15 degrees, which gives twelve rays.
      if (std::fmod(a + 10 * 3.14159265, 3.14159265 / 6) < 3.14159265 / 12) put(img, x, y, QColor(255, 170, 30));
    }
  ratFace(img, 16, 18, 30, true);
  // a crown on its head, between the ears
  const QColor gold(255, 224, 60), goldDark(176, 116, 0), jewel(220, 20, 40), outline(90, 50, 0);
  QImage crown = fromRows({"o..o..o..o", "ogoogoogoo", "oggggggggo", "ogGgjjgGgo", "oGGGGGGGGo", "oooooooooo"},
                          {{'g', gold}, {'G', goldDark}, {'j', jewel}, {'o', outline}});
  over(img, crown, 11, 3);
  // A one-pixel brown border is drawn last, over the sunburst and the face.
  for (int i = 0; i < 32; ++i) {
    put(img, i, 0, QColor(120, 60, 0));
    put(img, i, 31, QColor(120, 60, 0));
    put(img, 0, i, QColor(120, 60, 0));
    put(img, 31, i, QColor(120, 60, 0));
  }
  return img;
}

QImage drawIcon(int size) {
  QImage img = canvas(size, size);
  // The disc is centred at 16 with radius 15.5. The lawn darkens towards the rim, with noise of up
  // to ±0.15 added. The 0.8-pixel rim is blended in by its distance, which softens the edge. Below
  // size 32, the fixed 16x16 pixel map is returned instead.
  if (size >= 32) {
    // a rat's face on a round piece of lawn
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
        if (d < 15.5)
          put(img, x, y, mix(QColor(60, 140, 50), QColor(30, 90, 30), d / 15.5 + (noise01(x, y, 5) - 0.5) * 0.3));
        else if (d < 16.3)
          blend(img, x, y, QColor(20, 60, 20), 16.3 - d);
      }
    ratFace(img, 16, 17, 30, false);
    return img;
  }
  const QColor fur(132, 136, 160), light(190, 194, 214), dark(48, 50, 72), ear(236, 140, 150), eye(10, 10, 14),
      nose(250, 120, 140);
  return fromRows({"................", "..kkk......kkk..", ".kpppk....kpppk.", ".kppk.kkkk.kppk.", "..kkkllllllkkk..",
                   "...kllllllllk...", "..kbblllllbbbk..", "..kbeebllbeebk..", "..kbeebbbbeebk..", "...kbbbbbbbbk...",
                   "....kbbbbbbk....", ".....kbbbbk.....", "......kbnk......", ".......kk.......", "................",
                   "................"},
                  {{'k', dark}, {'p', ear}, {'l', light}, {'b', fur}, {'e', eye}, {'n', nose}});
}

QImage drawCursor(const QImage& tool) {
  QImage img = canvas(32, 32);
  // target brackets at the corners of the cell the tool goes to, so the hot spot is plain
  const QColor white(255, 255, 255), black(0, 0, 0);
  // Each bracket is a 5-pixel black L drawn from a corner along dx and dy. A white L is shifted
  // one pixel diagonally inwards, so the bracket shows on both dark and light ground.
  auto bracket = [&](int x, int y, int dx, int dy) {
    for (int i = 0; i < 5; ++i) {
      put(img, x + i * dx, y, black);
      put(img, x, y + i * dy, black);
      put(img, x + i * dx + dx, y + dy, white);
      put(img, x + dx, y + i * dy + dy, white);
    }
  };
  bracket(2, 2, 1, 1);
  bracket(29, 2, -1, 1);
  bracket(2, 29, 1, -1);
  bracket(29, 29, -1, -1);
  // the tool, outlined so it shows on any ground
  QImage withEdge = canvas(22, 22);
  // The tool is placed at (1, 1) in a 22-pixel canvas, leaving a one-pixel margin for its outline.
  over(withEdge, tool, 1, 1);
  QImage edge = canvas(22, 22);
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 22; ++x) {
      // A pixel with alpha under 100 counts as empty. Empty pixels with an opaque neighbour in the
      // 3x3 block become a semi-transparent black edge.
      if (withEdge.pixelColor(x, y).alpha() >= 100) continue;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int i = x + dx, j = y + dy;
          if (i >= 0 && j >= 0 && i < 22 && j < 22 && withEdge.pixelColor(i, j).alpha() >= 100) near = true;
        }
      if (near) edge.setPixelColor(x, y, QColor(0, 0, 0, 200));
    }
  // The edge is drawn first and the tool over it, both at (5, 5) inside the brackets.
  over(img, edge, 5, 5);
  over(img, withEdge, 5, 5);
  return img;
}

}  // namespace scurry::art
