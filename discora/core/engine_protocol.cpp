// Reading and carrying out the lines of discora-engine. Levels 1 to 4 and every move played go
// through the game's own Game, so the engine's answers and the referee's rules are the game's.
#include "core/engine_protocol.h"

#include "core/plain_player.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace discora {
namespace {

// The rules ask the window to show and wait; a game played for the protocol has no window.
class QuietView : public GameView {
 public:
  // Every callback does nothing, and pause returns at once, so the game's rules run without any
  // display or delay.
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

// Only spaces and tabs separate words, and runs of them yield no empty words. The views point into
// `line`, so they are valid only while that text lives.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t begin = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > begin) words.push_back(line.substr(begin, i - begin));
  }
  return words;
}

// Only `a` is folded to capitals, so `b` must be written in capitals. For example, "level" matches
// "LEVEL", but "LEVEL" would not match "level".
bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'a' && x <= 'z' ? x - 'a' + 'A' : x) == y;
         });
}

// from_chars must use up the whole word, so "12x" and "+5" both fail, and so does a value too
// large for int. On any failure `out` is left unchanged.
bool number(std::string_view word, int low, int high, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < low || value > high) return false;
  out = value;
  return true;
}

// Echoed input is cut to 40 characters, and every byte outside printable ASCII becomes '?', so an
// error line stays one printable line.
std::string shown(std::string_view word) {
  std::string s;
  for (char c : word.substr(0, 40)) s += (c >= 0x20 && c < 0x7f) ? c : '?';
  return s;
}

}  // namespace

bool parseCommand(std::string_view line, Command& out, std::string& error) {
  // A CRLF line ending leaves a '\r' that would otherwise stick to the last word.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::vector<std::string_view> words = wordsOf(line);
  // The command is reset so that no field from an earlier parse carries over. A blank line then
  // parses as Kind::Empty.
  out = Command{};
  if (words.empty()) return true;
  const std::string_view name = words[0];
  const std::size_t args = words.size() - 1;
  auto noArguments = [&](Command::Kind kind) {
    if (args != 0) {
      error = shown(name) + " takes no arguments";
      return false;
    }
    out.kind = kind;
    return true;
  };
  if (sameWord(name, "POSITION")) {
    if (args != 2) {
      error = "POSITION needs 100 cells and the side to move";
      return false;
    }
    const std::string_view cells = words[1], side = words[2];
    if (cells.size() != kCells) {
      error = "POSITION needs 100 cells, got " + std::to_string(cells.size());
      return false;
    }
    Position p;
    for (int i = 0; i < kCells; ++i) {
      const char c = cells[static_cast<std::size_t>(i)];
      // Cell letters and the side letter are case-sensitive, unlike command names. Character i
      // sets bit i, so "B" as the 45th character sets bitOf(44).
      if (c == 'B')
        p.blue |= bitOf(i);
      else if (c == 'R')
        p.red |= bitOf(i);
      else if (c != '.') {
        error = "cell " + std::to_string(i) + " is '" + shown(std::string_view(&c, 1)) + "', not '.', 'B' or 'R'";
        return false;
      }
    }
    if (side != "B" && side != "R") {
      error = "the side to move is B or R, not '" + shown(side) + "'";
      return false;
    }
    p.blueToMove = side == "B";
    out.kind = Command::Kind::Position;
    out.position = p;
    return true;
  }
  if (sameWord(name, "LEVEL")) {
    // "LEVEL PLAIN n" is checked before "LEVEL n", because both begin with LEVEL.
    if (args == 2 && sameWord(words[1], "PLAIN")) {
      if (!number(words[2], kMinPlainDepth, kMaxPlainDepth, out.value)) {
        error = "the plain player's depth is " + std::to_string(kMinPlainDepth) + " to " +
                std::to_string(kMaxPlainDepth) + ", not '" + shown(words[2]) + "'";
        return false;
      }
      out.kind = Command::Kind::Plain;
      return true;
    }
    if (args != 1 || !number(words[1], 1, 5, out.value)) {
      error = "LEVEL is 1 to 5, or PLAIN and a depth";
      return false;
    }
    out.kind = Command::Kind::Level;
    return true;
  }
  if (sameWord(name, "TIME")) {
    if (args != 1 || !number(words[1], 1, kMaxTimeMs, out.value)) {
      error = "TIME is 1 to " + std::to_string(kMaxTimeMs) + " milliseconds";
      return false;
    }
    out.kind = Command::Kind::Time;
    return true;
  }
  if (sameWord(name, "PLAY")) {
    if (args == 1 && sameWord(words[1], "PASS")) {
      out.kind = Command::Kind::Play;
      // PASS travels as kPass (-1), which lies outside the cell range 0..99.
      out.value = kPass;
      return true;
    }
    if (args != 1 || !number(words[1], 0, kCells - 1, out.value)) {
      error = "PLAY takes a cell 0 to 99, or PASS";
      return false;
    }
    out.kind = Command::Kind::Play;
    return true;
  }
  if (sameWord(name, "GO")) return noArguments(Command::Kind::Go);
  if (sameWord(name, "NEW")) return noArguments(Command::Kind::New);
  if (sameWord(name, "MOVES")) return noArguments(Command::Kind::Moves);
  if (sameWord(name, "SHOW")) return noArguments(Command::Kind::Show);
  if (sameWord(name, "RESULT")) return noArguments(Command::Kind::Result);
  if (sameWord(name, "QUIT")) return noArguments(Command::Kind::Quit);
  error = "unknown command '" + shown(name) + "'";
  return false;
}

// This writes the same letters that POSITION reads, so a SHOW answer can be sent back as a
// command.
std::string positionLine(const Position& position) {
  std::string s = "POSITION ";
  for (int i = 0; i < kCells; ++i) s += (position.blue & bitOf(i)) ? 'B' : (position.red & bitOf(i)) ? 'R' : '.';
  s += position.blueToMove ? " B" : " R";
  return s;
}

EngineSession::EngineSession(const EngineOptions& options) : options_(options), random_(options.seed) {
  // Made before the first GO, whose time budget would otherwise pay for clearing the table.
  if (options_.level == 5 && options_.plainDepth == 0) master_ = std::make_unique<Master>(options_.tableBytes);
}

EngineSession::~EngineSession() = default;

std::string EngineSession::handle(std::string_view line) {
  // The report is cleared for every line, so it describes a GO only on the line that ran one.
  lastGo_ = {};
  Command command;
  std::string error;
  // A command that needs no answer returns an empty string.
  if (!parseCommand(line, command, error)) return "ERROR " + error;
  switch (command.kind) {
    case Command::Kind::Empty: return {};
    case Command::Kind::Position: position_ = command.position; return {};
    case Command::Kind::New:
      position_ = Position::start();
      if (master_) master_->newGame();
      return {};
    case Command::Kind::Go: {
      const int move = go();
      return move == kPass ? "PASS" : "MOVE " + std::to_string(move);
    }
    case Command::Kind::Level:
      // Setting a level turns the plain player off, whereas LEVEL PLAIN keeps the level. In go, a
      // plain depth above zero is checked before the level.
      options_.level = command.value;
      options_.plainDepth = 0;
      if (options_.level == 5 && !master_) master_ = std::make_unique<Master>(options_.tableBytes);
      return {};
    case Command::Kind::Plain: options_.plainDepth = command.value; return {};
    case Command::Kind::Time: options_.timeMs = command.value; return {};
    case Command::Kind::Play: return play(command.value);
    case Command::Kind::Moves: {
      std::string s = "MOVES";
      // `t &= t - 1` clears the lowest set bit, so targets are listed in ascending cell order.
      for (Bits t = position_.targets(); t; t &= t - 1) {
        s += ' ';
        s += std::to_string(firstOf(t));
      }
      return s;
    }
    case Command::Kind::Show: return positionLine(position_);
    case Command::Kind::Result: {
      // The answer is PLAYING while either side can move. At the end an equal count goes to red,
      // and the counts follow as blue, then red.
      std::string s = !position_.over() ? "RESULT PLAYING " : position_.blueWins() ? "RESULT BLUE " : "RESULT RED ";
      s += std::to_string(countOf(position_.blue));
      s += ' ';
      s += std::to_string(countOf(position_.red));
      return s;
    }
    case Command::Kind::Quit: quit_ = true; return {};
  }
  return {};
}

int EngineSession::go() {
  // A side with no target answers PASS before any player is asked.
  if (!position_.targets()) return kPass;
  if (options_.plainDepth > 0) {
    const PlainResult r = plainMove(position_, options_.plainDepth, options_.nodeLimit);
    lastGo_ = {GoReport::Player::Plain, 0, options_.plainDepth, r.nodes, false, 0};
    return r.move;
  }
  if (options_.level == 5) {
    // A session started at another level creates the Master here on its first GO.
    if (!master_) master_ = std::make_unique<Master>(options_.tableBytes);
    SearchLimits limits;
    limits.time = std::chrono::milliseconds(options_.timeMs);
    limits.nodes = options_.nodeLimit;
    const SearchResult r = master_->search(position_, limits);
    lastGo_ = {GoReport::Player::Master, 5, r.depth, r.nodes, r.exact, r.score};
    return r.move;
  }
  // The game's own computer player, on the game's own board with the targets marked.
  QuietView view;
  // The Game gets a copy of the position as a board. TwoPlayers mode is used, and ListMoves for
  // the side to move fills the move list that ChooseTarget reads.
  Game game(view, random_);
  game.board() = position_.board();
  game.blueToMove = position_.blueToMove;
  game.mode = Mode::TwoPlayers;
  game.level = options_.level;
  game.ListMoves(position_.blueToMove ? 1 : 2);
  lastGo_ = {GoReport::Player::Computer, options_.level, 1, 0, false, 0};
  return game.ChooseTarget();
}

std::string EngineSession::play(int cell) {
  // Once neither side can move, neither a move nor a pass is accepted.
  if (position_.over()) return "ERROR the game is over";
  if (cell == kPass) {
    // A pass is legal only for a side with no target.
    if (position_.targets()) return "ERROR a side with a move cannot pass";
    position_ = position_.passed();
    return {};
  }
  // The game's own PlayMove: its turning, its passes and its end of the game.
  QuietView view;
  Game game(view, random_);
  game.board() = position_.board();
  game.blueToMove = position_.blueToMove;
  game.mode = Mode::TwoPlayers;
  game.ListMoves(position_.blueToMove ? 1 : 2);
  // The targets that ListMoves marked decide legality, so any cell without a marker is refused.
  if (game.cell(cell) != Cell::Marker) return "ERROR " + std::to_string(cell) + " is not a legal move";
  game.PlayMove(cell);
  Board board = game.board();
  std::replace(board.begin(), board.end(), Cell::Marker, Cell::Empty);
  // After PlayMove, blueToMove already reflects the hand-over, including a turn that comes
  // straight back to the same side.
  position_ = Position::fromBoard(board, game.blueToMove);
  return {};
}

}  // namespace discora
