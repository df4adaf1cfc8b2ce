// Tools: supply, picking and placing, bombs, radiation, gas, poison, sex change, blocks, popups.
#include "test_support.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

using test::Fixture;
using test::mazeFrom;

// A walled corridor one cell high: row 1 is tunnel from column 1 to column 30, so every rat and
// object in the tests that use it stands on row 1.
const Maze kCorridor = mazeFrom({
    "################################",
    "#..............................#",
    "################################",
});

// A corridor with a wall at column 3 and caves at columns 12 and 13.
const Maze kBlastLine = mazeFrom({
    "################################",
    "#..#........oo.................#",
    "##########.#####################",
    "##########.#####################",
    "################################",
});

// Each row of the table is one tool index and each column one of the sampled level indices;
// supplyDivisor gives the N of a one-in-N chance per second, so a 1 means the tool arrives every
// second.
TEST(Supply, RatesByLevel) {
  // 1 / chance per second, at level index 0, 9, 19, 29, 39.
  const int expected[8][5] = {{1, 1, 1, 1, 2},      {6, 7, 8, 9, 10},  {12, 14, 15, 17, 19}, {8, 8, 9, 10, 11},
                              {15, 16, 18, 20, 22}, {8, 8, 9, 10, 11}, {1, 2, 2, 2, 2},      {15, 16, 18, 20, 22}};
  const int levels[5] = {0, 9, 19, 29, 39};
  for (int t = 0; t < kToolCount; ++t)
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(supplyDivisor(t, levels[i]), expected[t][i]) << "tool " << t << " level " << levels[i];
}

// At level index 0 the bomb (row 0) and block (row 6) divisors are 1, so each call to onceASecond
// adds one of each until the stock reaches its cap of 4; seconds 5 and 6 leave it at 4.
TEST(Supply, BombsAndBlocksEverySecondOnLevelOneUpToFour) {
  Fixture f(kCorridor, 0);
  for (int s = 1; s <= 6; ++s) {
    onceASecond(*f.g);
    EXPECT_EQ(f.g->stock[kBomb], std::min(s, 4));
    EXPECT_EQ(f.g->stock[kBlock], std::min(s, 4));
  }
  // Other tools may or may not arrive by chance, but none passes the cap of 4.
  for (int t = 0; t < kToolCount; ++t) EXPECT_LE(f.g->stock[static_cast<std::size_t>(t)], 4);
}

TEST(Tools, PickingAndPuttingBack) {
  Fixture f(kCorridor);
  // Two bombs and four blocks; every other row is empty.
  f.g->stock = {2, 0, 0, 0, 0, 0, 4, 0};
  // Taking a tool moves one from the stock into the hand and sets the cursor to that tool.
  pickTool(*f.g, kBomb);
  EXPECT_EQ(f.g->held, kBomb);
  EXPECT_EQ(f.g->stock[kBomb], 1);
  EXPECT_EQ(f.rec.cursor, kBomb);
  EXPECT_EQ(f.rec.log.back(), "blank 0 1");
  pickTool(*f.g, kBomb);  // the same row again: still held, stock unchanged
  EXPECT_EQ(f.g->held, kBomb);
  EXPECT_EQ(f.g->stock[kBomb], 1);
  // Picking another row first returns the held bomb (1 back to 2) and then takes a block (4 down
  // to 3).
  pickTool(*f.g, kBlock);
  EXPECT_EQ(f.g->held, kBlock);
  EXPECT_EQ(f.g->stock[kBomb], 2);
  EXPECT_EQ(f.g->stock[kBlock], 3);
  pickTool(*f.g, kGas);  // empty row: the block goes back, nothing held
  EXPECT_EQ(f.g->held, kNoTool);
  EXPECT_EQ(f.g->stock[kBlock], 4);
  EXPECT_EQ(f.rec.cursor, kNoTool);
  // Row 12 lies past the tool rows, so the call changes nothing and the hand stays empty.
  pickTool(*f.g, 12);  // below the panel rows
  EXPECT_EQ(f.g->held, kNoTool);
}

// In this maze columns 1 and 3 of row 1 are tunnel and column 2 a cave; only a tunnel cell takes a
// tool, and a refused place leaves it in the hand and the object table untouched.
TEST(Tools, PlacedOnTunnelsOnly) {
  const Maze m = mazeFrom({"#####", "#.o.#", "#####"});
  Fixture f(m);
  f.g->stock[kPoison] = 1;
  pickTool(*f.g, kPoison);
  placeTool(*f.g, 2, 1);   // cave
  placeTool(*f.g, 0, 0);   // wall
  placeTool(*f.g, 40, 1);  // off the maze
  EXPECT_EQ(f.g->held, kPoison);
  EXPECT_EQ(f.g->objects[0].kind, kFreeSlot);
  placeTool(*f.g, 3, 1);
  EXPECT_EQ(f.g->held, kNoTool);
  EXPECT_EQ(f.g->objects[0].kind, kPoison);
  // Objects are stored at 20 pixels per cell, by their top left corner: cell (3, 1) gives (60,
  // 20).
  EXPECT_EQ(f.g->objects[0].x, 60);
  EXPECT_EQ(f.g->objects[0].y, 20);
  EXPECT_EQ(f.rec.sounds, std::vector<std::string>{"PUTDOWN.WAV"});
}

// The counter each placed object starts with, by tool index 0 to 6; index 7 is left out because it
// places a rat rather than an object, as the next test shows.
TEST(Tools, CountersAndSoundsAtPlacement) {
  const int counters[7] = {4, 16, 4, 0, 1, 1, 4};
  for (int t = 0; t < 7; ++t) {
    Fixture f(kCorridor);
    f.g->stock[static_cast<std::size_t>(t)] = 1;
    pickTool(*f.g, t);
    placeTool(*f.g, 5, 1);
    EXPECT_EQ(f.g->objects[0].kind, t);
    EXPECT_EQ(f.g->objects[0].counter, counters[t]);
    // Only gas has its own sound on placement; every other tool plays the put-down sound.
    EXPECT_EQ(f.rec.sounds.back(), t == kGas ? "GAS.WAV" : "PUTDOWN.WAV");
  }
}

// With every object slot filled, the block cannot be placed and stays held.
TEST(Tools, FullTablesKeepTheToolInHand) {
  Fixture f(kCorridor);
  for (int i = 0; i < kObjectSlots; ++i) f.object(i, 1 + i % 30, 1, kPoison, 0);
  f.g->stock[kBlock] = 1;
  pickTool(*f.g, kBlock);
  placeTool(*f.g, 4, 1);
  EXPECT_EQ(f.g->held, kBlock);

  // The rat tool needs a free rat slot instead; with every slot live it stays held, until rat 33
  // has health 0 and its slot is reused.
  for (int i = 0; i < kRatSlots; ++i) f.rat(i, 1 + i % 30, 1, kMale);
  f.g->stock[kRatTool] = 1;
  pickTool(*f.g, kRatTool);
  placeTool(*f.g, 4, 1);
  EXPECT_EQ(f.g->held, kRatTool);
  f.g->rats[33].health = 0;
  placeTool(*f.g, 4, 1);
  EXPECT_EQ(f.g->held, kNoTool);
  const Rat& k = f.g->rats[33];
  EXPECT_EQ(k.sex, kKiller);
  EXPECT_EQ(k.health, 5);
  EXPECT_EQ(k.dir, 3);
  EXPECT_EQ(k.pause, 60);
  EXPECT_EQ(k.age, 300);
  // Rats are kept at cell centres: cell (4, 1) gives 4 × 20 + 10 = 90 and 1 × 20 + 10 = 30.
  EXPECT_EQ(k.x, 90);
  EXPECT_EQ(k.y, 30);
}

// The bomb with counter 1 goes off on this second and blasts along row 1 and down the shaft at
// column 10; the five ordinary rats it reaches score 10, 20, 40, 80 and 160, each doubled by the
// multiplier.
TEST(Bomb, ChainValuesWallsAndCaves) {
  Fixture f(kBlastLine);
  f.g->multiplier = 2;
  f.object(0, 10, 1, kBomb, 1);
  f.rat(0, 9, 1, kMale);
  f.rat(1, 8, 1, kFemale);
  f.rat(2, 5, 1, kMale);
  f.rat(3, 2, 1, kMale);     // behind the wall at column 3
  f.rat(4, 13, 1, kFemale);  // east, inside a cave
  f.rat(5, 7, 1, kKiller);   // dies without scoring or raising the chain
  f.rat(6, 10, 3, kMale);    // south arm
  f.object(1, 15, 1, kBlock, 4);
  f.object(2, 20, 1, kGas, 9);
  f.object(3, 6, 1, kBomb, 3);  // removed without going off
  onceASecond(*f.g);
  EXPECT_EQ(f.g->objects[0].kind, kFreeSlot);
  for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_LE(f.g->rats[static_cast<std::size_t>(i)].health, 0) << i;
  // The wall at column 3 stops the blast, so rat 3 keeps its full health of 20.
  EXPECT_EQ(f.g->rats[3].health, 20);
  EXPECT_EQ(f.g->score, 2 * (10 + 20 + 40 + 80 + 160));
  const int kinds[] = {1, 2, 3, 4, 5};  // popups 10, 20, 40, 80, 160
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.g->popups[static_cast<std::size_t>(i)].kind, kinds[i]);
  // Popups go out nearest first: the rat at column 9 is one cell away, and its centre is 9 × 20 +
  // 10 = 190.
  EXPECT_EQ(f.g->popups[0].x, 190);  // the nearest rat first
  // The block, the gas and the second bomb in the blast are all removed; the second bomb does not
  // go off, so only one BOMB.WAV plays.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.g->objects[static_cast<std::size_t>(i)].kind, kFreeSlot);
  EXPECT_EQ(f.rec.sounds, std::vector<std::string>{"BOMB.WAV"});
  // Explosion pictures: west to the wall, east through the caves to the edge, south down the shaft.
  EXPECT_EQ(f.rec.explosions.front(), (std::pair<int, int>{10, 1}));
  int west = 0, south = 0;
  for (auto [c, r] : f.rec.explosions) {
    west += (r == 1 && c < 10) ? 1 : 0;
    south += (c == 10 && r > 1) ? 1 : 0;
  }
  // Columns 4 to 9, six cells, lie west of the bomb before the wall; rows 2 and 3 lie below it.
  EXPECT_EQ(west, 6);
  EXPECT_EQ(south, 2);
}

// Seven rats in a row: the value doubles from 10 up to 160 and then stays, so 10 + 20 + 40 + 80 +
// 160 × 3 = 630 with the fixture's multiplier of 1.
TEST(Bomb, ChainStaysAt160) {
  Fixture f(kCorridor);
  f.object(0, 15, 1, kBomb, 1);
  for (int i = 0; i < 7; ++i) f.rat(i, 14 - i, 1, kMale);
  onceASecond(*f.g);
  EXPECT_EQ(f.g->score, 10 + 20 + 40 + 80 + 160 + 160 + 160);
}

// Distances are taken from the centre (210, 30) of the object's cell at column 10; the first pulse
// has radius 54 and each later one 8 less: 54, 46, 38, 30.
TEST(Nuclear, FourPulsesOnASquare) {
  Fixture f(kCorridor);
  f.object(0, 10, 1, kNuclear, 4);
  Rat& mother = f.rat(0, 12, 1, kFemale);
  mother.x = 210 + 50;
  mother.litter = 3;
  mother.birthTimer = 90;
  Rat& far = f.rat(1, 13, 1, kMale);
  far.x = 210 + 53;
  // 53 pixels across and 53 down is about 75 pixels away, yet the rat is still sterilised, so the
  // reach is a square, not a circle.
  far.y = 30 + 53;  // inside the square of radius 54, outside its circle
  Rat& k = f.rat(2, 9, 1, kKiller);
  onceASecond(*f.g);
  EXPECT_TRUE(mother.sterile);
  // Sterilising a pregnant female also clears her litter.
  EXPECT_EQ(mother.litter, 0);
  EXPECT_TRUE(far.sterile);
  EXPECT_TRUE(k.sterile);  // killer rats too
  // One pulse per second: the counter falls from 4 to 3.
  EXPECT_EQ(f.g->objects[0].counter, 3);
  Rat& late = f.rat(3, 12, 1, kMale);
  late.x = 210 + 50;
  onceASecond(*f.g);  // radius 46 no longer reaches 50 pixels
  EXPECT_FALSE(late.sterile);
  onceASecond(*f.g);
  onceASecond(*f.g);
  EXPECT_EQ(f.rec.radiation, (std::vector<int>{54, 46, 38, 30}));
  // After its fourth pulse the slot is freed; each pulse plays a sound and none scores.
  EXPECT_EQ(f.g->objects[0].kind, kFreeSlot);
  EXPECT_EQ(f.rec.sounds.size(), 4u);
  EXPECT_EQ(f.g->score, 0);
}

// The cave at (3, 2) holds a cloud with counter 10 and the block sits on the cell north of it, so
// at most three neighbours can take new gas; twenty seeds cover different random choices.
TEST(Gas, SpreadsIntoFreeNeighboursButNotOnInTheSameSecond) {
  const Maze m = mazeFrom({
      "#######",
      "#.....#",
      "#..o..#",
      "#.....#",
      "#######",
  });
  int total = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Fixture f(m);
    f.g->random.seed(seed);
    f.object(0, 3, 2, kGas, 10);   // on the cave
    f.object(1, 3, 1, kBlock, 4);  // north of it: gas may not go there
    onceASecond(*f.g);
    EXPECT_EQ(f.g->objects[0].counter, 9);
    int spread = 0;
    for (int i = 2; i < kObjectSlots; ++i) {
      const auto& o = f.g->objects[static_cast<std::size_t>(i)];
      if (o.kind == kFreeSlot) continue;
      ++spread;
      EXPECT_EQ(o.kind, kGas);
      // Made with 9 / 2 + 2 and set to skip its next spread; met later in the same pass, it only lost a count.
      EXPECT_EQ(o.counter, 9 / 2 + 2 - 1);
      EXPECT_FALSE(o.skipNextSpread);
      // (60, 40) is the cloud's cell (3, 2); a Manhattan distance of 20 pixels is exactly one cell
      // away.
      EXPECT_EQ(std::abs(o.x - 60) + std::abs(o.y - 40), 20) << "a neighbour of the cloud";
      EXPECT_FALSE(o.x == 60 && o.y == 20) << "not onto the block";
      // No two live objects share a cell, so gas never spreads onto an occupied one.
      for (int j = i + 1; j < kObjectSlots; ++j) {
        const auto& p = f.g->objects[static_cast<std::size_t>(j)];
        EXPECT_FALSE(p.kind != kFreeSlot && p.x == o.x && p.y == o.y);
      }
    }
    EXPECT_LE(spread, 3);
    total += spread;
  }
  // Over twenty runs more than twenty clouds spread, so one run in the average spreads at least
  // once.
  EXPECT_GT(total, 20);
}

// A cloud marked to skip its next spread only clears the mark and loses a count this second: 6
// becomes 5 and slot 1 stays free.
TEST(Gas, AFreshCloudRestsOneSecond) {
  Fixture f(kCorridor);
  f.object(0, 5, 1, kGas, 6).skipNextSpread = true;
  onceASecond(*f.g);
  EXPECT_FALSE(f.g->objects[0].skipNextSpread);
  EXPECT_EQ(f.g->objects[0].counter, 5);
  EXPECT_EQ(f.g->objects[1].kind, kFreeSlot);
  // A cloud with one count left is removed on this second.
  f.object(2, 20, 1, kGas, 1);
  onceASecond(*f.g);
  EXPECT_EQ(f.g->objects[2].kind, kFreeSlot);  // its last second
}

// A rat standing (pause 50) in gas loses 8 health per tick: 20, 12, 4, then below zero on the
// third tick, scoring 10 and playing one choke sound.
TEST(Gas, ChokesAStandingRatWithinThreeTicksAndAKillerAtOnce) {
  Fixture f(kCorridor);
  f.object(0, 5, 1, kGas, 10);
  Rat& r = f.rat(0, 5, 1, kFemale);
  r.pause = 50;
  tick(*f.g);
  EXPECT_EQ(r.health, 12);
  tick(*f.g);
  EXPECT_EQ(r.health, 4);
  tick(*f.g);
  EXPECT_LE(r.health, 0);
  EXPECT_EQ(f.g->score, 10);
  EXPECT_EQ(f.rec.sounds, std::vector<std::string>{"CHOKE.WAV"});
  EXPECT_EQ(f.g->objects[0].kind, kGas);  // the cloud stays

  // A killer rat with 5 health dies on its first tick, and the score stays at 10.
  Rat& k = f.rat(1, 5, 1, kKiller);
  k.health = 5;
  k.pause = 10;
  tick(*f.g);
  EXPECT_LE(k.health, 0);
  EXPECT_EQ(f.g->score, 10);  // killer rats score nothing
}

// Poison acts when a rat reaches its cell centre: the rat dies with health 0, the poison slot is
// freed, and 10 points times the multiplier 4 give 40, shown by a popup of kind 1.
TEST(Poison, KillsOnceAndIsGone) {
  Fixture f(kCorridor);
  f.g->multiplier = 4;
  f.object(0, 5, 1, kPoison, 0);
  f.rat(0, 5, 1, kMale);
  cellCentreStep(*f.g, 0);
  EXPECT_EQ(f.g->rats[0].health, 0);
  EXPECT_EQ(f.g->objects[0].kind, kFreeSlot);
  EXPECT_EQ(f.g->score, 40);
  EXPECT_EQ(f.g->popups[0].kind, 1);
  f.object(0, 6, 1, kPoison, 0);
  f.rat(1, 6, 1, kKiller);
  cellCentreStep(*f.g, 1);
  EXPECT_EQ(f.g->rats[1].health, 0);
  EXPECT_EQ(f.g->score, 40);
}

// Each case puts a sex-change tool on the rat's cell; the rat takes the new sex, any litter is
// cleared, health is kept and the tool is used up.
TEST(SexChange, TurnsOneRatAndIsUsedUp) {
  struct Case {
    const char* what;
    int tool, sex, health, litter;
    int becomes;
  };
  const Case cases[] = {
      {"a pregnant female made male loses her litter", kMaleTool, kFemale, 20, 3, kMale},
      {"a killer made female keeps its health", kFemaleTool, kKiller, 3, 0, kFemale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f(kCorridor);
    f.object(0, 5, 1, c.tool, 1);
    Rat& rat = f.rat(0, 5, 1, c.sex);
    rat.health = c.health;
    rat.litter = c.litter;
    cellCentreStep(*f.g, 0);
    EXPECT_EQ(rat.sex, c.becomes);
    EXPECT_EQ(rat.litter, 0);
    EXPECT_EQ(rat.health, c.health);
    EXPECT_EQ(f.g->objects[0].kind, kFreeSlot);
    EXPECT_EQ(f.rec.sounds, std::vector<std::string>{"NEWSEX.WAV"});
  }
}

// Direction 2 heads east and 0 west; a rat standing on its centre bumps once per tick, each bump
// turns it back and takes one from the block's counter, so two ticks of two bumps remove the
// block.
TEST(Block, ClosesACorridorForFourBumps) {
  Fixture f(kCorridor);
  f.object(0, 10, 1, kBlock, 4);
  Rat& a = f.rat(0, 9, 1, kMale, 2);     // heading east into the block
  Rat& b = f.rat(1, 11, 1, kFemale, 0);  // heading west into it
  a.pause = b.pause = 200;               // standing on their centres: one bump each per tick
  // Sterile rats do not breed, so no new rats join in.
  a.sterile = b.sterile = true;
  tick(*f.g);
  EXPECT_EQ(a.dir, 0);  // turned back
  EXPECT_EQ(b.dir, 2);
  EXPECT_EQ(f.g->objects[0].counter, 2);
  a.dir = 2;
  b.dir = 0;
  tick(*f.g);
  EXPECT_EQ(f.g->objects[0].kind, kFreeSlot);  // fourth bump
  EXPECT_EQ(a.dir, 0);                         // the bump that removed it still closed the way
  a.dir = 2;
  tick(*f.g);
  EXPECT_EQ(a.dir, 2);  // open now
}

// A rat whose direction leads away from the block does not bump it, and the counter stays at 4.
TEST(Block, NotBumpedFromBehind) {
  Fixture f(kCorridor);
  f.object(0, 10, 1, kBlock, 4);
  Rat& a = f.rat(0, 11, 1, kMale, 2);  // moving away east: the block lies behind
  a.pause = 5;
  tick(*f.g);
  EXPECT_EQ(f.g->objects[0].counter, 4);
}

// Eleven 20-point popups at x 30 to 40.
TEST(Popups, TimersAndAFullTable) {
  Fixture f(kCorridor);
  for (int i = 0; i < 11; ++i) addScorePopup(*f.g, 20, 30 + i, 30);
  // The tenth popup, at x 39, sits in slot 9.
  EXPECT_EQ(f.g->popups[9].x, 39);
  // A popup lasts 80 calls: after 79 its timer is 1; kind 2 is the 20-point picture, kind 1 the
  // 10-point one.
  for (int t = 0; t < 79; ++t) popupTimers(*f.g);
  EXPECT_EQ(f.g->popups[0].kind, 2);
  EXPECT_EQ(f.g->popups[0].timer, 1);
  // The 80th call frees every slot.
  popupTimers(*f.g);
  for (const auto& p : f.g->popups) EXPECT_EQ(p.kind, kFreeSlot);
}

// With the sound option set to 7 the poisoning records no sound.
TEST(Sound, OffMeansSilence) {
  Fixture f(kCorridor);
  f.g->soundOption = 7;
  f.object(0, 5, 1, kPoison, 0);
  f.rat(0, 5, 1, kMale);
  cellCentreStep(*f.g, 0);
  EXPECT_TRUE(f.rec.sounds.empty());
}

}  // namespace
}  // namespace scurry
