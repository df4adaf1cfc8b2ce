// bytemap IN.txt OUT.bin C=V ...: turns a text grid into bytes, one byte per character, by the
// mapping given (e.g. ".=0" "#=1" "o=2"). Lines starting with ';' and blank lines are skipped,
// so grids can carry comments. Any character without a mapping is an error.
#include "assetkit/assetkit.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: bytemap IN.txt OUT.bin C=V ...\n");
    return 2;
  }
  int map[256];
  for (int& m : map) m = -1;
  for (int i = 3; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.size() < 3 || arg[1] != '=') {
      std::fprintf(stderr, "bytemap: bad mapping '%s'\n", argv[i]);
      return 2;
    }
    map[static_cast<unsigned char>(arg[0])] = std::atoi(arg.c_str() + 2) & 0xFF;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "bytemap: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::uint8_t> out;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    for (char c : line) {
      int v = map[static_cast<unsigned char>(c)];
      if (v < 0) {
        std::fprintf(stderr, "%s:%d: no mapping for '%c'\n", argv[1], lineNo, c);
        return 1;
      }
      out.push_back(static_cast<std::uint8_t>(v));
    }
  }
  std::string error;
  if (!assetkit::writeBytes(argv[2], out, error)) {
    std::fprintf(stderr, "bytemap: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
