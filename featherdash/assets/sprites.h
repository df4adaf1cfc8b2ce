// featherdash's sprite pictures, each drawn into a canvas the size of its cell.
#pragma once

#include "canvas.h"

namespace featherdash::art {

// The chick, frames 0-20: walking up (0, 1), down (2, 3), right (4, 5), left (6, 7), flattened by
// a car (8), dazed after the fox lets go (9), panicking under the hawk (10, 11), carried off
// (12-19) and the feathers left behind (20).
Canvas playerFrame(int frame);

// The fox, frames 0-5: trotting (0, 1), shaking the chick in its jaws (2-5).
Canvas chaserFrame(int frame);

// The hawk seen from above (48 x 32) and its shadow on the ground (48 x 12).
Canvas hunterPicture();
Canvas hunterShadow();

// An open goal: a nest with a golden egg. The road shows the same nest with a hatched chick,
// hidden under the egg until the slot is reached.
Canvas goalSlot();
Canvas homeNest();

// A car of the given sheet row, facing left, picture `index` of that row.
Canvas carPicture(int width, int index);

}  // namespace featherdash::art
