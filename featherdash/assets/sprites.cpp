// Drawing of featherdash's sprites: the chick, the fox, the hawk and its shadow, the nests and
// the cars. Everything is drawn at its native size, lit from the upper left, and ringed with a
// dark outline so it reads on the grey road.
#include "sprites.h"

#include <cmath>

namespace featherdash::art {
namespace {

// ---- the chick -------------------------------------------------------------------------------

const std::uint8_t kLeg = shade(kOrange, 8);
const std::uint8_t kFoot = shade(kOrange, 10);

void feather(Canvas& c, int x, int y, bool leaning) {
  const int d = leaning ? 1 : -1;
  c.set(x, y, shade(kYellow, 13));
  c.set(x + d, y - 1, shade(kYellow, 12));
  c.set(x + 2 * d, y - 1, shade(kYellow, 10));
  c.set(x + 3 * d, y - 2, shade(kYellow, 8));
  c.set(x + d, y, shade(kYellow, 7));
}

void tuft(Canvas& c, int x, int y) {
  c.set(x, y + 1, shade(kYellow, 12));
  c.set(x + 1, y, shade(kYellow, 13));
  c.set(x + 1, y + 1, shade(kYellow, 11));
  c.set(x + 2, y - 1, shade(kYellow, 14));
  c.set(x + 2, y, shade(kYellow, 12));
  c.set(x + 3, y + 1, shade(kYellow, 11));
}

// Facing right; phase 1 is the passing step, body lifted a pixel.
Canvas chickSide(int phase) {
  Canvas c(32, 32);
  const int b = phase == 1 ? -1 : 0;
  if (phase == 0) {
    c.line(13, 26, 11, 29, kLeg);
    c.hline(9, 12, 30, kFoot);
    c.line(18, 26, 20, 29, kLeg);
    c.hline(19, 22, 30, kFoot);
  } else {
    c.vline(14, 26, 29, kLeg);
    c.hline(13, 16, 30, kFoot);
    c.vline(17, 26, 28, kLeg);
    c.hline(17, 19, 28, kFoot);
  }
  c.polygon({{4, 15.0 + b}, {10, 16.0 + b}, {11, 22.0 + b}, {6, 20.0 + b}}, shade(kYellow, 8));
  c.set(5, 16 + b, shade(kYellow, 11));
  c.litEllipse(15.5, 20.5 + b, 9.5, 7.5, kYellow, 6, 14);
  c.litEllipse(20.5, 11.5 + b, 6.5, 6.5, kYellow, 7, 15);
  tuft(c, 18, 4 + b);
  // wing, tucked
  c.litEllipse(13.0, 20.5 + b, 5.5, 3.8, kYellow, 5, 10);
  c.line(9, 22 + b, 15, 23 + b, shade(kYellow, 5));
  // beak
  c.polygon({{26, 10.0 + b}, {30.6, 12.0 + b}, {26, 13.6 + b}}, shade(kOrange, 11));
  c.hline(26, 28, 13 + b, shade(kOrange, 7));
  // eye and cheek
  c.rect(22, 9 + b, 2, 3, kInk);
  c.set(23, 9 + b, kWhite);
  c.set(20, 14 + b, shade(kPink, 10));
  c.set(21, 14 + b, shade(kPink, 11));
  c.outline();
  return c;
}

void frontLegs(Canvas& c, int phase) {
  const int lift[2] = {phase == 0 ? 2 : 0, 0};
  const int xs[2] = {12, 19};
  for (int i = 0; i < 2; ++i) {
    const int x = xs[i], bottom = 30 - lift[i];
    c.vline(x, 26, bottom - 1, kLeg);
    c.hline(x - 2, x + 1, bottom, kFoot);
    c.set(x - 1, bottom - 1, kFoot);
  }
}

// Facing the player (walking down).
Canvas chickFront(int phase) {
  Canvas c(32, 32);
  frontLegs(c, phase);
  c.litEllipse(6.5, 20.0, 3.0, 5.0, kYellow, 5, 11);
  c.litEllipse(25.5, 20.0, 3.0, 5.0, kYellow, 4, 10);
  c.litEllipse(16.0, 20.5, 9.5, 7.5, kYellow, 6, 14);
  c.litEllipse(16.0, 11.0, 7.5, 6.8, kYellow, 7, 15);
  tuft(c, 14, 3);
  c.rect(12, 9, 2, 3, kInk);
  c.set(13, 9, kWhite);
  c.rect(19, 9, 2, 3, kInk);
  c.set(20, 9, kWhite);
  c.hline(15, 17, 13, shade(kOrange, 12));
  c.hline(15, 17, 14, shade(kOrange, 9));
  c.set(16, 15, shade(kOrange, 7));
  c.set(10, 13, shade(kPink, 10));
  c.set(22, 13, shade(kPink, 10));
  // a downy chest
  c.set(14, 21, shade(kYellow, 15));
  c.set(17, 22, shade(kYellow, 15));
  c.set(15, 24, shade(kYellow, 13));
  c.outline();
  return c;
}

// Seen from behind (walking up).
Canvas chickBack(int phase) {
  Canvas c(32, 32);
  frontLegs(c, phase);
  c.litEllipse(16.0, 20.5, 9.5, 7.5, kYellow, 6, 14);
  c.litEllipse(16.0, 11.0, 7.5, 6.8, kYellow, 7, 15);
  tuft(c, 14, 3);
  // wings folded on the back, each with a darker rim, and the tail tuft
  for (int side : {-1, 1}) {
    const double x = 16 + side * 6.5;
    c.fillEllipse(x, 21.0, 3.6, 5.6, shade(kYellow, 5));
    c.litEllipse(x - side * 0.4, 20.4, 2.8, 4.6, kYellow, 7, side < 0 ? 12 : 10);
  }
  c.polygon({{13.5, 25}, {18.5, 25}, {16, 29.5}}, shade(kYellow, 8));
  c.set(16, 26, shade(kYellow, 11));
  // back of the head: a soft nape line where the down parts
  c.hline(13, 19, 16, shade(kYellow, 8));
  c.set(16, 10, shade(kYellow, 10));
  c.set(16, 12, shade(kYellow, 10));
  c.outline();
  return c;
}

// Flattened by a car, seen from above.
Canvas chickFlat() {
  Canvas c(32, 32);
  c.line(3, 22, 0, 25, kLeg);
  c.hline(0, 2, 26, kFoot);
  c.line(28, 22, 31, 25, kLeg);
  c.hline(29, 31, 26, kFoot);
  c.litEllipse(16.0, 21.0, 13.5, 6.0, kYellow, 5, 12);
  c.litEllipse(16.0, 13.5, 8.0, 4.5, kYellow, 6, 13);
  c.line(11, 11, 13, 13, kInk);
  c.line(13, 11, 11, 13, kInk);
  c.line(19, 11, 21, 13, kInk);
  c.line(21, 11, 19, 13, kInk);
  c.hline(14, 18, 16, shade(kOrange, 10));
  c.hline(15, 17, 17, shade(kOrange, 7));
  // tyre print across the body
  for (int x = 5; x <= 27; x += 3) c.set(x, 22, shade(kYellow, 4));
  for (int x = 6; x <= 26; x += 3) c.set(x, 23, shade(kYellow, 4));
  c.outline();
  feather(c, 2, 8, true);
  feather(c, 27, 5, false);
  feather(c, 5, 31, true);
  feather(c, 29, 31, false);
  return c;
}

void star(Canvas& c, int x, int y) {
  c.set(x, y, kWhite);
  c.set(x - 1, y, kGold);
  c.set(x + 1, y, kGold);
  c.set(x, y - 1, kGold);
  c.set(x, y + 1, kGold);
}

// Let go by the fox: ruffled, dizzy, a feather or two short.
Canvas chickDazed() {
  Canvas c = chickFront(0);
  // spiral eyes
  for (int x : {12, 19}) {
    c.rect(x - 1, 8, 4, 4, shade(kYellow, 13));
    c.hline(x - 1, x + 2, 8, kInk);
    c.vline(x + 2, 8, 11, kInk);
    c.hline(x, x + 2, 11, kInk);
    c.set(x, 10, kInk);
  }
  // ruffled down
  c.set(6, 14, shade(kYellow, 12));
  c.set(25, 15, shade(kYellow, 12));
  c.set(7, 24, shade(kYellow, 3));
  c.set(24, 25, shade(kYellow, 3));
  star(c, 5, 3);
  star(c, 26, 2);
  star(c, 28, 8);
  feather(c, 1, 29, true);
  feather(c, 30, 22, false);
  return c;
}

// Panicking under the hawk: wings up (phase 0) or down (phase 1), beak open, eyes wide.
Canvas chickPanic(int phase, int rise) {
  Canvas c(32, 32);
  const int r = -rise;
  if (rise == 0)
    frontLegs(c, 0);
  else {
    c.vline(13, 26 + r, 29 + r, kLeg);
    c.vline(19, 26 + r, 29 + r, kLeg);
    c.hline(12, 14, 30 + r, kFoot);
    c.hline(18, 20, 30 + r, kFoot);
  }
  if (phase == 0) {
    c.polygon({{8, 18.0 + r}, {1, 8.0 + r}, {3, 7.0 + r}, {10, 15.0 + r}}, shade(kYellow, 10));
    c.polygon({{24, 18.0 + r}, {31, 8.0 + r}, {29, 7.0 + r}, {22, 15.0 + r}}, shade(kYellow, 8));
  } else {
    c.polygon({{8, 18.0 + r}, {0, 22.0 + r}, {1, 25.0 + r}, {9, 22.0 + r}}, shade(kYellow, 10));
    c.polygon({{24, 18.0 + r}, {32, 22.0 + r}, {31, 25.0 + r}, {23, 22.0 + r}}, shade(kYellow, 8));
  }
  c.litEllipse(16.0, 20.5 + r, 9.5, 7.5, kYellow, 6, 14);
  c.litEllipse(16.0, 11.0 + r, 7.5, 6.8, kYellow, 7, 15);
  tuft(c, 14, 3 + r);
  for (int x : {11, 18}) {
    c.rect(x, 8 + r, 3, 3, kWhite);
    c.set(x + 1, 9 + r, kInk);
    c.set(x + 1, 10 + r, kInk);
  }
  c.hline(15, 17, 13 + r, shade(kOrange, 12));
  c.rect(15, 14 + r, 3, 2, shade(kRed, 3));
  c.hline(15, 17, 16 + r, shade(kOrange, 9));
  c.outline();
  return c;
}

// A cartoon puff of down, `size` from 0 (a wisp) to 1 (hides the chick).
void puff(Canvas& c, double size, int cy) {
  struct Ball {
    double x, y, r;
  };
  const Ball balls[] = {{16, 0, 7},   {8.5, -2, 5}, {23.5, -2, 5}, {11, 5, 5.5},
                        {21, 5, 5.5}, {16, -7, 5},  {6, 5, 3.5},   {26, 5, 3.5}};
  Canvas cloud(32, 32);
  for (const Ball& b : balls) {
    const double r = b.r * size * 1.25;
    if (r < 1.2) continue;
    cloud.litEllipse(16 + (b.x - 16) * (0.6 + 0.4 * size), cy + b.y * (0.6 + 0.4 * size), r, r * 0.9, kStone, 10, 15);
  }
  cloud.outline();
  c.blit(cloud, 0, 0);
}

// Carried off: the chick struggles in the talons (the hawk is drawn over its head), vanishes in
// a puff of down, and the feathers drift to the ground.
Canvas chickLifted(int step) {
  if (step < 5) {
    Canvas c = chickPanic(step % 2, 1 + step);
    if (step >= 2) {
      // eyes squeezed shut
      for (int x : {11, 18}) {
        c.rect(x, 8 - 1 - step, 3, 3, shade(kYellow, 13));
        c.line(x, 8 - 1 - step, x + 2, 9 - 1 - step, kInk);
        c.line(x, 10 - 1 - step, x + 2, 9 - 1 - step, kInk);
      }
    }
    for (int i = 0; i < step; ++i) feather(c, 4 + 7 * i, 30 - (i % 2) * 3, i % 2 == 0);
    if (step == 4) puff(c, 0.55, 19);
    return c;
  }
  Canvas c(32, 32);
  const double size[3] = {1.0, 0.7, 0.35};
  puff(c, size[step - 5], 17 + (step - 5) * 2);
  // feathers burst outwards and drift down
  const double spread = 6.0 + 4.0 * (step - 5);
  for (int i = 0; i < 6; ++i) {
    const double a = i * 1.047 + 0.4;
    const int fx = 16 + static_cast<int>(std::lround(std::cos(a) * spread * 1.6));
    const int fy = 18 + static_cast<int>(std::lround(std::sin(a) * spread)) + 2 * (step - 5);
    feather(c, std::clamp(fx, 3, 28), std::clamp(fy, 3, 31), i % 2 == 0);
  }
  return c;
}

Canvas feathersLeft() {
  Canvas c(32, 32);
  feather(c, 7, 27, true);
  feather(c, 23, 29, false);
  feather(c, 14, 30, true);
  feather(c, 19, 24, true);
  c.set(11, 25, shade(kYellow, 12));
  c.set(26, 25, shade(kYellow, 11));
  return c;
}

// ---- the fox ---------------------------------------------------------------------------------

void foxBody(Canvas& c, int phase) {
  const std::uint8_t sock = kInk;
  // tail swings behind the body
  if (phase == 0) {
    c.litEllipse(25.0, 21.0, 4.0, 6.5, kOrange, 5, 12);
    c.fillEllipse(26.0, 26.0, 2.2, 2.0, shade(kStone, 14));
  } else {
    c.litEllipse(26.0, 18.0, 4.5, 5.5, kOrange, 5, 12);
    c.fillEllipse(28.0, 14.0, 2.2, 2.0, shade(kStone, 14));
  }
  // legs: the front pair steps in turn
  const int lift = phase == 0 ? 1 : 0;
  c.rect(11, 24, 3, 6 - lift, shade(kOrange, 6));
  c.rect(11, 28 - lift, 3, 2, sock);
  c.rect(18, 24, 3, 6 - (1 - lift), shade(kOrange, 5));
  c.rect(18, 28 - (1 - lift), 3, 2, sock);
  c.litEllipse(16.0, 21.0, 7.5, 6.0, kOrange, 5, 13);
  c.fillEllipse(16.0, 22.0, 3.2, 4.2, shade(kStone, 14));
  c.fillEllipse(16.0, 23.0, 2.0, 2.6, shade(kStone, 12));
}

void foxHead(Canvas& c, int dx, bool mouthFull) {
  const double x = 16.0 + dx;
  // ears
  c.polygon({{x - 9, 0.5}, {x - 3, 5}, {x - 8, 9}}, shade(kOrange, 9));
  c.polygon({{x + 9, 0.5}, {x + 3, 5}, {x + 8, 9}}, shade(kOrange, 7));
  c.polygon({{x - 8, 2.5}, {x - 5, 5}, {x - 7.5, 7}}, shade(kBrown, 2));
  c.polygon({{x + 8, 2.5}, {x + 5, 5}, {x + 7.5, 7}}, shade(kBrown, 2));
  c.litEllipse(x, 10.5, 8.5, 6.5, kOrange, 6, 14);
  // white cheeks and muzzle
  c.fillEllipse(x - 4.0, 14.5, 3.2, 2.2, shade(kStone, 14));
  c.fillEllipse(x + 4.0, 14.5, 3.2, 2.2, shade(kStone, 13));
  c.fillEllipse(x, 14.5, 2.8, 2.4, shade(kStone, 15));
  const int ix = static_cast<int>(x);
  c.rect(ix - 1, 13, 2, 2, kInk);  // nose
  c.set(ix - 1, 13, shade(kGrey, 8));
  // eyes: dark and bright, with a sly brow
  c.rect(ix - 6, 8, 2, 3, kInk);
  c.set(ix - 5, 8, kWhite);
  c.rect(ix + 3, 8, 2, 3, kInk);
  c.set(ix + 4, 8, kWhite);
  c.hline(ix - 7, ix - 5, 7, shade(kOrange, 4));
  c.hline(ix + 3, ix + 5, 7, shade(kOrange, 4));
  if (!mouthFull) c.hline(ix - 2, ix + 1, 16, shade(kBrown, 3));
}

// ---- nests -----------------------------------------------------------------------------------

// The nest sits in the upper part of its cell, clear of the kerb along the bottom of the goal row.
void nestBack(Canvas& c) {
  Noise n(91);
  c.ellipse(16.0, 21.0, 14.5, 6.5, [&](int x, int y, double nx, double ny) {
    const int base = ny < 0 ? 5 : 7;
    c.set(x, y, shade(kBrown, base + n.below(4) - static_cast<int>(nx * 1.5)));
  });
  c.fillEllipse(16.0, 19.5, 10.0, 3.8, shade(kBrown, 2));
}

void nestFront(Canvas& c) {
  Noise n(17);
  c.ellipse(16.0, 22.0, 14.5, 5.5, [&](int x, int y, double nx, double ny) {
    if (y < 21) return;
    const int base = ny > 0.3 ? 6 : 9;
    c.set(x, y, shade(kBrown, base + n.below(4) - static_cast<int>(nx * 1.5)));
  });
  // twigs poking out
  c.line(2, 19, 5, 21, shade(kBrown, 10));
  c.line(28, 18, 26, 21, shade(kBrown, 9));
  c.line(9, 26, 12, 24, shade(kBrown, 11));
  c.line(21, 27, 24, 24, shade(kBrown, 8));
  for (int x = 4; x < 29; x += 4) c.set(x + (x % 3), 23 + (x % 2), shade(kBrown, 12));
}

void egg(Canvas& c) {
  c.litEllipse(16.0, 12.0, 6.2, 8.0, kYellow, 8, 15);
  c.set(13, 7, kWhite);
  c.set(13, 8, kWhite);
  c.set(14, 7, kWhite);
}

// The egg and the nest's rim, inside their outline: where the hatched chick may show, so that
// even its outline lies under the open slot's picture.
Canvas eggMask() {
  Canvas c(32, 32);
  egg(c);
  nestFront(c);
  return c;
}

}  // namespace

Canvas playerFrame(int frame) {
  switch (frame) {
    case 0: return chickBack(0);
    case 1: return chickBack(1);
    case 2: return chickFront(0);
    case 3: return chickFront(1);
    case 4: return chickSide(0);
    case 5: return chickSide(1);
    case 6: return chickSide(0).mirrored();
    case 7: return chickSide(1).mirrored();
    case 8: return chickFlat();
    case 9: return chickDazed();
    case 10: return chickPanic(0, 0);
    case 11: return chickPanic(1, 0);
    default: break;
  }
  if (frame >= 12 && frame <= 19) return chickLifted(frame - 12);
  return feathersLeft();
}

Canvas chaserFrame(int frame) {
  Canvas c(32, 32);
  if (frame < 2) {
    foxBody(c, frame);
    foxHead(c, 0, false);
    c.outline();
    return c;
  }
  // shaking the catch: the head swings left, centre, right, centre
  const int dx[4] = {-2, 0, 2, 0};
  const int k = frame - 2;
  foxBody(c, k % 2);
  foxHead(c, dx[k], true);
  const double x = 16.0 + dx[k];
  // the chick hangs from the jaws, wings flailing
  const int flap = k % 2 == 0 ? -2 : 1;
  c.polygon({{x - 5, 17}, {x - 10, 15.0 + flap}, {x - 9, 19.0 + flap}}, shade(kYellow, 10));
  c.polygon({{x + 5, 17}, {x + 10, 15.0 - flap}, {x + 9, 19.0 - flap}}, shade(kYellow, 9));
  c.litEllipse(x, 18.5, 5.0, 4.0, kYellow, 6, 14);
  const int cx = static_cast<int>(x);
  c.set(cx + 2, 17, kInk);
  c.set(cx + 5, 18, shade(kOrange, 11));  // beak
  c.set(cx + 6, 18, shade(kOrange, 8));
  c.set(cx - 2, 23, kLeg);  // dangling feet
  c.set(cx - 2, 24, kFoot);
  c.set(cx + 1, 23, kLeg);
  c.set(cx + 1, 24, kFoot);
  c.hline(static_cast<int>(x) - 3, static_cast<int>(x) + 2, 15, shade(kStone, 15));  // teeth
  c.outline();
  const int fx[4][2] = {{3, 6}, {27, 4}, {5, 13}, {26, 10}};
  feather(c, fx[k][0], fx[k][1], k % 2 == 0);
  feather(c, fx[(k + 2) % 4][0] + 1, fx[(k + 2) % 4][1] + 14, k % 2 != 0);
  return c;
}

// ---- the hawk --------------------------------------------------------------------------------

Canvas hunterPicture() {
  Canvas c(48, 32);
  // talons hang below the tail, ready to grab
  const std::uint8_t claw = shade(kYellow, 9);
  c.vline(20, 24, 29, claw);
  c.vline(27, 24, 29, claw);
  c.hline(18, 22, 30, claw);
  c.hline(25, 29, 30, claw);
  c.set(18, 31, kInk);
  c.set(22, 31, kInk);
  c.set(25, 31, kInk);
  c.set(29, 31, kInk);
  // tail fan
  c.polygon({{20, 20}, {27, 20}, {30.5, 28}, {16.5, 28}}, shade(kBrown, 7));
  for (int y = 22; y <= 27; y += 3) c.hline(18, 29, y, shade(kBrown, 4));
  c.hline(17, 30, 27, shade(kBrown, 11));
  // wings: the left one, then its mirror image
  Canvas wing(48, 32);
  wing.polygon({{24, 9},
                {13, 7},
                {3, 7},
                {0, 10},
                {1, 12},
                {3, 12},
                {2, 14},
                {5, 14},
                {5, 16},
                {8, 16},
                {9, 18},
                {13, 17.5},
                {18, 18},
                {24, 17}},
               shade(kBrown, 7));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 24; ++x) {
      if (wing.get(x, y) == kClear) continue;
      int level = 7;
      if (y <= 9)
        level = 11;  // the lit leading edge
      else if (y <= 11)
        level = 9;
      if (x < 9 && y > 10) level = 4;              // dark primaries
      if ((x + y) % 5 == 0 && y > 11) level -= 2;  // feather bars
      wing.set(x, y, shade(kBrown, level));
    }
  c.blit(wing, 0, 0);
  c.blit(wing.mirrored(), 0, 0);
  // body and head
  c.litEllipse(23.5, 14.0, 4.5, 8.0, kBrown, 6, 12);
  c.fillEllipse(23.5, 15.5, 2.0, 4.0, shade(kBrown, 12));
  c.litEllipse(23.5, 6.0, 3.5, 3.5, kBrown, 8, 14);
  c.rect(23, 1, 2, 2, shade(kYellow, 11));
  c.set(23, 1, shade(kYellow, 13));
  c.set(21, 5, kInk);
  c.set(26, 5, kInk);
  c.outline();
  return c;
}

Canvas hunterShadow() {
  Canvas mask(48, 12);
  mask.fillEllipse(24.0, 5.0, 23.5, 3.0, 1);
  mask.fillEllipse(24.0, 6.0, 5.0, 5.5, 1);
  mask.fillEllipse(24.0, 10.0, 4.0, 2.0, 1);
  Canvas c(48, 12);
  // every other pixel, so the ground shows through
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 48; ++x)
      if (mask.get(x, y) != kClear && (x + y) % 2 == 0) c.set(x, y, kShadow);
  return c;
}

Canvas goalSlot() {
  Canvas c(32, 32);
  nestBack(c);
  egg(c);
  nestFront(c);
  c.outline();
  // a glint to say "come here"
  c.set(24, 3, kWhite);
  c.set(23, 3, kGold);
  c.set(25, 3, kGold);
  c.set(24, 2, kGold);
  c.set(24, 4, kGold);
  return c;
}

Canvas homeNest() {
  Canvas c(32, 32);
  nestBack(c);
  // the chick peeks over the rim, inside the egg's outline so the open slot hides it
  Canvas chick(32, 32);
  chick.litEllipse(16.0, 12.5, 6.5, 6.5, kYellow, 7, 15);
  chick.litEllipse(16.0, 19.0, 7.0, 3.5, kYellow, 6, 12);
  chick.rect(13, 10, 1, 2, kInk);
  chick.rect(18, 10, 1, 2, kInk);
  chick.hline(15, 16, 13, shade(kOrange, 11));
  chick.set(16, 14, shade(kOrange, 8));
  chick.set(14, 5, shade(kYellow, 13));
  chick.set(15, 4, shade(kYellow, 14));
  chick.outline();
  const Canvas mask = eggMask();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (chick.get(x, y) != kClear && mask.get(x, y) != kClear) c.set(x, y, chick.get(x, y));
  nestFront(c);
  c.outline();
  return c;
}

// ---- cars ------------------------------------------------------------------------------------
namespace {

struct Paint {
  Ramp body;
  Ramp trim;  // stripes, cargo boxes
};

// A car body as a rounded slab, lighter along its top edge and darker along the bottom, in the
// rectangle x0..x1, y0..y1; rFront rounds the left end, rRear the right.
void body(Canvas& c, int x0, int x1, int y0, int y1, int rFront, int rRear, Ramp ramp, int lift = 0) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      auto cut = [&](int r, int cx, int cy) {
        if (r <= 0) return false;
        const double dx = x + 0.5 - (cx + 0.5), dy = y + 0.5 - (cy + 0.5);
        return dx * dx + dy * dy > r * r + 0.5;
      };
      if (x < x0 + rFront && y < y0 + rFront && cut(rFront, x0 + rFront, y0 + rFront)) continue;
      if (x < x0 + rFront && y > y1 - rFront && cut(rFront, x0 + rFront, y1 - rFront)) continue;
      if (x > x1 - rRear && y < y0 + rRear && cut(rRear, x1 - rRear, y0 + rRear)) continue;
      if (x > x1 - rRear && y > y1 - rRear && cut(rRear, x1 - rRear, y1 - rRear)) continue;
      const double t = (y - y0) / static_cast<double>(std::max(1, y1 - y0));
      int level = 12 - static_cast<int>(std::lround(t * 6)) + lift;
      if (y == y0 || y == y0 + 1) level += 1;
      if (x == x0 || x == x1) level -= 2;
      c.set(x, y, shade(ramp, level));
    }
}

// Tinted window glass between x0 and x1, lighter towards the sky-facing top edge, with a short
// bright reflection; taperLeft and taperRight pull the left and right ends in by that many rows.
void glass(Canvas& c, int x0, int x1, int y0, int y1, int taperLeft, int taperRight) {
  for (int x = x0; x <= x1; ++x) {
    const double u = (x1 == x0) ? 0 : (x - x0) / static_cast<double>(x1 - x0);
    const int inset = static_cast<int>(std::lround(taperLeft * (1 - u) + taperRight * u));
    for (int y = y0 + inset; y <= y1 - inset; ++y) {
      int level = 6 - (y - y0) * 4 / std::max(1, y1 - y0);
      const int along = y - (y0 + inset);
      if (x - x0 == 1 + along / 4 && along > 1 && along < 9) level = 13;
      c.set(x, y, shade(kTeal, level));
    }
  }
}

void tyre(Canvas& c, int x, int y, int w) {
  c.rect(x, y, w, 3, kInk);
  c.hline(x + 1, x + w - 2, y + 1, shade(kGrey, 4));
}

void lamps(Canvas& c, int front, int rear, int yTop, int yBottom) {
  c.rect(front, yTop + 1, 2, 2, kLamp);
  c.rect(front, yBottom - 2, 2, 2, kLamp);
  c.rect(rear - 1, yTop + 1, 2, 2, kTailLamp);
  c.rect(rear - 1, yBottom - 2, 2, 2, kTailLamp);
}

Canvas racer(Paint p) {
  Canvas c(32, 32);
  tyre(c, 4, 6, 6);
  tyre(c, 4, 23, 6);
  tyre(c, 21, 5, 7);
  tyre(c, 21, 24, 7);
  // front and rear wings
  c.rect(1, 8, 3, 16, shade(p.body, 5));
  c.rect(28, 7, 3, 18, shade(kGrey, 3));
  c.rect(28, 8, 3, 16, shade(p.body, 4));
  body(c, 5, 28, 10, 21, 4, 2, p.body);
  c.polygon({{0, 13.5}, {6, 12}, {6, 20}, {0, 18.5}}, shade(p.body, 10));
  // racing stripe and cockpit
  c.rect(0, 15, 17, 2, shade(kStone, 15));
  c.rect(13, 12, 7, 8, kInk);
  c.litEllipse(16.5, 16.0, 2.6, 2.6, p.trim, 6, 14);
  c.set(1, 14, kLamp);
  c.set(1, 17, kLamp);
  c.rect(20, 11, 4, 10, shade(p.body, 6));  // engine cover
  c.vline(22, 12, 19, shade(p.body, 4));
  c.outline();
  return c;
}

Canvas saloon(Paint p) {
  Canvas c(48, 32);
  tyre(c, 7, 5, 7);
  tyre(c, 7, 24, 7);
  tyre(c, 34, 5, 7);
  tyre(c, 34, 24, 7);
  body(c, 2, 45, 7, 24, 5, 4, p.body);
  // bonnet creases
  c.hline(4, 10, 11, shade(p.body, 13));
  c.hline(4, 10, 20, shade(p.body, 8));
  // the cabin: pillars round the glass, then windscreen, roof and rear window
  body(c, 12, 37, 8, 23, 2, 2, p.body, -6);
  glass(c, 12, 17, 9, 22, 2, 0);
  body(c, 19, 32, 10, 21, 1, 1, p.body, 1);
  glass(c, 34, 36, 10, 21, 0, 1);
  lamps(c, 2, 45, 7, 24);
  c.rect(15, 5, 2, 2, shade(p.body, 6));  // mirrors
  c.rect(15, 25, 2, 2, shade(p.body, 4));
  c.outline();
  return c;
}

Canvas van(Paint p) {
  Canvas c(64, 32);
  tyre(c, 8, 4, 8);
  tyre(c, 8, 25, 8);
  tyre(c, 46, 4, 8);
  tyre(c, 46, 25, 8);
  body(c, 2, 61, 6, 25, 5, 2, p.body);
  c.hline(4, 8, 15, shade(p.body, 11));
  glass(c, 9, 13, 7, 24, 2, 0);
  body(c, 14, 20, 7, 24, 0, 0, p.body, 1);  // cab roof
  c.hline(15, 19, 8, shade(p.body, 15));
  body(c, 21, 61, 5, 26, 0, 2, p.trim, 1);                                // the load box, a little wider than the cab
  for (int x = 26; x <= 56; x += 6) c.vline(x, 7, 24, shade(p.trim, 9));  // roof ribs
  c.rect(32, 11, 12, 10, shade(p.body, 10));                              // the firm's badge on the roof
  c.rect(34, 13, 8, 6, shade(p.body, 6));
  lamps(c, 2, 61, 6, 25);
  c.rect(11, 4, 2, 2, shade(p.body, 6));
  c.rect(11, 26, 2, 2, shade(p.body, 4));
  c.outline();
  return c;
}

Canvas lorry(Paint p) {
  Canvas c(96, 32);
  for (int x : {6, 58, 68, 80}) {
    tyre(c, x, 3, 8);
    tyre(c, x, 26, 8);
  }
  body(c, 2, 22, 6, 25, 4, 1, p.body);
  glass(c, 8, 12, 7, 24, 2, 0);
  c.rect(14, 8, 7, 16, shade(p.body, 13));  // cab roof with a sun visor
  c.hline(14, 20, 8, shade(p.body, 15));
  c.rect(23, 12, 3, 8, kInk);  // coupling
  body(c, 26, 93, 5, 26, 1, 1, p.trim);
  for (int x = 32; x <= 88; x += 8) c.vline(x, 6, 25, shade(p.trim, 8));
  c.rect(27, 14, 66, 3, shade(p.body, 9));  // a stripe in the cab's colour
  c.rect(2, 8, 2, 2, kLamp);
  c.rect(2, 22, 2, 2, kLamp);
  c.rect(92, 6, 2, 2, kTailLamp);
  c.rect(92, 24, 2, 2, kTailLamp);
  c.outline();
  return c;
}

Canvas bus(Paint p) {
  Canvas c(128, 32);
  for (int x : {12, 96, 106}) {
    tyre(c, x, 3, 9);
    tyre(c, x, 26, 9);
  }
  body(c, 2, 125, 5, 26, 4, 3, p.body);
  glass(c, 4, 8, 7, 24, 2, 0);
  // side windows along both edges, with pillars
  for (int x = 12; x <= 118; ++x) {
    const bool pillar = (x - 12) % 12 == 0;
    c.set(x, 6, pillar ? shade(p.body, 5) : shade(kTeal, 9));
    c.set(x, 25, pillar ? shade(p.body, 4) : shade(kTeal, 5));
  }
  // roof: air-conditioning units and a hatch
  for (int x : {34, 78}) {
    c.rect(x, 10, 18, 12, shade(kStone, 12));
    c.rect(x + 1, 11, 16, 10, shade(kStone, 10));
    for (int y = 12; y <= 19; y += 2) c.hline(x + 2, x + 15, y, shade(kStone, 7));
  }
  c.rect(60, 12, 8, 8, shade(p.body, 7));
  c.rect(61, 13, 6, 6, shade(kTeal, 6));
  c.rect(2, 7, 2, 2, kLamp);
  c.rect(2, 23, 2, 2, kLamp);
  c.rect(124, 7, 2, 2, kTailLamp);
  c.rect(124, 23, 2, 2, kTailLamp);
  c.outline();
  return c;
}

Canvas tanker(Paint p) {
  Canvas c(128, 32);
  for (int x : {6, 92, 104}) {
    tyre(c, x, 3, 9);
    tyre(c, x, 26, 9);
  }
  body(c, 2, 24, 6, 25, 4, 1, p.body);
  glass(c, 8, 12, 7, 24, 2, 0);
  c.rect(15, 8, 8, 16, shade(p.body, 13));
  c.rect(25, 12, 4, 8, kInk);
  // the tank: a polished cylinder lying along the road
  for (int y = 5; y <= 26; ++y) {
    const double v = (y - 15.5) / 11.0;
    const int level = static_cast<int>(std::lround(13 - 9 * std::abs(v + 0.35)));
    for (int x = 30; x <= 124; ++x) {
      const double ex = x < 34 ? (34 - x) / 4.0 : x > 120 ? (x - 120) / 4.0 : 0;
      if (ex * ex + v * v > 1.0) continue;
      c.set(x, y, shade(kGrey, level));
    }
  }
  for (int x = 44; x <= 112; x += 17) c.vline(x, 6, 25, shade(kGrey, 5));
  c.rect(30, 14, 94, 3, shade(p.trim, 9));  // hazard band
  c.rect(60, 13, 8, 5, shade(kGrey, 3));    // hatch
  c.rect(2, 8, 2, 2, kLamp);
  c.rect(2, 22, 2, 2, kLamp);
  c.outline();
  return c;
}

}  // namespace

Canvas carPicture(int width, int index) {
  switch (width) {
    case 32: {
      const Paint paints[8] = {{kRed, kYellow},    {kBlue, kStone},  {kYellow, kRed}, {kLime, kBlue},
                               {kPurple, kYellow}, {kOrange, kBlue}, {kPink, kStone}, {kTeal, kRed}};
      return racer(paints[index % 8]);
    }
    case 48: {
      const Paint paints[6] = {{kRed, kRed},       {kBlue, kBlue},     {kLime, kLime},
                               {kYellow, kYellow}, {kPurple, kPurple}, {kStone, kStone}};
      return saloon(paints[index % 6]);
    }
    case 64: {
      const Paint paints[4] = {{kStone, kStone}, {kOrange, kStone}, {kBlue, kStone}, {kTeal, kTeal}};
      return van(paints[index % 4]);
    }
    case 96: {
      const Paint paints[3] = {{kRed, kStone}, {kBlue, kBrown}, {kLime, kStone}};
      return lorry(paints[index % 3]);
    }
    default: return index % 2 == 0 ? bus({kRed, kStone}) : tanker({kOrange, kOrange});
  }
}

}  // namespace featherdash::art
