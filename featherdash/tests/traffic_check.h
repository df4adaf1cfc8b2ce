// The game's own traffic against a player who may step in any direction each frame, to show every
// layout can be crossed: the cars are built from the lane file, moved and tested for hits by the
// game's core, frame by frame as the game does.
#pragma once

#include "core/lanes.h"

namespace featherdash::test {

struct CrossingReport {
  int starts = 0;   // level start times tried (frame offsets of the player's start)
  int crossed = 0;  // of which the goal row was reached
  int fastest = 0;  // frames from the start row to the goal row, best start time
  int slowest = 0;  // ... worst start time
  double mean = 0;
};

// For each start frame 0..starts-1, the fewest frames a player standing at the start needs to reach
// the goal row without touching a car, looking at most `horizon` frames ahead. `level` is 0-based.
CrossingReport crossing(const LayoutTable& table, const PictureFile& sheet, int level, int starts, int horizon);

// The shortest time, in frames, a player standing in lane `lane` sees that spot free of cars
// between two cars, over every column the player can stand in and the first `frames` frames.
int narrowestGap(const LayoutTable& table, const PictureFile& sheet, int lane, int level, int frames);

}  // namespace featherdash::test
