// Start-up, games and levels from start to end: cleared levels with their bonus, lost and
// aborted games, whole levels played on the built mazes.
#include "core/sound_option.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace scurry {
namespace {

namespace fs = std::filesystem;
using test::Recorder;

// Flattens the ten fields of every rat slot into one vector, slot by slot, so that two whole games
// can be compared with a single equality check.
std::vector<std::int32_t> encodeRats(const std::array<Rat, kRatSlots>& rats) {
  std::vector<std::int32_t> out;
  for (const Rat& r : rats)
    out.insert(out.end(), {r.x, r.y, r.dir, r.age, r.sex, r.health, r.litter, r.birthTimer, r.pause, r.sterile});
  return out;
}

// Each run gets its own temporary folder holding a copy of the shipped level.lvl and a default
// score table. startUp is also given a SCURRY.INI path that the fixture never creates. rec is
// declared before g, so it is built before g takes it and destroyed after g.
struct GameRun {
  Recorder rec;
  std::unique_ptr<GameState> g = std::make_unique<GameState>(rec);
  fs::path dir;

  explicit GameRun(const char* name, std::uint32_t seed = 99) {
    dir = fs::temp_directory_path() / name;
    // This clears leftovers from an earlier run with the same name; without it, copy_file would
    // fail because the target level.lvl already exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(SCURRY_RUN "/level.lvl", dir / "level.lvl");
    EXPECT_TRUE(saveTable(dir / "scurry.dat", defaultTable()));
    EXPECT_TRUE(startUp(*g, seed, {dir / "level.lvl", dir / "scurry.dat", dir / "SCURRY.INI"}));
  }
  ~GameRun() { fs::remove_all(dir); }
};

// Each case first removes level.lvl and then writes the case's bytes, if any. The score path stays
// in the same folder, so scurry.dat must still be absent once startUp refuses the level file.
TEST(StartUp, RefusesMissingShortOrDamagedLevelFiles) {
  const fs::path dir = fs::temp_directory_path() / "scurry_flow_levels";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::vector<std::uint8_t> zeros(kLevelFileBytes, 0);
  std::vector<std::uint8_t> good(kLevelFileBytes);
  // Only the "short" case uses these bytes: the shipped file minus its last byte.
  std::ifstream(SCURRY_RUN "/level.lvl", std::ios::binary).read(reinterpret_cast<char*>(good.data()), kLevelFileBytes);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool write;
  };
  const Case cases[] = {{"missing", {}, false},
                        {"short", std::vector<std::uint8_t>(good.begin(), good.end() - 1), true},
                        {"40960 zero bytes", zeros, true}};
  for (const auto& tc : cases) {
    fs::remove(dir / "level.lvl");
    if (tc.write)
      std::ofstream(dir / "level.lvl", std::ios::binary)
          .write(reinterpret_cast<const char*>(tc.bytes.data()), static_cast<std::streamsize>(tc.bytes.size()));
    Recorder rec;
    auto g = std::make_unique<GameState>(rec);
    EXPECT_FALSE(startUp(*g, 1, {dir / "level.lvl", dir / "scurry.dat", {}})) << tc.what;
    EXPECT_EQ(rec.dialogs, std::vector<std::string>{"Can't find valid file | LEVEL.LVL"}) << tc.what;
    EXPECT_FALSE(fs::exists(dir / "scurry.dat")) << "nothing is written";
  }
  fs::remove_all(dir);
}

TEST(StartGame, ButtonsChooseLevelAndMultiplier) {
  // Button b gives level 10*b and multiplier 2^b. The starting rat count is level/2 + 8, so button
  // 3 gives level 30 and 23 rats.
  const int expected[4][2] = {{0, 1}, {10, 2}, {20, 4}, {30, 8}};
  for (int b = 0; b < 4; ++b) {
    // Each button needs a fresh game, because startGame works only from the title screen, as the
    // last check of the loop shows.
    GameRun run("scurry_flow_start");
    GameState& g = *run.g;
    EXPECT_TRUE(g.titleShowing);
    EXPECT_TRUE(g.halted);
    ASSERT_TRUE(startGame(g, b));
    EXPECT_EQ(g.levelIndex, expected[b][0]);
    EXPECT_EQ(g.multiplier, expected[b][1]);
    EXPECT_FALSE(g.titleShowing);
    EXPECT_FALSE(g.halted);
    EXPECT_EQ(g.view.firstColumn, 4);
    EXPECT_EQ(g.view.firstRow, 6);
    EXPECT_EQ(countRats(g).males + countRats(g).females, expected[b][0] / 2 + 8);
    EXPECT_EQ(run.rec.log.back(), "level " + std::to_string(expected[b][0]));
    EXPECT_FALSE(startGame(g, 0)) << "only from the title screen";
  }
}

TEST(LevelCleared, BonusCountUpAndNextLevel) {
  struct Case {
    int level, seconds, multiplier, added;
    const char* lastLine;
    int nextLevel;
  };
  // In each case the last line shown is ten times the multiplier below the points added. For
  // example, 350 added shows "340 bonus points", and 8*890 = 7120 added shows 7040. At the last
  // level (39), the next level stays 39.
  const Case cases[] = {{0, 30, 1, 350, "340 bonus points", 1},
                        {0, 100, 1, 0, "No bonus...", 1},
                        {0, 99, 2, 20, "0 bonus points", 1},
                        {39, 0, 8, 8 * 890, "7040 bonus points", 39}};
  for (const auto& tc : cases) {
    GameRun run("scurry_flow_cleared");
    GameState& g = *run.g;
    startGame(g, 0);
    g.levelIndex = tc.level;
    g.multiplier = tc.multiplier;
    g.seconds = tc.seconds;
    g.score = 1000;
    g.tickCounter = 17;
    run.rec.log.clear();
    levelCleared(g);
    EXPECT_EQ(g.score, 1000 + tc.added);
    EXPECT_EQ(run.rec.lines.front(), "Well Done!");
    EXPECT_EQ(run.rec.lines[1], "That took " + std::to_string(tc.seconds) + " seconds");
    EXPECT_EQ(run.rec.lines.back(), tc.lastLine);
    EXPECT_EQ(run.rec.log[1], "sound WELLDONE.WAV");
    // The count-up takes one step per 10 base points and waits 40 ms between steps, plus a fixed
    // 2000 ms. For example, 350 points gives 35 steps and (35-1)*40 + 2000 = 3360 ms. No bonus
    // gives only 2000 ms.
    const int steps = (tc.added / tc.multiplier) / 10;
    EXPECT_EQ(run.rec.waitedMs, (steps > 0 ? (steps - 1) * 40 : 0) + 2000);
    EXPECT_EQ(g.levelIndex, tc.nextLevel);
    EXPECT_FALSE(g.halted);
    EXPECT_EQ(g.seconds, 0);
    EXPECT_EQ(g.tickCounter, 17);  // the game clock runs on across levels
    EXPECT_EQ(run.rec.log.back(), "level " + std::to_string(tc.nextLevel));
  }
}

TEST(GameLost, DialogScoreAndTitle) {
  GameRun run("scurry_flow_lost");
  GameState& g = *run.g;
  startGame(g, 1);
  g.score = 450;
  // With one bomb in stock, pickTool can hold it, so the test can check that gameLost drops the
  // held tool and resets the cursor.
  g.stock[kBomb] = 1;
  pickTool(g, kBomb);
  run.rec.log.clear();
  gameLost(g);
  EXPECT_EQ(g.held, kNoTool);
  EXPECT_EQ(run.rec.cursor, kNoTool);
  EXPECT_EQ(run.rec.log,
            (std::vector<std::string>{"sound WEWIN.WAV", "lose", "sound VICTORY.WAV", "name", "gameover"}));
  EXPECT_TRUE(g.titleShowing);
  EXPECT_TRUE(g.halted);
  EXPECT_EQ(g.highScores[0].score, 450);
  EXPECT_EQ(g.highScores[0].level, 10);
  // The new top entry is already on disk when gameLost returns, so the table is saved there, not
  // at shut-down.
  EXPECT_EQ(readTable(run.dir / "scurry.dat")->at(0).nameText(), "Ratcatcher");
}

// On the title screen abortGame returns false without asking. In play, "No" keeps the game
// running, while "Yes" returns to the title. Either way, a score of 15 lands in the last of the
// ten default slots.
TEST(Abort, AsksFirst) {
  GameRun run("scurry_flow_abort");
  GameState& g = *run.g;
  EXPECT_FALSE(abortGame(g)) << "nothing to abort on the title screen";
  EXPECT_TRUE(run.rec.dialogs.empty());
  startGame(g, 0);
  g.score = 15;
  run.rec.answer = MsgAnswer::No;
  EXPECT_FALSE(abortGame(g));
  EXPECT_FALSE(g.titleShowing);
  EXPECT_FALSE(g.halted);
  run.rec.answer = MsgAnswer::Yes;
  EXPECT_TRUE(abortGame(g));
  EXPECT_EQ(run.rec.dialogs.back(), "Are you sure you want to abort? | Scurry!");
  EXPECT_TRUE(g.titleShowing);
  EXPECT_TRUE(g.halted);
  EXPECT_EQ(g.highScores[9].score, 15);
}

TEST(Commands, PauseAndSound) {
  GameRun run("scurry_flow_commands");
  GameState& g = *run.g;
  EXPECT_TRUE(pauseCommand(g));  // the title screen ignores it
  EXPECT_TRUE(g.halted);
  startGame(g, 0);
  // In play, the return value reads as the halted state after the command: true after the first
  // press, false after the second.
  EXPECT_TRUE(pauseCommand(g));
  EXPECT_FALSE(pauseCommand(g));
  // With no SCURRY.INI present, the option starts at 1; one soundCommand turns it to 0, and
  // shutDown writes that value to the file.
  EXPECT_EQ(g.soundOption, 1);
  soundCommand(g);
  EXPECT_EQ(g.soundOption, 0);
  ASSERT_TRUE(shutDown(g));
  EXPECT_EQ(readSoundOption(run.dir / "SCURRY.INI"), 0);
}

TEST(Commands, AnOddSoundValueMeansSilenceAndIsKept) {
  GameRun run("scurry_flow_sound7");
  ASSERT_TRUE(writeSoundOption(run.dir / "SCURRY.INI", 7));
  Recorder rec;
  auto g = std::make_unique<GameState>(rec);
  ASSERT_TRUE(startUp(*g, 3, {run.dir / "level.lvl", run.dir / "scurry.dat", run.dir / "SCURRY.INI"}));
  EXPECT_EQ(g->soundOption, 7);
  startGame(*g, 0);
  g->stock[kGas] = 1;
  pickTool(*g, kGas);
  // The loop walks cells row by row from row 12, column 0, until a placement succeeds, which it
  // detects by held returning to kNoTool.
  for (int cell = 32 * 12; g->held != kNoTool; ++cell) placeTool(*g, cell % 32, cell / 32);
  for (int t = 0; t < 500; ++t) tick(*g);
  EXPECT_TRUE(rec.sounds.empty());
  ASSERT_TRUE(shutDown(*g));
  EXPECT_EQ(readSoundOption(run.dir / "SCURRY.INI"), 7);
}

TEST(WholeGames, ASeedReplaysTheSameGame) {
  // Each play starts from button 2 (level 20) and runs up to 3000 frames or until the title
  // returns. Equal seeds must give equal rat slots and an equal random state; seeds 11 and 12 must
  // give different rats.
  auto play = [](std::uint32_t seed) {
    GameRun run("scurry_flow_replay", seed);
    startGame(*run.g, 2);
    for (int t = 0; t < 3000 && !run.g->titleShowing; ++t) runFrame(*run.g);
    return std::make_pair(encodeRats(run.g->rats), run.g->random.state());
  };
  EXPECT_EQ(play(11), play(11));
  EXPECT_NE(play(11).first, play(12).first);
}

// A simple player: whenever a bomb is in stock, drop it on the cell of the first live rat.
bool bombFirstRat(GameState& g) {
  if (g.stock[kBomb] == 0) return false;
  for (const Rat& r : g.rats) {
    // Dead rats and the killer are skipped.
    if (r.health <= 0 || r.sex == kKiller) continue;
    // Rat positions are in pixels, 20 per cell. Only a rat standing on a tunnel cell is bombed,
    // and its pixel position divided by 20 gives the cell.
    if (!g.maze.isTunnelAt(r.x, r.y)) continue;
    pickTool(g, kBomb);
    placeTool(g, r.x / 20, r.y / 20);
    return true;
  }
  return false;
}

TEST(WholeGames, ABomberClearsTheFirstLevels) {
  GameRun run("scurry_flow_play", 2024);
  GameState& g = *run.g;
  startGame(g, 0);
  int frames = 0;
  // The loop stops at level 3, at the title screen, or after 200000 frames. A pass needs three
  // WELLDONE sounds, one per cleared level.
  while (g.levelIndex < 3 && !g.titleShowing && frames < 200000) {
    bombFirstRat(g);
    runFrame(g);
    ++frames;
  }
  EXPECT_EQ(g.levelIndex, 3) << "after " << frames << " frames";
  EXPECT_GT(g.score, 0);
  EXPECT_EQ(std::count(run.rec.sounds.begin(), run.rec.sounds.end(), "WELLDONE.WAV"), 3);
}

TEST(WholeGames, UnchallengedRatsOverrunTheMaze) {
  GameRun run("scurry_flow_overrun", 7);
  GameState& g = *run.g;
  // Button 3 starts level 30 and nobody acts. runFrame's last result must be Lost, with the
  // population at least kLosingPopulation.
  startGame(g, 3);
  Population p = Population::GoesOn;
  int frames = 0;
  while (!g.titleShowing && frames < 200000) {
    p = runFrame(g);
    ++frames;
  }
  EXPECT_EQ(p, Population::Lost);
  EXPECT_EQ(g.levelIndex, 30);
  EXPECT_EQ(run.rec.log.back(), "gameover");
  const RatCount n = countRats(g);
  EXPECT_GE(n.males + n.females, kLosingPopulation);
}

}  // namespace
}  // namespace scurry
