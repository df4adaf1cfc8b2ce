// The tool as a whole process: a copy of it in a scratch folder with sources beside it.
#include "core/convert.h"
#include "platform/save_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The source layout is width, height, a zero 32-bit word, then w x h copies of the one fill word.
// Every pixel has the same colour, so the result size depends only on the dimensions.
std::vector<std::uint8_t> image(std::uint16_t w, std::uint16_t h, std::uint16_t fill) {
  std::vector<std::uint8_t> b;
  platform::LeWriter wr(b);
  wr.u16(w);
  wr.u16(h);
  wr.u32(0);
  for (int i = 0; i < w * h; ++i) wr.u16(fill);
  return b;
}

class Tool : public ::testing::Test {
 public:
  void SetUp() override {
    // The folder name holds the process id and the test name, so parallel test processes and the
    // separate tests never share a folder. Any folder left by an earlier run is removed first.
    dir = fs::temp_directory_path() / ("skinconv_tool_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The tool is copied in and run from this folder. The tests read its results only here, next
    // to the copy.
    fs::copy_file(SKINCONV_EXE, dir / "skinconv");
  }
  void TearDown() override {
    ::chmod(dir.c_str(), 0700);
    fs::remove_all(dir);
  }
  void put(const char* name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(platform::saveFile(dir / name, bytes));
  }
  void putAll() {
    put("01.img", image(3, 2, 0xF800));
    put("02.img", image(4, 4, 0x07E0));
    put("03.img", image(5, 1, 0x001F));
    put("back.img", image(1, 1, 0xFFFF));
  }
  // Runs the tool from another working directory; returns its exit code and standard error.
  int run(std::string* err = nullptr, const std::string& display = "") {
    // The error file is kept beside the folder, not inside it. It then never shows up among the
    // tool's files, and it can still be written while the folder is read-only.
    const fs::path errFile = dir.parent_path() / (dir.filename().string() + ".err");
    // Because of `cd /` the tool cannot find its sources through the working directory. `env -u`
    // clears both display variables, so the tool sees a display only when `display` names one,
    // such as "DISPLAY=:4999".
    const std::string cmd = "cd / && env -u DISPLAY -u WAYLAND_DISPLAY " + display + " '" +
                            (dir / "skinconv").string() + "' 2>'" + errFile.string() + "'";
    int status = std::system(cmd.c_str());
    if (err) {
      auto bytes = platform::readFile(errFile);
      *err = bytes ? std::string(bytes->begin(), bytes->end()) : "";
    }
    fs::remove(errFile);
    // system returns a wait status. A tool killed by a signal gives -1, which never equals an
    // expected 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool has(const char* name) { return fs::exists(dir / name); }
  fs::path dir;
};

TEST_F(Tool, ConvertsAllFourBesideItselfAndDeletesSources) {
  putAll();
  std::string err;
  EXPECT_EQ(run(&err), 0);
  EXPECT_EQ(err, "");
  for (const char* gone : {"01.img", "02.img", "03.img", "back.img"}) EXPECT_FALSE(has(gone)) << gone;
  // 01.img is 3 x 2, and stride(3) is 12, so 54 + 24. 02.img is 4 x 4 at stride 12. 03.img is 5 x
  // 1 at stride 16. back.img becomes back.wrk, the 58-byte one-pixel bitmap.
  EXPECT_EQ(fs::file_size(dir / "01.skn"), 54u + 12u * 2u);
  EXPECT_EQ(fs::file_size(dir / "02.skn"), 54u + 12u * 4u);
  EXPECT_EQ(fs::file_size(dir / "03.skn"), 54u + 16u);
  EXPECT_EQ(fs::file_size(dir / "back.wrk"), 58u);
}

TEST_F(Tool, LargePicturesStreamInBlocksToTheSameBytesAsInMemory) {
  // 300 x 500 spans several blocks with a short last one; 65535 x 3 has rows longer than a block.
  auto ramp = [](std::uint16_t w, std::uint16_t h) {
    auto b = image(w, h, 0);
    // The hashed bytes make neighbouring rows and blocks differ, so a block written at the wrong
    // offset changes the output.
    for (std::size_t i = 8; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 2654435761u >> 11);
    return b;
  };
  // The sizes are 7 x 1 (one short padded row) and 1 x 2000 (many one-pixel rows), beside the two
  // cases named above.
  const std::vector<std::uint8_t> sources[] = {ramp(300, 500), ramp(65535, 3), ramp(7, 1), ramp(1, 2000)};
  put("01.img", sources[0]);
  put("02.img", sources[1]);
  put("03.img", sources[2]);
  put("back.img", sources[3]);
  ASSERT_EQ(run(), 0);
  const char* results[] = {"01.skn", "02.skn", "03.skn", "back.wrk"};
  for (int i = 0; i < 4; ++i) {
    auto written = platform::readFile(dir / results[i]);
    ASSERT_TRUE(written) << results[i];
    // The file the tool streamed must equal, byte for byte, what convertImage produces in memory
    // from the same source.
    EXPECT_TRUE(*written == *skinconv::convertImage(sources[i])) << results[i];
  }
}

TEST_F(Tool, FailureWithAnUnansweringDisplayStillEndsWithTheMessage) {
  // The helper that shows the box finds no display and returns; without the helper the text is
  // still on standard error.
  for (bool withHelper : {true, false}) {
    SCOPED_TRACE(withHelper ? "helper beside the tool" : "no helper");
    // Calling TearDown and SetUp gives each pass an empty fresh folder. No sources are put in it,
    // so the run fails on 01.img.
    TearDown();
    SetUp();
    if (withHelper) fs::copy_file(SKINCONV_MESSAGE_EXE, dir / "skinconv-message");
    std::string err;
    // The named display :4999 is assumed to have no server. The helper's XOpenDisplay check then
    // fails and it returns without a box, and the tool still exits 1 with the text on standard
    // error.
    EXPECT_EQ(run(&err, "DISPLAY=:4999"), 1);
    EXPECT_NE(err.find("Error in file 01.img. Installation not complete!"), std::string::npos) << err;
  }
}

TEST_F(Tool, FailuresStopAtTheFailingPairAndExitOne) {
  struct Case {
    const char* name;
    // arrange prepares the folder. present and absent list the files expected after the failed
    // run, which show how far the run got.
    std::function<void(Tool&)> arrange;
    const char* message;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  };
  const std::vector<Case> cases = {
      {"missing first source",
       [](Tool& t) {
         t.putAll();
         // 01.img is converted first, so its absence stops the run before 02.skn is made.
         fs::remove(t.dir / "01.img");
       },
       "Error in file 01.img. Installation not complete!",
       {"02.img", "03.img", "back.img"},
       {"01.skn", "02.skn"}},
      {"nine-byte source",
       [](Tool& t) {
         t.putAll();
         // Nine bytes is one short of the ten that a 1 x 1 source needs, which is the TooShort
         // case in the SizeChecks test.
         t.put("01.img", std::vector<std::uint8_t>(9, 1));
       },
       "Error in file 01.img. Installation not complete!",
       {"01.img"},
       {"01.skn"}},
      {"one byte too many",
       [](Tool& t) {
         t.putAll();
         auto b = image(2, 2, 0);
         b.push_back(0);
         t.put("02.img", b);
       },
       "Error in file 02.img. Installation not complete!",
       {"01.skn", "02.img", "03.img"},
       {"01.img", "02.skn"}},
      {"missing back.img",
       [](Tool& t) {
         t.putAll();
         fs::remove(t.dir / "back.img");
       },
       "Error in file back.img. Installation not complete!",
       {"01.skn", "02.skn", "03.skn"},
       {"01.img", "02.img", "03.img", "back.wrk"}},
      {"result cannot be written",
       [](Tool& t) {
         t.putAll();
         // A non-empty folder sits at 03.skn's path. The message then names the result, not the
         // source. 01.skn being present and 01.img gone shows that earlier pairs are finished
         // before a later one fails.
         fs::create_directories(t.dir / "03.skn" / "blocker");  // a folder where the result goes
       },
       "Error in file 03.skn. Installation not complete!",
       {"03.img", "back.img", "01.skn"},
       {"01.img"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(*this);
    std::string err;
    EXPECT_EQ(run(&err), 1);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    for (const char* p : c.present) EXPECT_TRUE(has(p)) << p;
    for (const char* a : c.absent) EXPECT_FALSE(has(a)) << a;
  }
}

// A run that stopped at a damaged 02.img had converted 01.img and deleted it; once 02.img is mended,
// the next run goes on from there instead of failing on the 01.img it deleted itself.
TEST_F(Tool, ARunAfterAPartialFailureFinishesTheRest) {
  putAll();
  auto cut = image(4, 4, 0x07E0);
  // 20 bytes is the header plus 6 of the 16 pixels, against the 8 + 32 = 40 bytes that 4 x 4
  // needs.
  cut.resize(20);
  put("02.img", cut);
  std::string err;
  EXPECT_EQ(run(&err), 1);
  EXPECT_NE(err.find("Error in file 02.img. Installation not complete!\n02.img is damaged (its size does not fit "
                     "its picture) in " +
                     dir.string() + "/."),
            std::string::npos)
      << err;
  EXPECT_FALSE(has("01.img"));
  EXPECT_TRUE(has("01.skn"));
  const auto first = platform::readFile(dir / "01.skn");

  put("02.img", image(4, 4, 0x07E0));
  EXPECT_EQ(run(&err), 0) << err;
  for (const char* gone : {"01.img", "02.img", "03.img", "back.img"}) EXPECT_FALSE(has(gone)) << gone;
  for (const char* made : {"02.skn", "03.skn", "back.wrk"}) EXPECT_TRUE(has(made)) << made;
  EXPECT_EQ(platform::readFile(dir / "01.skn"), first);

  // A source missing with no result from an earlier run is still a failure, and says so.
  fs::remove(dir / "03.skn");
  EXPECT_EQ(run(&err), 1);
  EXPECT_NE(err.find("Error in file 03.img. Installation not complete!\n03.img is missing from " + dir.string() + "/."),
            std::string::npos)
      << err;
}

TEST_F(Tool, FailedWriteKeepsSourceAndOldResult) {
  putAll();
  put("01.skn", std::vector<std::uint8_t>{'o', 'l', 'd'});
  // Root ignores a folder's write permission, so the chmod below would not block the write. A
  // folder at the result path blocks it instead.
  if (::geteuid() == 0) {
    // Root writes anywhere; block the result with a folder of the same name instead.
    fs::remove(dir / "01.skn");
    fs::create_directories(dir / "01.skn" / "x");
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(has("01.img"));
    EXPECT_TRUE(fs::is_directory(dir / "01.skn" / "x"));
    return;
  }
  ::chmod(dir.c_str(), 0500);
  EXPECT_EQ(run(), 1);
  ::chmod(dir.c_str(), 0700);
  EXPECT_TRUE(has("01.img"));
  EXPECT_EQ(fs::file_size(dir / "01.skn"), 3u);
}

}  // namespace
