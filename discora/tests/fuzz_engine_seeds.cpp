// Writes the seed corpus of the engine-line fuzz target: the lines a match sends, a session of
// every player, positions near the end with passes, and lines the tool refuses.
//   writer TARGET FOLDER
#include "core/engine_protocol.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool put(const std::string& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
  out.close();
  if (out) return true;
  std::fprintf(stderr, "cannot write %s\n", file.c_str());
  return false;
}

// The lines of one short game as a match script sends them: to the referee and to the players.
std::vector<std::string> matchLines() {
  discora::EngineOptions quick;
  quick.tableBytes = 1 << 16;
  quick.nodeLimit = 500;
  discora::EngineSession referee(quick), player(quick);
  std::vector<std::string> lines{"LEVEL 5", "TIME 200", "NEW"};
  referee.handle("NEW");
  for (int move = 0; move < 12 && referee.handle("RESULT").rfind("RESULT PLAYING", 0) == 0; ++move) {
    const std::string position = referee.handle("SHOW");
    lines.push_back("RESULT");
    lines.push_back("SHOW");
    lines.push_back(position);
    lines.push_back("GO");
    player.handle(position);
    const std::string reply = player.handle("GO");
    const std::string play = reply == "PASS" ? "PLAY PASS" : "PLAY " + reply.substr(5);
    referee.handle(play);
    lines.push_back(play);
  }
  lines.push_back("MOVES");
  lines.push_back("QUIT");
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TARGET FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[2];
  const std::string start = discora::positionLine(discora::Position::start());
  // Ten empties at the bottom left, where both sides pass in many lines.
  const std::string nearEnd =
      "POSITION "
      "BBBBBBBBBR"
      "RBBRRRRRRR"
      "BBBRBRRRBR"
      "BBBRBBRBBR"
      "BRBRRBRRBR"
      ".BRRBBRBBR"
      "BBBRBRRRBR"
      "B..BRRBBRR"
      "...RBBBRRR"
      "...R.BRRRR"
      " B";
  // Blue's 2 leaves red without a move.
  const std::string redPasses =
      "POSITION "
      "BR........"
      ".........."
      ".........."
      ".........."
      ".........."
      ".........."
      ".........."
      ".........."
      ".........."
      "BRR......."
      " B";
  const struct {
    const char* name;
    std::vector<std::string> lines;
  } seeds[] = {
      {"match.txt", matchLines()},
      {"players.txt",
       {start, "LEVEL 1", "GO", "LEVEL 2", "GO", "LEVEL 3", "GO", "LEVEL 4", "GO", "LEVEL PLAIN 3", "GO", "LEVEL 5",
        "TIME 50", "GO", "PLAY 46", "MOVES", "GO"}},
      {"end.txt",
       {nearEnd, "MOVES", "GO", "PLAY 72", "RESULT", redPasses, "PLAY 2", "SHOW", "RESULT", "GO", "PLAY PASS"}},
      {"refused.txt",
       {"FOO", "POSITION ... B", "LEVEL 6", "LEVEL PLAIN 0", "TIME -5", "PLAY 100", "PLAY 0", "GO now", "",
        "  level 2\r", "go"}},
  };
  bool ok = true;
  for (const auto& seed : seeds) ok = put(folder + "/" + seed.name, seed.lines) && ok;
  return ok ? 0 : 1;
}
