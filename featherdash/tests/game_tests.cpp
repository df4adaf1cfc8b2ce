// The game's rules frame by frame with scripted keys: start, moving, goals, cars, the chaser and
// the hunter, lives and levels, restart and quit, and switching away and back.
#include "core/game.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace featherdash {
namespace {

using namespace test;

// Each test builds its own Game: a folder of game files, scripted keys and a fake clock, with a
// World started on them by the constructor and stopped by the destructor. Members are built in the
// order declared, so the folder, keys and clock exist before the world that is pointed at them.
struct Game {
  GameFiles files;
  ScriptedKeys keys;
  FakeClock clock;
  std::unique_ptr<World> w = makeWorld();
  StartReport report;

  // `prepare` may put other files in the folder, or set the clock, before the game starts.
  explicit Game(const std::string& name, FileSet set = {}, const std::function<void(Game&)>& prepare = {})
      : files(name, set) {
    // prepare runs before the folder and clock are handed to the world and before start_game, so a
    // file it writes is read at start and a clock time it sets is the one start_game sees.
    if (prepare) prepare(*this);
    w->dataDir = files.dir;
    w->display.clock = &clock;
    // start_game's report is kept so the StartUp tests can check what was said about the pictures
    // and the lane file.
    report = start_game(*w, &keys, &keys);
  }
  // stop_game runs in the destructor body, before any member is destroyed, so the keys and clock
  // the world uses are still alive while it stops.
  ~Game() { stop_game(*w); }

  RoadGame& g() { return w->game; }
  BOB& player() { return w->player; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) run_frame(*w);
  }
  // Runs frames until the mode changes; returns how many ran (at most limit).
  int framesUntilModeChanges(int limit = 5000) {
    // The mode is read once, before the first frame; a change back to the same mode within one
    // frame would not be seen.
    const GameMode mode = g().mode;
    for (int i = 1; i <= limit; ++i) {
      run_frame(*w);
      if (g().mode != mode) return i;
    }
    // -1 is returned when the mode never changes, so a test expecting a frame count fails instead
    // of seeing the limit.
    return -1;
  }
  // Places the player for the next frame's collision test.
  void putPlayer(int x, int y) { set_bob_position(&w->player, x, y); }
  // Runs the frame that tests the player at (x, y) against a hazard placed at (hazardX, hazardY).
  void meet(BOB& hazard, int hazardX, int hazardY, int x, int y) {
    // The hazard is placed before the player, and both are placed before the frame runs, so the
    // frame's collision test sees both new positions.
    set_bob_position(&hazard, hazardX, hazardY);
    putPlayer(x, y);
    frames(1);
  }
  // The primary page is the one last flipped to the screen, so pixels read from it after a frame
  // show what that frame drew.
  Page* shown() { return w->display.primary; }
};

// Start leaves the game in MODE_NEW_LEVEL at level -1; the first frame moves it to level 0 and
// play, with one flip.
TEST(GameStart, FirstFrameShowsLevelOneThreeLivesScoreZeroPlayerAtTheBottom) {
  Game game("first");
  ASSERT_TRUE(game.report.picturesOk) << game.report.pictureProblem;
  EXPECT_TRUE(game.report.lanesComplete);
  EXPECT_EQ(game.g().mode, MODE_NEW_LEVEL);
  EXPECT_EQ(game.g().level, -1);
  game.frames(1);
  EXPECT_EQ(game.g().mode, MODE_PLAYING);
  EXPECT_EQ(game.g().level, 0);
  EXPECT_EQ(game.g().lives, 3);
  EXPECT_EQ(game.g().score, 0);
  EXPECT_EQ(game.player().x, 304);
  EXPECT_EQ(game.player().y, 448);
  for (std::uint8_t open : game.w->goalOpen) EXPECT_EQ(open, 1);
  EXPECT_EQ(game.w->display.flips, 1);
  // The page shown: the road, the player, an open goal slot and the white status line.
  Page* page = game.shown();
  // (320, 300) is open road, (320, 470) is covered by the player drawn from its start corner (304,
  // 448), and (70, 40) shows goal slot 0 in the colour of sheet cell (10, 0).
  EXPECT_EQ(pagePixel(page, 320, 300), kRoadColour);
  EXPECT_NE(pagePixel(page, 320, 470), kRoadColour);
  EXPECT_EQ(pagePixel(page, 70, 40), cellColour(10, 0));
  EXPECT_EQ(pagePixel(page, 5, 0), 255) << "the S of Score in pure white";
  EXPECT_EQ(game.w->display.palette[255], (PaletteEntry{255, 255, 255, 4})) << "the sheet's palette is the screen's";
}

TEST(GameStart, TheClockAtStartSeedsTheGenerator) {
  // The first number each game draws, started with the clock at `now`.
  auto firstDraw = [](const char* name, std::uint32_t now) {
    // The clock is set through prepare because the generator is seeded during start_game.
    Game game(name, {.lanes = false}, [now](Game& g) { g.clock.now = now; });
    return game.w->random.next();
  };
  Random15 seededAt5000;
  seededAt5000.seed(5000);
  // The first draw must equal that of a Random15 seeded with 5000 directly, and two different
  // start times must give different first draws.
  EXPECT_EQ(firstDraw("seed_a", 5000), seededAt5000.next());
  EXPECT_NE(firstDraw("seed_b", 7000), firstDraw("seed_c", 5000));
}

TEST(Moving, OneDirectionAtATimeInTheOrderRightLeftUpDown) {
  Game game("keys", {.lanes = false});
  game.frames(1);
  struct Case {
    std::vector<int> held;
    int dx, dy, sequence;
  };
  // Held keys decide one move of 8 pixels, with right before left before up before down: right and
  // left together move right. A sequence of -1 means no key is held, so position and sequence must
  // stay as they were.
  const Case cases[] = {
      {{DIK_RIGHT, DIK_UP}, 8, 0, SEQ_RIGHT},   {{DIK_LEFT, DIK_UP, DIK_DOWN}, -8, 0, SEQ_LEFT},
      {{DIK_UP, DIK_DOWN}, 0, -8, SEQ_UP},      {{DIK_DOWN}, 0, 8, SEQ_DOWN},
      {{DIK_RIGHT, DIK_LEFT}, 8, 0, SEQ_RIGHT}, {{}, 0, 0, -1},
  };
  for (const Case& c : cases) {
    // Each case restarts from (304, 400), far from every edge, so the expected x and y are plain
    // offsets from that point.
    game.putPlayer(304, 400);
    const std::int32_t before = game.player().sequence;
    // Keys are released before each case so no key from the case before is still held.
    game.keys.releaseAll();
    for (int k : c.held) game.keys.press(k);
    game.frames(1);
    EXPECT_EQ(game.player().x, 304 + c.dx) << c.held.size();
    EXPECT_EQ(game.player().y, 400 + c.dy) << c.held.size();
    EXPECT_EQ(game.player().sequence, c.sequence < 0 ? before : c.sequence);
  }
}

TEST(Moving, ThePlayerStaysInsideTheBand) {
  Game game("bounds", {.lanes = false});
  game.frames(1);
  // Each key held, in turn, for longer than the way to the edge takes.
  const struct {
    int key, frames;
    // A pointer to member picks which coordinate of the player a hold is checked on.
    const std::int32_t BOB::*axis;
    int edge;
  } holds[] = {{DIK_LEFT, 60, &BOB::x, 0},
               {DIK_RIGHT, 100, &BOB::x, 608},
               {DIK_DOWN, 3, &BOB::y, 448},
               {DIK_UP, 60, &BOB::y, 32}};
  // Worked from the start at (304, 448) at 8 pixels a frame: left needs 38 frames to reach x 0,
  // right needs 76 to reach 608, down is already at 448, and up needs 52 to reach 32. Each hold
  // gives more frames than that, so the edge must stop the player.
  for (const auto& h : holds) {
    game.keys.releaseAll();
    game.keys.press(h.key);
    game.frames(h.frames);
    EXPECT_EQ(game.player().*h.axis, h.edge) << "key " << h.key;
  }
  EXPECT_EQ(game.g().mode, MODE_PLAYING) << "x 608 is no goal slot";
}

TEST(Goals, OpenSlotIsReachedClosedSlotIsNot) {
  Game game("goals", {.lanes = false});
  game.frames(1);
  game.putPlayer(60, 40);
  game.frames(1);
  // x 60 at y 40 is inside slot 0, so the same frame enters MODE_HOME and closes the slot.
  EXPECT_EQ(game.g().mode, MODE_HOME);
  EXPECT_EQ(game.w->goalOpen[0], 0);
  // The 52nd frame in the mode scores and sends the player back to the start.
  EXPECT_EQ(game.framesUntilModeChanges(), 51);
  EXPECT_EQ(game.g().mode, MODE_PLAYING);
  EXPECT_EQ(game.g().crossings, 1);
  EXPECT_EQ(game.g().score, 100);
  EXPECT_EQ(game.player().x, 304);
  EXPECT_EQ(game.player().y, 448);
  game.frames(1);
  EXPECT_EQ(pagePixel(game.shown(), 70, 40), kRoadColour) << "a reached slot is no longer drawn";

  game.putPlayer(60, 40);
  game.frames(5);
  EXPECT_EQ(game.g().mode, MODE_PLAYING) << "a closed slot does nothing";
  EXPECT_EQ(game.player().y, 40) << "and the player may stay there";
  // x 160 is slot 1, and a goal needs y below 48: 48 does nothing, 47 reaches it.
  game.putPlayer(160, 48);
  game.frames(1);
  EXPECT_EQ(game.g().mode, MODE_PLAYING) << "y 48 is not up far enough";
  game.putPlayer(160, 47);
  game.frames(1);
  EXPECT_EQ(game.g().mode, MODE_HOME);
  EXPECT_EQ(game.w->goalOpen[1], 0);
}

TEST(Goals, ExtraLifeEveryTwoThousandPoints) {
  const struct {
    int scoreBefore, level, scoreAfter, livesAfter;
  } cases[] = {{1950, 1, 2060, 4}, {2000, 1, 2110, 3}, {3950, 0, 4050, 4}, {0, 4, 140, 3}};
  for (const auto& c : cases) {
    Game game("life", {.lanes = false});
    game.frames(1);
    game.g().score = c.scoreBefore;
    game.g().level = c.level;
    // Chaser and hunter are turned off so neither can catch the player during the 52 frames.
    game.g().hunter_on = game.g().chaser_on = 0;
    game.putPlayer(260, 40);
    // One frame to reach slot 2 at x 260, then 51 for the score to be given.
    game.frames(52);
    EXPECT_EQ(game.g().score, c.scoreAfter) << c.scoreBefore;
    EXPECT_EQ(game.g().lives, c.livesAfter) << c.scoreBefore;
  }
}

TEST(Goals, SixGoalsStartTheNextLevelWithEverySlotOpen) {
  Game game("six", {.lanes = false});
  game.frames(1);
  // Slots sit at x 60, 160, ..., 560; each goal takes one frame to reach and 51 more before the
  // player is back at the start.
  for (int k = 0; k < 6; ++k) {
    game.putPlayer(60 + 100 * k, 40);
    game.frames(1);
    ASSERT_EQ(game.g().mode, MODE_HOME) << k;
    game.frames(51);
  }
  EXPECT_EQ(game.g().crossings, 6);
  EXPECT_EQ(game.g().mode, MODE_NEW_LEVEL);
  game.frames(1);
  EXPECT_EQ(game.g().mode, MODE_PLAYING);
  EXPECT_EQ(game.g().level, 1);
  EXPECT_EQ(game.g().crossings, 0);
  EXPECT_EQ(game.g().hunter_on, 1) << "the second level has the hunter";
  for (std::uint8_t open : game.w->goalOpen) EXPECT_EQ(open, 1);
  // Six goals at level 0 give 6 x 100 points; the level change keeps the score.
  EXPECT_EQ(game.g().score, 600);
}

TEST(Cars, ACarHitOnTheLastLifeEndsTheGameAndSpaceRestarts) {
  Game game("cars");
  game.frames(1);
  game.g().lives = 1;
  // Lane 7's first car only exists when the standard lane file is written, which this game does by
  // default.
  const BOB& car = game.w->lanes[7].cars[0];
  ASSERT_EQ(car.status, 1);
  game.putPlayer(car.x, car.y);
  game.frames(1);
  EXPECT_EQ(game.g().mode, MODE_DYING);
  EXPECT_EQ(game.player().sequence, SEQ_HIT);
  game.frames(5);
  EXPECT_EQ(game.player().frame, 8) << "its last picture, from the next step on";
  game.frames(95);
  EXPECT_EQ(game.g().mode, MODE_DYING);
  game.frames(1);
  // Counted from the frame the car was hit: the 101 frames above and this one make 102.
  EXPECT_EQ(game.g().mode, MODE_GAME_OVER) << "on the 102nd frame in the mode";
  EXPECT_EQ(game.g().lives, 0);
  game.frames(1);
  // "G A M E   O V E R" at (270, 224): the G's top row is .###.
  EXPECT_EQ(pagePixel(game.shown(), 271, 224), 255);
  // "Lives: 0": the 0's top row is .###. in the seventh glyph.
  EXPECT_EQ(pagePixel(game.shown(), 4 + 7 * 6 + 1, 16), 255);

  // car is a reference into the world's lane, so later reads of car.x see where the car has moved.
  const int carX = car.x;
  game.frames(3);
  EXPECT_NE(car.x, carX) << "the traffic runs on behind the message";

  game.keys.press(DIK_SPACE);
  // Space in MODE_GAME_OVER resets level, lives and score on that same frame; the frame after
  // starts level 0 with the player at the start.
  game.frames(1);
  EXPECT_EQ(game.g().mode, MODE_NEW_LEVEL);
  EXPECT_EQ(game.g().level, -1);
  EXPECT_EQ(game.g().lives, 3);
  EXPECT_EQ(game.g().score, 0);
  game.keys.releaseAll();
  game.frames(1);
  EXPECT_EQ(game.g().mode, MODE_PLAYING);
  EXPECT_EQ(game.g().level, 0);
  EXPECT_EQ(game.player().x, 304);
  EXPECT_EQ(game.player().y, 448);
}

TEST(Cars, ALifeLostWithLivesLeftPutsThePlayerBackAtTheStart) {
  Game game("cars_lives");
  game.frames(1);
  const BOB& car = game.w->lanes[2].cars[0];
  game.putPlayer(car.x, car.y);
  game.frames(1);
  ASSERT_EQ(game.g().mode, MODE_DYING);
  // As with a last life, the return comes 101 frames after the hit frame, here with one life gone
  // and the mode timer reset.
  EXPECT_EQ(game.framesUntilModeChanges(), 101);
  EXPECT_EQ(game.g().mode, MODE_PLAYING);
  EXPECT_EQ(game.g().lives, 2);
  EXPECT_EQ(game.player().x, 304);
  EXPECT_EQ(game.player().y, 448);
  EXPECT_EQ(game.g().mode_timer, 0);
}

TEST(Keys, SpaceDuringPlayDoesNothingEscEndsInAnyMode) {
  Game game("space_esc", {.lanes = false});
  game.frames(1);
  game.keys.press(DIK_SPACE);
  // Space only restarts from game over; held for 3 frames of play it changes neither mode nor
  // level.
  game.frames(3);
  EXPECT_EQ(game.g().mode, MODE_PLAYING);
  EXPECT_EQ(game.g().level, 0);
  EXPECT_FALSE(game.w->quitPosted);
  // Each mode is forced straight into the game, and quitPosted is cleared before each, so every
  // mode's Esc result is checked alone.
  for (GameMode mode : {MODE_PLAYING, MODE_DYING, MODE_HOME, MODE_GAME_OVER, MODE_NEW_LEVEL, MODE_CAUGHT}) {
    game.keys.releaseAll();
    game.w->quitPosted = false;
    game.g().mode = mode;
    game.keys.press(DIK_ESCAPE);
    game.frames(1);
    EXPECT_TRUE(game.w->quitPosted) << mode;
    EXPECT_EQ(game.w->quitCode, 0);
  }
}

TEST(Keys, SpaceAndEscWorkThroughTheSystemWhenTheDeviceCannotBeRead) {
  Game game("systemKeys", {.lanes = false});
  game.frames(1);
  // With the device unreadable, the keys in system are the ones the frame reads.
  game.keys.readable = false;
  game.g().mode = MODE_GAME_OVER;
  game.keys.system[DIK_SPACE] = 1;
  game.frames(1);
  EXPECT_EQ(game.g().mode, MODE_NEW_LEVEL);
  game.keys.system[DIK_ESCAPE] = 1;
  game.frames(1);
  EXPECT_TRUE(game.w->quitPosted);
}

TEST(Chaser, CatchesOnlyAboveY272ThenReleasesTheBody) {
  Game game("chaser", {.lanes = false});
  game.frames(1);
  game.g().chaser_on = 1;
  // The catch line is y 272: a player at y 272 touching the chaser is not caught, one at y 271 is.
  game.meet(game.w->chaser, 300, 256, 300, 272);
  EXPECT_EQ(game.g().mode, MODE_PLAYING) << "touching it lower on the strip has no effect";
  game.meet(game.w->chaser, 300, 256, 310, 271);
  ASSERT_EQ(game.g().mode, MODE_CAUGHT);
  EXPECT_EQ(game.player().x, 300) << "the player is taken to the chaser";
  EXPECT_EQ(game.player().y, 256);
  EXPECT_EQ(game.w->chaser.sequence, SEQ_CHASER_HOLD);
  // Up is held through the hold to show a caught player is not moved; 101 frames later the chaser
  // lets go and the player dies.
  game.keys.press(DIK_UP);
  EXPECT_EQ(game.framesUntilModeChanges(), 101);
  EXPECT_EQ(game.g().mode, MODE_DYING);
  EXPECT_EQ(game.player().sequence, SEQ_RELEASED);
  EXPECT_EQ(game.w->chaser.sequence, SEQ_CHASER_WANDER);
  EXPECT_EQ(game.player().y, 256) << "no key moves a caught player";
}

TEST(Chaser, ChasesOnTheStripAndWandersWithinItOtherwise) {
  Game game("chaser_moves", {.lanes = false});
  game.frames(1);
  game.g().chaser_on = 1;
  set_bob_position(&game.w->chaser, 400, 250);
  game.putPlayer(300, 240);
  game.frames(1);
  // From (400, 250) toward a player at (300, 240), one frame moves the chaser 3 left and 2 up.
  EXPECT_EQ(game.w->chaser.x, 397);
  EXPECT_EQ(game.w->chaser.y, 248);
  for (int i = 0; i < 300; ++i) {
    // With the player kept at the start, below the strip, the chaser only wanders; over 300 frames
    // it stays within y 200 to 256 and x 0 to 608.
    game.putPlayer(304, 448);
    game.frames(1);
    EXPECT_GE(game.w->chaser.y, 200);
    EXPECT_LE(game.w->chaser.y, 256);
    EXPECT_GE(game.w->chaser.x, 0);
    EXPECT_LE(game.w->chaser.x, 608);
  }
}

TEST(Hunter, MarkerCountsOnlyAtY256OrLessAndTheHunterTakesThePlayer) {
  Game game("hunter", {.lanes = false});
  game.frames(1);
  game.g().hunter_on = 1;
  // With no velocity and a turn interval too long to reach, the hunter stays at (290, 204) while
  // the marker is tested.
  set_bob_velocity(&game.w->hunter, 0, 0);
  game.g().turn_interval = 100000;  // keep it still for the set-up
  set_bob_position(&game.w->hunter, 290, 204);
  // The marker only takes a player at y 256 or less: 264 is harmless, 256 starts MODE_TAKEN.
  game.meet(game.w->hunter_marker, 290, 256, 300, 264);
  EXPECT_EQ(game.g().mode, MODE_PLAYING) << "below 256 the marker is harmless";
  game.meet(game.w->hunter_marker, 290, 256, 300, 256);
  ASSERT_EQ(game.g().mode, MODE_TAKEN);
  game.keys.press(DIK_LEFT);
  bool sawSequence = false;
  int n = 0;
  // Bounded at 1000 frames so a take that never ends fails the test instead of hanging it.
  while (game.g().mode == MODE_TAKEN && n++ < 1000) {
    game.frames(1);
    EXPECT_EQ(game.player().x, 300) << "the player stays still until taken";
    EXPECT_EQ(game.player().y, 256);
    EXPECT_EQ(game.w->hunter_marker.x, game.w->hunter.x);
    EXPECT_EQ(game.w->hunter_marker.y, game.w->hunter.y + kMarkerBelowHunter);
    sawSequence |= game.player().sequence == SEQ_TAKEN;
  }
  EXPECT_TRUE(sawSequence);
  ASSERT_EQ(game.g().mode, MODE_DYING);
  EXPECT_EQ(game.player().sequence, SEQ_TAKEN_END);
  EXPECT_EQ(game.w->hunter_marker.x, 291);
  EXPECT_EQ(game.w->hunter_marker.y, 282);
  // 102 frames counted from the take itself, not from the entry to MODE_DYING.
  EXPECT_EQ(game.framesUntilModeChanges(), 102) << "the timer still counts from the take";
  EXPECT_EQ(game.g().lives, 2);
}

TEST(Hunter, RoamsWithinItsBandAndTurnsEveryFewFrames) {
  Game game("hunter_moves", {.lanes = false});
  game.frames(1);
  game.g().hunter_on = 1;
  int turns = 0;
  std::int32_t dx = 0, dy = 0;
  for (int i = 0; i < 500; ++i) {
    game.frames(1);
    const BOB& h = game.w->hunter;
    EXPECT_GE(h.x, -16);
    EXPECT_LE(h.x, 608);
    EXPECT_GE(h.y, 172);
    EXPECT_LE(h.y, 225);
    EXPECT_EQ(game.w->hunter_marker.y, h.y + kMarkerBelowHunter);
    EXPECT_GE(game.g().turn_interval, 5);
    EXPECT_LE(game.g().turn_interval, 14);
    // The hunter always moves 3 pixels a frame, split between x and y.
    EXPECT_EQ(std::abs(h.dx) + std::abs(h.dy), 3);
    if (h.dx != dx || h.dy != dy) ++turns;
    dx = h.dx;
    dy = h.dy;
  }
  // With turns every 5 to 14 frames, 500 frames should give about 33 or more; more than 500 / 15 /
  // 2 = 16 changes of direction is required.
  EXPECT_GT(turns, 500 / 15 / 2);
}

TEST(Switching, BackInTheMiddleOfALevelRestartsTheTrafficOnly) {
  Game game("switch");
  game.frames(1);
  game.putPlayer(60, 40);
  // One frame reaches slot 0, 51 score it, and 8 more run with the player at the start.
  game.frames(60);  // a goal reached, the player back at the start
  game.keys.press(DIK_UP);
  // Two frames with Up held move the player from 448 to 432, so its place differs from the start.
  game.frames(2);
  game.keys.releaseAll();
  const int x = game.player().x, y = game.player().y, score = game.g().score, lives = game.g().lives;
  ASSERT_EQ(score, 100);
  const BOB& car = game.w->lanes[6].cars[0];
  ASSERT_NE(car.x, 6 * 50) << "the traffic has moved";
  switchAway(*game.w);
  EXPECT_FALSE(game.g().active);
  // A second switchAway while already away must leave the game inactive and change nothing else.
  switchAway(*game.w);
  EXPECT_FALSE(game.g().active);
  switchBack(*game.w);
  EXPECT_TRUE(game.g().active);
  // switchBack puts every car back at its layout start (lane 6's first car at x 300), while
  // player, score, lives, goals and mode are as they were.
  EXPECT_EQ(game.w->lanes[6].cars[0].x, 6 * 50) << "cars back at their layout start";
  EXPECT_EQ(game.player().x, x);
  EXPECT_EQ(game.player().y, y);
  EXPECT_EQ(game.g().score, score);
  EXPECT_EQ(game.g().lives, lives);
  EXPECT_EQ(game.w->goalOpen[0], 0);
  EXPECT_EQ(game.w->goalOpen[1], 1);
  EXPECT_EQ(game.g().mode, MODE_PLAYING);
  game.frames(1);
  EXPECT_EQ(pagePixel(game.shown(), 5, 0), 255) << "pictures and palette are back";
}

TEST(StartUp, MissingOrUnusablePicturesAreNamed) {
  // Builds a BMP of the given size with every pixel index 1; change, when given, alters the spec
  // before it is written.
  auto picture = [](int width, int height, void (*change)(BmpSpec&)) {
    BmpSpec s;
    s.width = width;
    s.height = height;
    s.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1);
    if (change) change(s);
    return makeBmp(s);
  };
  const std::string road = "road.bmp", sheet = "featherdash-main.bmp";
  const struct {
    const char* name;
    // A reference to road or sheet below, which outlive the cases; comparing it with road or sheet
    // compares the names.
    const std::string& file;  // left out, or replaced by the picture below
    std::optional<std::vector<std::uint8_t>> replacement;
    std::vector<std::string> problemHas;  // the problem names these
  } cases[] = {
      {"no_road", road, std::nullopt, {"road.bmp", "missing"}},
      {"no_sheet", sheet, std::nullopt, {"featherdash-main.bmp"}},
      // A sound picture saved top row first: the message says so instead of blaming the file.
      {"top_down_sheet",
       sheet,
       picture(400, 240, [](BmpSpec& s) { s.topDown = true; }),
       {std::string("featherdash-main.bmp: ") + pictureProblemText(PictureProblem::TopDown)}},
      {"compressed_road",
       road,
       picture(640, 480, [](BmpSpec& s) { s.compression = 1; }),
       {std::string("road.bmp: ") + pictureProblemText(PictureProblem::Compressed)}},
      {"small_sheet", sheet, picture(200, 100, nullptr), {"featherdash-main.bmp", "too small"}},
      {"small_road", road, picture(320, 240, nullptr), {"road.bmp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The targeted file is left out of the folder, then prepare writes the replacement, if any,
    // before the game starts.
    Game game(c.name, {.road = c.file != road, .sheet = c.file != sheet}, [&](Game& g) {
      if (c.replacement) writeFile(g.files.dir / c.file, *c.replacement);
    });
    EXPECT_FALSE(game.report.picturesOk);
    // Each listed part must appear somewhere in the problem text, so a message may say more than
    // the parts name.
    for (const std::string& part : c.problemHas)
      EXPECT_NE(game.report.pictureProblem.find(part), std::string::npos) << game.report.pictureProblem;
  }
}

TEST(StartUp, WithoutTheLaneFileTheLanesAreEmptyAndTheHazardsRemain) {
  Game game("no_lanes", {.lanes = false});
  EXPECT_TRUE(game.report.picturesOk);
  EXPECT_FALSE(game.report.lanesComplete);
  EXPECT_NE(game.report.laneWarning.find("data.txt"), std::string::npos);
  // Each pass forces MODE_NEW_LEVEL, so three frames play levels 0, 1 and 2, each with no cars;
  // without the file the hunter is on at level 1 only and the chaser at level 2 only.
  for (int level = 0; level < 3; ++level) {
    game.g().mode = MODE_NEW_LEVEL;
    game.frames(1);
    for (const Lane& lane : game.w->lanes) EXPECT_EQ(lane.car_count, 0);
    EXPECT_EQ(game.g().hunter_on, level == 1 ? 1 : 0);
    EXPECT_EQ(game.g().chaser_on, level == 2 ? 1 : 0);
  }
}

TEST(StartUp, ShortLaneFileIsReportedAndPlayed) {
  // The first lane's count, speed and width and its first car, then a number that is not one.
  Game game("short_lanes", {.lanes = false}, [](Game& g) { writeText(g.files.dir / "data.txt", "1 2 64 0 0 6 08"); });
  ASSERT_TRUE(game.report.picturesOk);
  EXPECT_FALSE(game.report.lanesComplete);
  EXPECT_EQ(game.report.laneWarning,
            "data.txt: number 7 is not a whole number; it and every later number are left at 0");
  // What it names is what is played: one 64-wide car from cell (0, 6) in the top lane, two pixels
  // a frame to the left, and every other lane empty.
  game.frames(1);
  const Lane& top = game.w->lanes[0];
  ASSERT_EQ(top.car_count, 1);
  EXPECT_EQ(top.cars[0].width, 64);
  // The car starts at x 0 and moves 2 to the left in the first frame; ten frames more bring it to
  // -2 - 10 x 2 = -22.
  EXPECT_EQ(top.cars[0].x, -2);
  EXPECT_EQ(top.cars[0].y, kLaneY[0]);
  EXPECT_EQ(pagePixel(game.shown(), 10, kLaneY[0] + 8), 210) << "the test sheet's first 64-wide cell";
  for (int k = 1; k < kLaneCount; ++k) EXPECT_EQ(game.w->lanes[static_cast<std::size_t>(k)].car_count, 0) << k;
  game.frames(10);
  EXPECT_EQ(top.cars[0].x, -22);
}

TEST(Frames, EveryFrameLastsAtLeastThirtyMilliseconds) {
  Game game("pace", {.lanes = false});
  // Each clock read moves the clock on 4 ms, standing for the time a frame's own work takes.
  game.clock.perRead = 4;  // the frame's own work takes a few milliseconds
  const std::uint32_t start = game.clock.now;
  game.frames(10);
  EXPECT_GE(game.clock.now - start, 300u);
  // Ten frames of 30 ms give at least 300 ms; up to 8 ms over per frame is allowed for the reads
  // that end each wait.
  EXPECT_LE(game.clock.now - start, 300u + 10u * 8u);
}

}  // namespace
}  // namespace featherdash
