// The frame step and every rule of the road-crossing game.
#include "core/game.h"

#include "core/sound_setting.h"

#include <algorithm>
#include <cstdio>

namespace featherdash {

namespace {

// Frame numbers, one row per sequence, padded with zeros. Only the first kPlayerSequenceLengths[i]
// entries of each row are loaded in startPictures.
constexpr int kPlayerSequences[kPlayerSequenceCount][17] = {
    {0, 1, 1},
    {2, 3, 3},
    {4, 5, 5},
    {6, 7, 7},
    {8},
    {9},
    {10, 10, 10, 11, 11, 11, 10, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20},
    {20}};
constexpr int kPlayerSequenceLengths[kPlayerSequenceCount] = {3, 3, 3, 3, 1, 1, 17, 1};
constexpr int kChaserWander[2] = {0, 1};
constexpr int kChaserHold[4] = {2, 3, 4, 5};

// An empty dataDir leaves the bare name, which is resolved against the working directory.
std::filesystem::path dataFile(const World& w, const char* name) {
  return w.dataDir.empty() ? std::filesystem::path(name) : w.dataDir / name;
}

template <typename... Bobs>
void destroyAll(Bobs&... bobs) {
  (destroy_bob(&bobs), ...);
}

// Creates the cars of level layout level mod 3, taking their pictures from the sprite sheet,
// and sets which of the chaser and the hunter the level has.
void build_traffic(World& w, int level) {
  // The result is not checked; a failed load leaves w.picture without pixels, and buildLaneCars
  // receives it as it is.
  load_picture_file(w.picture, dataFile(w, kSpriteSheet));
  TrafficFlags flags;
  buildLaneCars(w.layouts, level, w.picture, w.display, w.lanes, flags);
  w.game.chaser_on = flags.chaser_on;
  w.game.hunter_on = flags.hunter_on;
}

void placePlayerAtStart(World& w) {
  set_bob_position(&w.player, kPlayerStartX, kPlayerStartY);
  set_bob_sequence(&w.player, SEQ_UP);
}

// Clamps in place, so with low 10 and high 20 a value of 25 becomes 20; std::clamp needs low <=
// high.
void limit(std::int32_t& v, int low, int high) { v = std::clamp(v, low, high); }

void moveHunter(World& w) {
  RoadGame& g = w.game;
  move_bob(&w.hunter, w.display);
  limit(w.hunter.x, kHunterMinX, kHunterMaxX);
  limit(w.hunter.y, kHunterMinY, kHunterMaxY);
  // The marker follows the hunter at a fixed offset below it and is drawn here. The hunter itself
  // is drawn later, in drawTheRest, on top of the player.
  set_bob_position(&w.hunter_marker, w.hunter.x, w.hunter.y + kMarkerBelowHunter);
  draw_bob(&w.hunter_marker, w.display, w.display.back);
  // turn_count grows every frame. Once it passes turn_interval, the hunter takes a new direction
  // at speed 3 and a new interval of 5 to 14 frames; an interval of 5 means the next turn comes on
  // the sixth call.
  if (++g.turn_count > g.turn_interval) {
    g.turn_count = 0;
    g.turn_interval = w.random.next() % 10 + 5;
    switch (w.random.next() % 4) {
      case 0: set_bob_velocity(&w.hunter, 3, 0); break;
      case 1: set_bob_velocity(&w.hunter, -3, 0); break;
      case 2: set_bob_velocity(&w.hunter, 0, 3); break;
      default: set_bob_velocity(&w.hunter, 0, -3); break;
    }
  }
}

void moveChaser(World& w) {
  const RoadGame& g = w.game;
  BOB& c = w.chaser;
  const BOB& p = w.player;
  // While playing with the player strictly between kChaserMinY and kStripBottom, the chaser steps
  // 3 pixels across and 2 up or down toward the player, without using its velocity. Vertical steps
  // stop at kChaserMinY and kChaserMaxY.
  if (g.mode == MODE_PLAYING && p.y > kChaserMinY && p.y < kStripBottom) {
    if (c.x < p.x)
      c.x += 3;
    else if (c.x > p.x)
      c.x -= 3;
    if (c.y > p.y && c.y > kChaserMinY)
      c.y -= 2;
    else if (c.y < p.y && c.y < kChaserMaxY)
      c.y += 2;
    return;
  }
  // Otherwise it wanders: on average once in 8 frames it takes a new velocity of -1, 0 or 1 on
  // each axis (0, 0 included). In MODE_CAUGHT, MODE_TAKEN and MODE_NEW_LEVEL it does not move at
  // all.
  if (g.mode == MODE_DYING || g.mode == MODE_HOME || g.mode == MODE_GAME_OVER || g.mode == MODE_PLAYING) {
    if (w.random.next() % 8 == 0) {
      const int dy = w.random.next() % 3 - 1;
      const int dx = w.random.next() % 3 - 1;
      set_bob_velocity(&c, dx, dy);
    }
    move_bob(&c, w.display);
    limit(c.y, kChaserMinY, kChaserMaxY);
    limit(c.x, kChaserMinX, kChaserMaxX);
  }
}

void play(World& w) {
  BOB& p = w.player;
  const std::int32_t x = p.x, y = p.y;
  // One direction per frame at most, tested in the order right, left, up, down, with 8 pixels a
  // step.
  if (key_down(w.io, DIK_RIGHT)) {
    p.x += 8;
    set_bob_sequence(&p, SEQ_RIGHT);
  } else if (key_down(w.io, DIK_LEFT)) {
    p.x -= 8;
    set_bob_sequence(&p, SEQ_LEFT);
  } else if (key_down(w.io, DIK_UP)) {
    p.y -= 8;
    set_bob_sequence(&p, SEQ_UP);
  } else if (key_down(w.io, DIK_DOWN)) {
    p.y += 8;
    set_bob_sequence(&p, SEQ_DOWN);
  }
  animate_bob(&p);
  // The clamp can undo a step: a player at kPlayerMaxX who presses right ends where it was, and so
  // makes no hop sound.
  limit(p.y, kPlayerMinY, kPlayerMaxY);
  limit(p.x, kPlayerMinX, kPlayerMaxX);
  animate_bob(&p);
  draw_bob(&p, w.display, w.display.back);
  // A step hops; a held key hops again each time the last hop has ended, not at every frame.
  if ((p.x != x || p.y != y) && !soundPlaying(w.io, kSoundHop)) playSound(w.io, kSoundHop);
}

void die(World& w) {
  RoadGame& g = w.game;
  animate_bob(&w.player);
  draw_bob(&w.player, w.display, w.display.back);
  // The post-increment means the test first holds when the timer was 101, so a death lasts 102
  // frames from the 0 set in meetHit.
  if (g.mode_timer++ > 100) {
    if (--g.lives <= 0) {
      // The game-over path leaves mode_timer as it is; the next meetHit sets it to 0 again.
      g.lives = 0;
      g.mode = MODE_GAME_OVER;
      playSound(w.io, kSoundGameOver);
      return;
    }
    placePlayerAtStart(w);
    animate_bob(&w.player);
    g.mode = MODE_PLAYING;
    g.mode_timer = 0;
  }
}

void caught(World& w) {
  RoadGame& g = w.game;
  // Draws nothing. After the same 102 frames the player goes on to MODE_DYING, where die counts
  // afresh from 0, so a catch takes about 204 frames before the player returns.
  if (g.mode_timer++ > 100) {
    g.mode_timer = 0;
    set_bob_sequence(&w.chaser, SEQ_CHASER_WANDER);
    g.mode = MODE_DYING;
    set_bob_sequence(&w.player, SEQ_RELEASED);
  }
}

void taken(World& w) {
  BOB& h = w.hunter;
  BOB& m = w.hunter_marker;
  BOB& p = w.player;
  const int targetX = p.x + kTakeOffsetX, targetY = p.y + kTakeOffsetY;
  // The marker shares the hunter's x and sits a fixed distance below it, so moving the hunter one
  // pixel per axis per frame moves the marker toward the target. run_frame does not call
  // moveHunter in MODE_TAKEN, so only this function moves the hunter then.
  if (m.x < targetX)
    ++h.x;
  else if (m.x > targetX)
    --h.x;
  if (m.y < targetY)
    ++h.y;
  else if (m.y > targetY)
    --h.y;
  set_bob_position(&m, h.x, h.y + kMarkerBelowHunter);
  draw_bob(&m, w.display, w.display.back);
  // The sequence is set only once, so that it is not started over on every frame while the marker
  // stays on the target.
  if (m.x == targetX && m.y == targetY && p.sequence != SEQ_TAKEN) set_bob_sequence(&p, SEQ_TAKEN);
  if (p.frame >= 20) {
    set_bob_sequence(&p, SEQ_TAKEN_END);
    w.game.mode = MODE_DYING;
  } else {
    animate_bob(&p);
    draw_bob(&p, w.display, w.display.back);
  }
}

void home(World& w) {
  RoadGame& g = w.game;
  animate_bob(&w.player);
  draw_bob(&w.player, w.display, w.display.back);
  // The test holds on the 52nd frame after meetHit set the timer to 0.
  if (g.mode_timer++ > 50) {
    ++g.crossings;
    g.mode_timer = 0;
    const int before = g.score / 2000;
    g.score += 100 + 10 * g.level;
    // An extra life comes each time the score passes a multiple of 2000: a score of 1950 at level
    // 2 gains 120 and reaches 2070, and 2070 / 2000 = 1 is more than 0.
    if (g.score / 2000 > before) {
      ++g.lives;
      playSound(w.io, kSoundExtraLife);
    }
    // check_collisions closes each slot as it is reached, so kGoalCount crossings fill every slot
    // of the level.
    if (g.crossings == kGoalCount) {
      g.mode = MODE_NEW_LEVEL;
      playSound(w.io, kSoundLevelDone);
    } else {
      placePlayerAtStart(w);
      g.mode = MODE_PLAYING;
    }
  }
}

}  // namespace

World::~World() {
  destroyTraffic(lanes);
  // close_display may run a second time after stop_game; on a closed display it only clears empty
  // fields again.
  close_display(display);
  if (io.deviceOpen) stop_sound(io);
}

std::unique_ptr<World> makeWorld() { return std::make_unique<World>(); }

int load_graphics(World& w, std::string* problem) {
  int ok = 1;
  // Only the first failure is written to *problem, but every later step still runs and ok stays 0.
  auto fail = [&](const char* name, const char* why) {
    if (ok && problem) *problem = std::string(name) + ": " + why;
    ok = 0;
  };
  PictureProblem why = PictureProblem::None;
  if (!load_picture_file(w.picture, dataFile(w, kRoadPicture), &why))
    fail(kRoadPicture, pictureProblemText(why));
  else if (!load_pixel_block(w.background, w.picture, 0, 0, 1))
    fail(kRoadPicture, "not an 8-bit picture of at least 640 x 480 pixels");
  unload_picture_file(w.picture);

  if (!load_picture_file(w.picture, dataFile(w, kSpriteSheet), &why)) {
    fail(kSpriteSheet, pictureProblemText(why));
    return ok;
  }
  if (w.picture.bits() != 8) {
    fail(kSpriteSheet, "not an 8-bit picture");
    unload_picture_file(w.picture);
    return ok;
  }
  // The display's palette comes from the sprite sheet only; the road picture's own palette is
  // never used.
  set_palette(w.display, w.picture.palette);
  int loaded = 1;
  // &= keeps loading the frames after one fails, so every frame that fits is still loaded.
  for (int f = 0; f < kPlayerFrames; ++f)
    loaded &= load_bob_frame(&w.player, w.picture, f, playerCell(f).column, playerCell(f).row, 0);
  for (int f = 0; f < kChaserFrames; ++f)
    loaded &= load_bob_frame(&w.chaser, w.picture, f, chaserCell(f).column, chaserCell(f).row, 0);
  loaded &= load_bob_frame(&w.hunter, w.picture, 0, kHunterCell.column, kHunterCell.row, 0);
  loaded &= load_bob_frame(&w.hunter_marker, w.picture, 0, kMarkerPixelX, kMarkerPixelY, 1);
  for (BOB& slot : w.goal_slots) loaded &= load_bob_frame(&slot, w.picture, 0, kGoalCell.column, kGoalCell.row, 0);
  if (!loaded) fail(kSpriteSheet, "too small for the game's sprite cells");
  unload_picture_file(w.picture);
  return ok;
}

StartReport startPictures(World& w) {
  StartReport report;
  // The display is opened first, since every create_bob below is given it. The results of
  // open_display and create_pixel_block are not checked.
  open_display(w.display, kScreenWidth, kScreenHeight, 8);
  create_pixel_block(w.background, 0, 0, kScreenWidth, kScreenHeight);

  create_bob(&w.player, w.display, kPlayerStartX, kPlayerStartY, kSpriteSize, kSpriteSize, kPlayerFrames,
             BOB_SHOWN | BOB_SEQUENCED);
  for (int i = 0; i < kPlayerSequenceCount; ++i)
    load_bob_sequence(&w.player, i, kPlayerSequenceLengths[i], kPlayerSequences[i]);
  set_bob_step_rate(&w.player, 5);

  create_bob(&w.chaser, w.display, kChaserStartX, kChaserStartY, kSpriteSize, kSpriteSize, kChaserFrames,
             BOB_SHOWN | BOB_SEQUENCED);
  load_bob_sequence(&w.chaser, SEQ_CHASER_WANDER, 2, kChaserWander);
  load_bob_sequence(&w.chaser, SEQ_CHASER_HOLD, 4, kChaserHold);
  set_bob_step_rate(&w.chaser, 3);
  set_bob_velocity(&w.chaser, 3, 0);

  // Both have six frames, of which only the first is ever loaded.
  create_bob(&w.hunter, w.display, kHunterStartX, kHunterStartY, kHunterWidth, kHunterHeight, 6, BOB_SHOWN | BOB_STILL);
  create_bob(&w.hunter_marker, w.display, kHunterStartX, kHunterStartY + kMarkerBelowHunter, kMarkerWidth,
             kMarkerHeight, 6, BOB_SHOWN | BOB_STILL);

  for (int k = 0; k < kGoalCount; ++k)
    create_bob(&w.goal_slots[static_cast<std::size_t>(k)], w.display, kGoalSlotX[static_cast<std::size_t>(k)], kGoalY,
               kSpriteSize, kSpriteSize, 1, BOB_SHOWN | BOB_STILL);

  report.picturesOk = load_graphics(w, &report.pictureProblem) == 1;
  return report;
}

void startPlay(World& w, StartReport& report, KeyboardDevice* keyboard, SystemKeys* systemKeys) {
  start_sound(w.io);
  if (!w.settingsFile.empty()) w.io.soundOn = readSoundSetting(w.settingsFile);
  std::string missing;
  for (int id = 0; id < kSoundCount; ++id) {
    const char* name = kSoundFiles[static_cast<std::size_t>(id)];
    // The names of missing sounds are joined with ", ", with no comma before the first.
    if (!loadSoundFile(w.io, id, dataFile(w, name))) missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) report.soundWarning = "missing or unreadable, played as silence: " + missing;
  start_input(w.io);
  start_keyboard(w.io, keyboard);
  w.io.systemKeys = systemKeys;
  // No joystick or mouse is opened: the game never reads them (controllers steer through the keyboard).

  const LaneReadResult lanes = read_lane_data(w.layouts, dataFile(w, kLaneFile));
  // Only a file that opened and gave every one of kLaneFileInts numbers counts as complete. At
  // most one warning is kept: a file that did not open, then a bad token, then a short file.
  report.lanesComplete = lanes.opened && lanes.numbers == kLaneFileInts;
  if (!lanes.opened)
    report.laneWarning = std::string(kLaneFile) + " is missing or unreadable: the lanes stay empty";
  else if (lanes.badToken)
    report.laneWarning = std::string(kLaneFile) + ": number " + std::to_string(lanes.numbers + 1) +
                         " is not a whole number; it and every later number are left at 0";
  else if (lanes.numbers < kLaneFileInts)
    report.laneWarning = std::string(kLaneFile) + " ends after " + std::to_string(lanes.numbers) + " of " +
                         std::to_string(kLaneFileInts) + " numbers; the rest are left at 0";

  const Rect screen{0, 0, w.display.screen_width, w.display.screen_height};
  // A single rectangle the size of the screen goes on the page that is the back page at this
  // moment.
  attach_clip_list(w.display, w.display.back, 1, &screen);
  // Without a clock frame_start is still 0 here, so every run gets the same seed.
  w.random.seed(start_frame_clock(w.display));
}

StartReport start_game(World& w, KeyboardDevice* keyboard, SystemKeys* systemKeys) {
  StartReport report = startPictures(w);
  startPlay(w, report, keyboard, systemKeys);
  return report;
}

// Only the first hit found is reported, tested in the order chaser, cars, marker, goal slots. It
// is called only in MODE_PLAYING, before anything moves this frame.
int check_collisions(World& w) {
  const RoadGame& g = w.game;
  BOB& p = w.player;
  if (g.chaser_on && bobs_collide(&p, &w.chaser) && p.y < kChaserReachY) return HIT_CHASER;
  for (Lane& lane : w.lanes)
    for (int i = 0; i < lane.car_count; ++i) {
      const BOB& car = lane.cars[static_cast<std::size_t>(i)];
      if (car.status && bobs_collide(&p, &car)) return HIT_CAR;
    }
  if (g.hunter_on && bobs_collide(&p, &w.hunter_marker) && p.y <= kMarkerReachY) return HIT_MARKER;
  for (int k = 0; k < kGoalCount; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    if (bobs_collide(&p, &w.goal_slots[slot]) && w.goalOpen[slot] && p.y < kGoalReachY) {
      // The slot closes as soon as it is reached, so it can score once per level and is no longer
      // drawn.
      w.goalOpen[slot] = 0;
      return HIT_GOAL;
    }
  }
  return HIT_NONE;
}

void start_level(World& w) {
  RoadGame& g = w.game;
  // gameOver sets level to -1, so the first level played is 0; draw_status shows it as 1.
  ++g.level;
  g.crossings = 0;
  w.goalOpen.fill(1);
  destroyTraffic(w.lanes);
  build_traffic(w, g.level);
  placePlayerAtStart(w);
  g.mode = MODE_PLAYING;
}

void draw_status(World& w) {
  char line[80];
  // The 80-byte buffer is well beyond what a label and an int can take.
  std::snprintf(line, sizeof line, "Score: %d", w.game.score);
  draw_text(w.display, line, 4, 0, kWhite, w.display.back);
  std::snprintf(line, sizeof line, "Lives: %d", w.game.lives);
  draw_text(w.display, line, 4, 16, kWhite, w.display.back);
  std::snprintf(line, sizeof line, "Level: %d", w.game.level + 1);
  draw_text(w.display, line, 580, 8, kWhite, w.display.back);
}

namespace {

// The page starts as the road picture.
void drawRoad(World& w) {
  DisplayState& d = w.display;
  // When no back page exists the lock fails and the road is not drawn. The lock is released here
  // because flip_pages refuses a locked back page.
  if (lock_back_page(d)) {
    draw_pixel_block(w.background, d.back_lock.pixels, d.back_lock.pitch, false, d.screen_width, d.screen_height);
    unlock_back_page(d);
  }
}

// What the player ran into ends the crossing: each hit has its mode and its sound.
void meetHit(World& w, int hit) {
  RoadGame& g = w.game;
  switch (hit) {
    case HIT_CAR:
      g.mode_timer = 0;
      set_bob_sequence(&w.player, SEQ_HIT);
      g.mode = MODE_DYING;
      playSound(w.io, kSoundSquash);
      break;
    case HIT_CHASER:
      g.mode_timer = 0;
      set_bob_sequence(&w.chaser, SEQ_CHASER_HOLD);
      // The player is moved onto the chaser, where caught keeps it until the release.
      set_bob_position(&w.player, w.chaser.x, w.chaser.y);
      g.mode = MODE_CAUGHT;
      playSound(w.io, kSoundCaught);
      break;
    case HIT_GOAL:
      g.mode_timer = 0;
      g.mode = MODE_HOME;
      playSound(w.io, kSoundGoal);
      break;
    case HIT_MARKER:
      g.mode_timer = 0;
      g.mode = MODE_TAKEN;
      playSound(w.io, kSoundTaken);
      break;
    default: break;
  }
}

// The player's part of the frame, by mode.
void stepPlayer(World& w) {
  // MODE_GAME_OVER and MODE_NEW_LEVEL draw no player.
  switch (w.game.mode) {
    case MODE_PLAYING: play(w); break;
    case MODE_DYING: die(w); break;
    case MODE_CAUGHT: caught(w); break;
    case MODE_TAKEN: taken(w); break;
    case MODE_HOME: home(w); break;
    default: break;
  }
}

// The open goal slots, the cars (moved, then drawn), the chaser and the hunter, over the player.
void drawTheRest(World& w) {
  const RoadGame& g = w.game;
  DisplayState& d = w.display;
  for (int k = 0; k < kGoalCount; ++k)
    if (w.goalOpen[static_cast<std::size_t>(k)]) draw_bob(&w.goal_slots[static_cast<std::size_t>(k)], d, d.back);

  // Cars move here, after check_collisions, so collisions are tested against the positions drawn
  // on the previous frame.
  for (Lane& lane : w.lanes)
    for (int i = 0; i < lane.car_count; ++i) {
      BOB& car = lane.cars[static_cast<std::size_t>(i)];
      if (!car.status) continue;
      move_bob(&car, d);
      draw_bob(&car, d, d.back);
    }

  if (g.chaser_on) {
    animate_bob(&w.chaser);
    draw_bob(&w.chaser, d, d.back);
  }
  // The hunter is drawn after its marker, which moveHunter or taken drew earlier in the frame.
  if (g.hunter_on) draw_bob(&w.hunter, d, d.back);
}

// After the last life: the game-over lines, and SPACE starts a new game.
void gameOver(World& w) {
  RoadGame& g = w.game;
  DisplayState& d = w.display;
  draw_text(d, kGameOverText, 270, 224, kWhite, d.back);
  draw_text(d, kRestartText, 205, 256, kWhite, d.back);
  if (keyDownAnywhere(w.io, DIK_SPACE)) {
    // -1 makes the next start_level begin at level 0. That happens on the following frame, since
    // start_level is called in run_frame before the player's step.
    g.level = -1;
    g.lives = 3;
    g.score = 0;
    g.mode = MODE_NEW_LEVEL;
  }
}

}  // namespace

void run_frame(World& w) {
  RoadGame& g = w.game;
  DisplayState& d = w.display;
  start_frame_clock(d);
  read_keyboard(w.io);

  // Order within the frame: the road first, then the collision test before anything moves, the
  // moving figures, the player, the rest over the player, and the status lines last so that they
  // lie on top.
  drawRoad(w);
  if (g.mode == MODE_PLAYING) meetHit(w, check_collisions(w));

  // The hunter stands still while taken steers it and while a level is being built.
  if (g.hunter_on && g.mode != MODE_TAKEN && g.mode != MODE_NEW_LEVEL) moveHunter(w);
  if (g.chaser_on) moveChaser(w);
  if (g.mode == MODE_NEW_LEVEL) start_level(w);

  stepPlayer(w);
  drawTheRest(w);
  if (g.mode == MODE_GAME_OVER) gameOver(w);
  draw_status(w);

  // No vertical blank to wait for: the window shows each page as it is flipped.
  flip_pages(d);
  updateSound(w.io);
  wait_frame_clock(d, kFrameMilliseconds);

  // Escape is read after the frame has been shown and waited for, so the frame in progress is
  // always finished.
  if (keyDownAnywhere(w.io, DIK_ESCAPE)) {
    w.quitPosted = true;
    w.quitCode = 0;
  }
}

void restore_after_switch(World& w) {
  // Software pages never lose their memory; the traffic and the pictures come back as on a
  // return to a display that had lost them.
  destroyTraffic(w.lanes);
  build_traffic(w, w.game.level);
  // No problem pointer is given, so failures here are not reported.
  load_graphics(w);
}

void switchAway(World& w) {
  // Repeated calls do nothing until switchBack clears the state again.
  if (!w.game.active) return;
  w.game.active = false;
  stop_all_sounds(w.io);
  updateSound(w.io);
}

void switchBack(World& w) {
  if (w.game.active) return;
  w.game.active = true;
  restore_after_switch(w);
}

void pauseGame(World& w) {
  if (w.game.paused) return;
  w.game.paused = true;
  stop_all_sounds(w.io);
  updateSound(w.io);
  // The picture last shown, with the paused line over it.
  DisplayState& d = w.display;
  // Nothing is shown if the display is not open or the two pages differ in size.
  if (!d.primary || !d.back || d.primary->pixels.size() != d.back->pixels.size()) return;
  // The shown picture is copied to the back page and then flipped, so the paused line appears over
  // the last frame.
  d.back->pixels = d.primary->pixels;
  draw_text(d, kPausedText, kPausedX, kPausedY, kWhite, d.back);
  flip_pages(d);
}

// Only the flag is cleared; sounds stopped by pauseGame are not started again.
void resumeGame(World& w) { w.game.paused = false; }

void togglePause(World& w) {
  if (w.game.paused)
    resumeGame(w);
  else
    pauseGame(w);
}

bool toggleSound(World& w) {
  setSoundOn(w.io, !w.io.soundOn);
  // The sound is switched even when the setting cannot be saved; the return value then is false.
  return w.settingsFile.empty() || writeSoundSetting(w.settingsFile, w.io.soundOn);
}

void stop_game(World& w) {
  destroyAll(w.player, w.chaser, w.hunter, w.hunter_marker);
  for (BOB& slot : w.goal_slots) destroy_bob(&slot);
  destroyTraffic(w.lanes);
  destroy_pixel_block(w.background);
  // The display is closed after the background block and every sprite made with it.
  close_display(w.display);
  stop_sound(w.io);
  stop_keyboard(w.io);
}

}  // namespace featherdash
