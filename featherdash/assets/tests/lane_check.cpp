// The lane file reader and the traffic player used by the art tests.
#include "lane_check.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace featherdash::check {
namespace {

// Car y of each lane, indexed like the layout's lanes; the player rows in blockedGrid are compared
// against these values.
constexpr int kLaneY[10] = {64, 96, 128, 160, 192, 288, 320, 352, 384, 416};
constexpr int kColumns = 77;  // player x = 0, 8, ... 608
constexpr int kRows = 53;     // player y = 32, 40, ... 448

// Half the size less an eighth, so 32 gives 16 - 4 = 12 and a 64-wide car gives 32 - 8 = 24.
int reducedHalf(int size) { return (size >> 1) - (size >> 3); }

// The game's collision rule for the 32 x 32 player against a car of width w, both 32 high.
bool hits(int px, int py, int cx, int cy, int w) {
  // Each box is measured from its left or top edge plus its reduced half, and two boxes touch when
  // those points are closer than the two halves added together. Example: player at x 0 and a
  // 32-wide car at x 20 give |32 - 12| = 20 < 24, a hit.
  const int rp = reducedHalf(32), rc = reducedHalf(w), rh = reducedHalf(32);
  return std::abs((cx + rc) - (px + rp)) < rp + rc && std::abs((cy + rh) - (py + rh)) < rh + rh;
}

// blocked[t][row][column] for the player's grid of positions.
std::vector<std::vector<std::uint8_t>> blockedGrid(const LayoutRecord& layout, int level, int frames) {
  // Car positions at every frame, computed once and shared by all rows and columns below.
  const auto tracks = carTracks(layout, level, frames);
  std::vector<std::vector<std::uint8_t>> blocked(static_cast<std::size_t>(frames),
                                                 std::vector<std::uint8_t>(kRows * kColumns, 0));
  for (int t = 0; t < frames; ++t)
    for (int k = 0; k < 10; ++k) {
      const LaneRecord& lane = layout[static_cast<std::size_t>(k)];
      for (int x : tracks[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)])
        for (int j = 0; j < kRows; ++j) {
          const int py = 32 + 8 * j;
          // The vertical test in hits passes only when |cy - py| < 24, so rows that far from the
          // lane cannot be blocked by it.
          if (std::abs(py - kLaneY[k]) >= 24) continue;
          for (int i = 0; i < kColumns; ++i)
            if (hits(8 * i, py, x, kLaneY[k], lane.width)) blocked[static_cast<std::size_t>(t)][j * kColumns + i] = 1;
        }
    }
  return blocked;
}

}  // namespace

bool parseNumber(std::string_view token, int& value) {
  // The 15-character cap and the 0x80000000 check below keep v well inside long long throughout
  // the loop.
  if (token.empty() || token.size() > 15) return false;
  std::size_t i = 0;
  bool negative = false;
  if (token[0] == '+' || token[0] == '-') {
    negative = token[0] == '-';
    i = 1;
  }
  int base = 10;
  // "0" alone stays decimal; a leading 0 followed by more characters means octal, so "08" fails on
  // its digit.
  if (token.size() > i + 1 && token[i] == '0' && (token[i + 1] == 'x' || token[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (token.size() > i + 1 && token[i] == '0') {
    base = 8;
    i += 1;
  }
  // A token that is only a sign or a base prefix, such as "-" or "0x", has no digits.
  if (i >= token.size()) return false;
  long long v = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0 || d >= base) return false;
    v = v * base + d;
    if (v > 0x80000000LL) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  value = static_cast<int>(v);
  return true;
}

bool readLaneFile(std::string_view text, std::array<LayoutRecord, 3>& out, std::string& error) {
  std::istringstream in{std::string(text)};
  std::vector<int> numbers;
  std::string token;
  while (in >> token) {
    int v = 0;
    if (!parseNumber(token, v)) {
      error = "token " + std::to_string(numbers.size() + 1) + " \"" + token + "\" is not a number";
      return false;
    }
    numbers.push_back(v);
  }
  // 3 layouts x 10 lanes x (3 + 12 x 3) = 1170. Nothing is written to out unless the count
  // matches.
  if (numbers.size() != 1170) {
    error = "the file holds " + std::to_string(numbers.size()) + " numbers, not 1170";
    return false;
  }
  std::size_t n = 0;
  for (LayoutRecord& layout : out)
    for (LaneRecord& lane : layout) {
      // Each lane's numbers run count, speed, width, then twelve triples of x, column and row.
      lane.count = numbers[n++];
      lane.speed = numbers[n++];
      lane.width = numbers[n++];
      for (int i = 0; i < 12; ++i) {
        lane.x[static_cast<std::size_t>(i)] = numbers[n++];
        lane.column[static_cast<std::size_t>(i)] = numbers[n++];
        lane.row[static_cast<std::size_t>(i)] = numbers[n++];
      }
    }
  return true;
}

std::vector<std::array<std::vector<int>, 10>> carTracks(const LayoutRecord& layout, int level, int frames) {
  std::vector<std::array<std::vector<int>, 10>> tracks(static_cast<std::size_t>(frames));
  for (int k = 0; k < 10; ++k) {
    const LaneRecord& lane = layout[static_cast<std::size_t>(k)];
    // Integer division: levels 0-2 add nothing, levels 3-5 add 1, and so on.
    const int speed = lane.speed + level / 3;
    // Lanes 0-4 drive left and lanes 5-9 drive right.
    const int dx = k < 5 ? -speed : speed;
    std::vector<int> xs(lane.x.begin(), lane.x.begin() + std::clamp(lane.count, 0, 12));
    for (int t = 0; t < frames; ++t) {
      // Positions are stored before the move, so frame 0 holds the starting x values.
      tracks[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)] = xs;
      for (int& x : xs) {
        x += dx;
        // Example: a 32-wide car moving left at speed 2 from x -31 reaches -33 and jumps to 639.
        if (x > 639) x = -lane.width;
        else if (x < -lane.width) x = 639;
      }
    }
  }
  return tracks;
}

CrossingReport crossing(const LayoutRecord& layout, int level, int starts, int horizon) {
  const int frames = starts + horizon;
  const auto blocked = blockedGrid(layout, level, frames);
  // Half of INT_MAX, so adding 1 to an unreachable entry cannot overflow.
  constexpr int kNever = INT_MAX / 2;
  // Working back from the last frame: the fewest frames from (t, position) to the goal row. A
  // frame checks the player against the cars where both stand, then the player takes one step
  // (or none) and the cars move.
  std::vector<int> next(kRows * kColumns, kNever), now(kRows * kColumns);
  std::vector<int> fromStart(static_cast<std::size_t>(starts), kNever);
  for (int t = frames - 1; t >= 0; --t) {
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kColumns; ++i) {
        int best = kNever;
        if (!blocked[static_cast<std::size_t>(t)][j * kColumns + i]) {
          // Rows 0 and 1 (y 32 and 40) count as the goal at zero frames, if they are free of cars.
          if (32 + 8 * j <= 40) {
            best = 0;
          } else {
            // Stay, right, left, up and down, one 8-pixel step each; the clamp turns a step off
            // the grid into staying put.
            const int moves[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};
            for (auto& m : moves) {
              const int ni = std::clamp(i + m[0], 0, kColumns - 1), nj = std::clamp(j + m[1], 0, kRows - 1);
              best = std::min(best, next[nj * kColumns + ni] + 1);
            }
          }
        }
        now[j * kColumns + i] = best;
      }
    // Row 52, column 38 is the start spot at (304, 448).
    if (t < starts) fromStart[static_cast<std::size_t>(t)] = now[(kRows - 1) * kColumns + 38];
    // After the swap, next holds frame t for the pass over frame t - 1.
    std::swap(now, next);
  }
  CrossingReport r;
  r.starts = starts;
  r.fastest = kNever;
  double sum = 0;
  for (int d : fromStart) {
    // Unreachable starts hold kNever, which is larger than horizon, so they are skipped here.
    if (d > horizon) continue;
    ++r.crossed;
    r.fastest = std::min(r.fastest, d);
    r.slowest = std::max(r.slowest, d);
    sum += d;
  }
  // With no crossings, fastest is reset from kNever to 0; slowest and mean are also 0.
  if (r.crossed == 0) r.fastest = 0;
  r.mean = r.crossed ? sum / r.crossed : 0;
  return r;
}

int narrowestGap(const LayoutRecord& layout, int lane, int level, int frames) {
  const auto tracks = carTracks(layout, level, frames);
  const LaneRecord& record = layout[static_cast<std::size_t>(lane)];
  const int py = kLaneY[lane];
  int narrowest = INT_MAX;
  for (int i = 0; i < kColumns; ++i) {
    int lastBlocked = -1;
    for (int t = 0; t < frames; ++t) {
      bool b = false;
      for (int x : tracks[static_cast<std::size_t>(t)][static_cast<std::size_t>(lane)])
        b = b || hits(8 * i, py, x, py, record.width);
      if (!b) continue;
      // Only free runs with a blocked frame on both sides count: blocked at frames 3 and 9 gives a
      // gap of 5. If no column has such a run, INT_MAX is returned.
      if (lastBlocked >= 0 && t - lastBlocked > 1) narrowest = std::min(narrowest, t - lastBlocked - 1);
      lastBlocked = t;
    }
  }
  return narrowest;
}

}  // namespace featherdash::check
