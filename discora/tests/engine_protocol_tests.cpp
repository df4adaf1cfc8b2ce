// discora-engine's line protocol, through the session the tool runs line by line.
#include "core/engine_protocol.h"
#include "core/plain_player.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace discora;
using namespace discora::testing;

namespace {

// A GameView that drops every notification, so a Game can be driven with no window in
// randomPositions and in the level comparison below.
struct Quiet : GameView {
  void cellChanged(int) override {}
  void setCellVisible(int, bool) override {}
  void playDrop() override {}
  void turnDisc(int, Cell) override {}
  void showTurn(bool) override {}
  void showCounts(int, int) override {}
  void showMarkers() override {}
  void prepareTicker() override {}
  void showGameOver() override {}
  void showResult(bool) override {}
  void pause(int) override {}
};

// A small table keeps the sessions of these tests quick to make.
EngineOptions quickOptions() {
  EngineOptions o;
  // 65536 bytes of table, against the default, keeps building a session cheap when many are made
  // per test.
  o.tableBytes = 1 << 16;
  o.timeMs = 20;
  return o;
}

// Builds the POSITION line for a board given as rows; 'B' sets blue to move and any other letter
// red.
std::string positionOf(const std::vector<std::string>& rows, char side) {
  return positionLine(Position::fromBoard(parseBoard(rows), side == 'B'));
}

// Blue on 44 and 55, red on 45 and 54, blue to move: 44 + 2 + 8 + 2 + 44 = 100 cells. The whole
// line is 9 + 100 + 2 = 111 characters, so substr(0, 110) keeps everything up to the space before
// the side letter, and adding "R" hands the same start to red.
const std::string kStart =
    "POSITION " + std::string(44, '.') + "BR" + std::string(8, '.') + "RB" + std::string(44, '.') + " B";

// Blue's 2 turns red's 1; red is left without a move and the turn comes back to blue.
const std::vector<std::string> kRedMustPass = {
    "B R . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
    ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", "B R R . . . . . . .",
};
// Blue's 2 ends the game at three discs each.
const std::vector<std::string> kEndsEven = {
    "B R . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
    ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . R R R",
};

TEST(EngineProtocol, AnswersEachLineAsDocumented) {
  struct Step {
    std::string line;
    std::string reply;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Blue's 2 flanks red's 1 against blue's 0. Red is left with 91 and 92 against the edge, where
  // nothing can be flanked, so red has no move.
  const std::string redPasses = positionOf(kRedMustPass, 'B');
  // What SHOW prints once red's pass has been applied on its own: the top row all blue and blue to
  // move again. Its only move is 93, across red's 91 and 92 from blue's 90.
  const std::string afterPass = positionLine(Position::fromBoard(
      parseBoard({"B B B . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
                  ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
                  ". . . . . . . . . .", "B R R . . . . . . ."}),
      true));
  // Steps in one case share a session, so each depends on the lines before it. An empty reply
  // means the line is taken without an answer. In the equal-counts case blue's 2 leaves three
  // discs each, 0 to 2 against 97 to 99, with no move for either side. GO on a finished game still
  // answers PASS, but PLAY is refused.
  const Case cases[] = {
      {"the start and a first move",
       {{"NEW", ""},
        {"SHOW", kStart},
        {"MOVES", "MOVES 35 46 53 64"},
        {"RESULT", "RESULT PLAYING 2 2"},
        {"PLAY 46", ""},
        {"MOVES", "MOVES 34 36 56"},
        {"RESULT", "RESULT PLAYING 4 1"},
        {"PLAY 46", "ERROR 46 is not a legal move"},
        {"PLAY PASS", "ERROR a side with a move cannot pass"}}},
      {"a position given, read back as given",
       {{kStart.substr(0, 110) + "R", ""}, {"SHOW", kStart.substr(0, 110) + "R"}}},
      {"the side left without a move passes",
       {{redPasses, ""}, {"PLAY 2", ""}, {"SHOW", afterPass}, {"MOVES", "MOVES 93"}}},
      {"a side without a move answers GO with PASS and passes",
       {{positionOf(kRedMustPass, 'R'), ""},
        {"GO", "PASS"},
        {"MOVES", "MOVES"},
        {"PLAY PASS", ""},
        {"SHOW", redPasses}}},
      {"the end with equal counts goes to red",
       {{positionOf(kEndsEven, 'B'), ""},
        {"PLAY 2", ""},
        {"RESULT", "RESULT RED 3 3"},
        {"GO", "PASS"},
        {"PLAY 3", "ERROR the game is over"}}},
      {"lines it cannot read",
       {{"FOO", "ERROR unknown command 'FOO'"},
        {"POSITION ... B", "ERROR POSITION needs 100 cells, got 3"},
        {"POSITION " + std::string(99, '.') + "x B", "ERROR cell 99 is 'x', not '.', 'B' or 'R'"},
        {"POSITION " + std::string(100, '.') + " W", "ERROR the side to move is B or R, not 'W'"},
        {"POSITION " + std::string(100, '.'), "ERROR POSITION needs 100 cells and the side to move"},
        {"LEVEL 0", "ERROR LEVEL is 1 to 5, or PLAIN and a depth"},
        {"LEVEL 6", "ERROR LEVEL is 1 to 5, or PLAIN and a depth"},
        {"LEVEL PLAIN 11", "ERROR the plain player's depth is 1 to 10, not '11'"},
        {"TIME 0", "ERROR TIME is 1 to 3600000 milliseconds"},
        {"TIME 5x", "ERROR TIME is 1 to 3600000 milliseconds"},
        {"PLAY 100", "ERROR PLAY takes a cell 0 to 99, or PASS"},
        {"GO now", "ERROR GO takes no arguments"},
        {"SHOW", kStart}}},
      {"blank lines, blanks around words, lower case and a carriage return",
       {{"", ""},
        {"  \t ", ""},
        {"  level   plain 1 \r", ""},
        {"new\r", ""},
        {"moves", "MOVES 35 46 53 64"},
        {"  TIME\t50  ", ""}}},
  };
  for (const Case& c : cases) {
    // A fresh session for each case, so no case depends on the position or settings left by
    // another.
    EngineSession session(quickOptions());
    for (const Step& s : c.steps) EXPECT_EQ(session.handle(s.line), s.reply) << c.what << ": " << s.line;
    // None of these lines is QUIT; blank, unknown and refused lines must leave the session
    // running.
    EXPECT_FALSE(session.quitting()) << c.what;
  }
}

// QUIT has no reply line; a driver can only tell the session is done through quitting().
TEST(EngineProtocol, QuitEndsTheSession) {
  EngineSession session(quickOptions());
  EXPECT_EQ(session.handle("QUIT"), "");
  EXPECT_TRUE(session.quitting());
}

TEST(EngineProtocol, EveryPlayerAnswersTheOnlyMove) {
  // Red's only move is 3.
  const std::string onlyMove = positionLine(Position::fromBoard(
      parseBoard({"R B B . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
                  ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .", ". . . . . . . . . .",
                  ". . . . . . . . . .", ". . . . . . . . . ."}),
      false));
  // With one legal move, every player, plain or leveled, must give that move whatever its search
  // would prefer.
  for (const char* player : {"LEVEL 1", "LEVEL 2", "LEVEL 3", "LEVEL 4", "LEVEL 5", "LEVEL PLAIN 1", "LEVEL PLAIN 4"}) {
    EngineSession session(quickOptions());
    EXPECT_EQ(session.handle(player), "") << player;
    EXPECT_EQ(session.handle(onlyMove), "") << player;
    EXPECT_EQ(session.handle("GO"), "MOVE 3") << player;
  }
}

// Positions of random games, with the side to move.
std::vector<Position> randomPositions(int count, unsigned seed) {
  // The fixed seed makes the same positions come back on every run, so a failure can be repeated.
  std::mt19937 rng(seed);
  std::vector<Position> out;
  // Games that end before their drawn number of moves add nothing, so the loop runs until `count`
  // positions are kept.
  while (static_cast<int>(out.size()) < count) {
    Quiet view;
    ScriptedRandom random;
    Game game(view, random);
    game.NewBoard();
    game.mode = Mode::TwoPlayers;
    // Each game stops after 0 to 79 random moves, so the positions range from the opening to far
    // into the game.
    const int moves = static_cast<int>(rng() % 80);
    for (int i = 0; i < moves && !game.finished; ++i)
      game.PlayMove(game.moveList()[static_cast<int>(rng() % static_cast<unsigned>(game.moveList().size()))].target);
    if (game.finished) continue;
    Board b = game.board();
    // Marker cells on the game's board are cleared to Empty, so the position holds only discs.
    std::replace(b.begin(), b.end(), Cell::Marker, Cell::Empty);
    out.push_back(Position::fromBoard(b, game.blueToMove));
  }
  return out;
}

// A session at levels 1 to 4 must answer GO with the move the game's own ChooseTarget picks,
// random choices included.
TEST(EngineProtocol, LevelsOneToFourChooseAsTheGameDoes) {
  const std::vector<Position> positions = randomPositions(60, 21);
  for (int level = 1; level <= 4; ++level) {
    EngineOptions options = quickOptions();
    // The session and the SeededRandom below both start from 99, so any random draws they make
    // stay in step.
    options.seed = 99;
    EngineSession session(options);
    session.handle("LEVEL " + std::to_string(level));
    // The game's own player, drawing from the same stream.
    SeededRandom random(99);
    Quiet view;
    for (const Position& p : positions) {
      // A new Game for each position, but `random` is shared across all of them, just as the
      // session keeps one stream across its GOs.
      Game game(view, random);
      game.board() = p.board();
      game.blueToMove = p.blueToMove;
      game.mode = Mode::TwoPlayers;
      game.level = level;
      // ListMoves takes the side as 1 for blue and 2 for red, as discOf does in these tests.
      game.ListMoves(p.blueToMove ? 1 : 2);
      const int expected = game.ChooseTarget();
      // The game chooses first, then the session gets the same position and its GO; both have
      // taken the same draws up to this point.
      session.handle(positionLine(p));
      EXPECT_EQ(session.handle("GO"), "MOVE " + std::to_string(expected)) << "level " << level << "\n"
                                                                          << boardText(p.board());
    }
  }
}

TEST(EngineProtocol, ThePlainPlayerAnswersItsSearch) {
  for (int depth : {1, 3}) {
    EngineSession session(quickOptions());
    session.handle("LEVEL PLAIN " + std::to_string(depth));
    // Seeds 23 and 25, so the two depths see different positions.
    for (const Position& p : randomPositions(10, 22 + static_cast<unsigned>(depth))) {
      session.handle(positionLine(p));
      EXPECT_EQ(session.handle("GO"), "MOVE " + std::to_string(plainMove(p, depth).move)) << "depth " << depth;
      // lastGo records which player answered the GO, so the plain player is shown to have chosen
      // the move itself.
      EXPECT_EQ(session.lastGo().player, GoReport::Player::Plain);
    }
  }
}

TEST(EngineProtocol, AWholeGameRefereedThroughTheLines) {
  // Master on a few thousand positions a move against the plain player, each told the referee's
  // position before its GO, every answer one of the referee's moves.
  EngineOptions masterOptions = quickOptions();
  // A node limit of 3000 keeps each of the master's GOs short, whatever the clock allows.
  masterOptions.nodeLimit = 3000;
  EngineSession referee(quickOptions()), master(masterOptions), plain(quickOptions());
  plain.handle("LEVEL PLAIN 2");
  referee.handle("NEW");
  int moves = 0;
  // rfind(prefix, 0) == 0 is a prefix test: the loop runs while the referee still reports the game
  // in play.
  while (referee.handle("RESULT").rfind("RESULT PLAYING", 0) == 0) {
    // A guard against a loop that never ends; a game on 100 cells cannot need anywhere near 200
    // moves.
    ASSERT_LT(++moves, 200);
    const std::string position = referee.handle("SHOW");
    // The last character of a POSITION line is the side to move: blue is the master, red the plain
    // player.
    EngineSession& mover = position.back() == 'B' ? master : plain;
    ASSERT_EQ(mover.handle(position), "");
    const std::string reply = mover.handle("GO");
    // The referee passes for a side with no move (see the case above), so the side named by SHOW
    // always has one, and every answer must be a MOVE.
    ASSERT_EQ(reply.rfind("MOVE ", 0), 0u) << reply;
    // Skips the five characters of "MOVE ".
    const std::string cell = reply.substr(5);
    // With a trailing space added, every listed cell sits between two spaces, so " 4 " cannot
    // match inside " 46 ".
    const std::string legal = referee.handle("MOVES") + " ";
    EXPECT_NE(legal.find(" " + cell + " "), std::string::npos) << reply << " not in " << legal;
    ASSERT_EQ(referee.handle("PLAY " + cell), "");
  }
  std::istringstream result(referee.handle("RESULT"));
  std::string word, winner;
  int blue = 0, red = 0;
  // RESULT reads as the word, the winner, then blue's count and red's.
  result >> word >> winner >> blue >> red;
  // Equal counts go to red, as the equal-counts case shows, so only blue > red makes blue the
  // winner.
  EXPECT_EQ(winner, blue > red ? "BLUE" : "RED");
  EXPECT_TRUE(referee.position().over());
}

}  // namespace
