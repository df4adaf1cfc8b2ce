// Profile files: lookups, number forms, defaults, and rewrites that keep the rest of the file.
#include "platform/profile_file.h"
#include "platform/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Gives each test its own folder, named from the process id and the test's name so that runs side
// by side do not meet, with game.ini inside it.
class ProfileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("profile_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier run of the same test left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "game.ini";
  }
  void TearDown() override {
    ::chmod(dir_.c_str(), 0700);
    fs::remove_all(dir_);
  }
  // Binary mode, so "\r\n" line ends reach the file as written.
  void put(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  std::string get() {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_, file_;
};

TEST_F(ProfileFile, ReadsSectionsAndKeysWithoutRegardToCase) {
  put("; comment\n[Options]\nMinBet = 25 \n[betting]\nComeOut=3\n");
  // Sections and keys match in any case, and the value "25 " loses its trailing space before it is
  // parsed.
  EXPECT_EQ(profileReadInt(file_, "options", "MINBET", 10), 25);
  EXPECT_EQ(profileReadInt(file_, "Betting", "comeout", 1), 3);
  EXPECT_EQ(profileReadString(file_, "OPTIONS", "minbet", "x"), "25");
  // A key of another section is not found.
  EXPECT_EQ(profileReadInt(file_, "Betting", "MinBet", 10), 10);
}

TEST(ProfileText, LookupsInTextTakeEachLineAsItStands) {
  // Each case is text in memory, a section and a key, and the value expected, or none when the key
  // is not found.
  struct Case {
    const char* text;
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"", "S", "K", std::nullopt},
      {"[S]\nK=1", "S", "K", "1"},  // the last line needs no line end
      {"[S]\r\nK=2\r\n", "S", "K", "2"},
      {"\n\n[S]\n\nK=3\n\n", "S", "K", "3"},
      {"[S]\nK=4\nK=5\n", "S", "K", "4"},  // the first of two keys counts
      {"[S]\nJ=1\n[T]\nK=6\n[S]\nK=7\n", "S", "K", "7"},
      {"[ S ]\n  K  =  \"8 \"  \n", "S", "K", "8 "},
      {"[S]\nK='9'\n", "S", "K", "9"},
      {"[S]\nK=\n", "S", "K", ""},
      {"[S]\n;K=1\n", "S", "K", std::nullopt},
      {"[S\nK=1\n", "S", "K", std::nullopt},  // no section begins without its ']'
      {"K=1\n[S]\n", "S", "K", std::nullopt},
      {"[S]\nK 1\n", "S", "K", std::nullopt},
      {"[S]\nK=a=b\n", "S", "K", "a=b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(profileFindValue(c.text, c.section, c.key), c.value) << "text '" << c.text << "'";
}

// Decimal with a sign, hex after "0x" or "$", and surrounding spaces all parse. "$FFFFFFFF" gives
// -1, the 32-bit pattern read as signed, while decimal 2147483648 and the 33-bit "0x100000000"
// fall back to the default 99.
TEST_F(ProfileFile, IntegerFormsAndDefaults) {
  struct Case {
    const char* value;
    std::int32_t expected;
  } cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+8", 8},
      {"0x1F", 31},
      {"0X10", 16},
      {"$ff", 255},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 99},
      {"12abc", 99},
      {"abc", 99},
      {"", 99},
      {"0x", 99},
      {"$", 99},
      {"1.5", 99},
      {"0x100000000", 99},
      {" 17 ", 17},
  };
  for (const auto& c : cases) {
    // Each case rewrites the whole file before it is read.
    put(std::string("[S]\nK=") + c.value + "\n");
    EXPECT_EQ(profileReadInt(file_, "S", "K", 99), c.expected) << "value '" << c.value << "'";
  }
}

TEST_F(ProfileFile, MissingFileSectionOrKeyGivesDefault) {
  EXPECT_EQ(profileReadInt(file_, "S", "K", 5), 5);
  EXPECT_EQ(profileReadString(file_, "S", "K", "dflt"), "dflt");
  put("[Other]\nK=1\n");
  EXPECT_EQ(profileReadInt(file_, "S", "K", 5), 5);
  put("[S]\nJ=1\n");
  EXPECT_EQ(profileReadInt(file_, "S", "K", 5), 5);
}

// A file that does not exist yet is created. A new section is added at the end of the file, and a
// new key at the end of its section, so "Shakes" and "MinBet" land before "[Betting]". Lines end
// in "\n".
TEST_F(ProfileFile, WritingCreatesFileSectionsAndKeysInOrder) {
  ASSERT_TRUE(profileWriteInt(file_, "Options", "SO_Length", 30));
  ASSERT_TRUE(profileWriteInt(file_, "Options", "Shakes", 7));
  ASSERT_TRUE(profileWriteInt(file_, "Betting", "ComeOut", 1));
  ASSERT_TRUE(profileWriteInt(file_, "Options", "MinBet", 10));
  EXPECT_EQ(get(), "[Options]\nSO_Length=30\nShakes=7\nMinBet=10\n[Betting]\nComeOut=1\n");
}

// Only the key's own line is replaced. It is written with the key's case from the call and keeps
// the file's "\r\n" ending. A new key goes after the section's last line that holds something,
// ahead of the blank line. When the last line has no line end, it gets one before the new key is
// appended.
TEST_F(ProfileFile, RewritingOneKeyKeepsEveryOtherLineByteForByte) {
  const std::string before = "; my notes\r\n[Options]\r\n  Sounds = 1\r\nOther=x  \r\n\r\n[Next]\r\nA=1";
  put(before);
  ASSERT_TRUE(profileWriteInt(file_, "OPTIONS", "sounds", 0));
  EXPECT_EQ(get(), "; my notes\r\n[Options]\r\nsounds=0\r\nOther=x  \r\n\r\n[Next]\r\nA=1");
  ASSERT_TRUE(profileWriteString(file_, "Options", "New", "v"));
  EXPECT_EQ(get(), "; my notes\r\n[Options]\r\nsounds=0\r\nOther=x  \r\nNew=v\r\n\r\n[Next]\r\nA=1");
  ASSERT_TRUE(profileWriteString(file_, "Next", "B", "2"));
  EXPECT_EQ(get(), "; my notes\r\n[Options]\r\nsounds=0\r\nOther=x  \r\nNew=v\r\n\r\n[Next]\r\nA=1\r\nB=2\r\n");
}

// The target path is a folder with something in it, so the write can neither read it nor put a
// file in its place, and the folder must survive.
TEST_F(ProfileFile, FailedWriteIsReportedAndOldFileKept) {
  // A name taken by a folder can be neither read nor replaced.
  fs::create_directories(dir_ / "taken.ini" / "inner");
  std::string error;
  EXPECT_FALSE(profileWriteInt(dir_ / "taken.ini", "S", "K", 2, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir_ / "taken.ini" / "inner"));

  // A folder that refuses new files (not for root, who writes anywhere).
  put("[S]\nK=1\n");
  // Root ignores folder permissions, so this part is skipped for root.
  if (::geteuid() != 0) {
    ::chmod(dir_.c_str(), 0500);
    error.clear();
    EXPECT_FALSE(profileWriteInt(file_, "S", "K", 2, &error));
    EXPECT_FALSE(error.empty());
    ::chmod(dir_.c_str(), 0700);
  }
  // After both failures the file still holds its old text.
  EXPECT_EQ(get(), "[S]\nK=1\n");
}

// Peak memory of this process from now on (Linux: resetting the high-water mark of the resident
// set), in KiB above what is resident now.
struct PeakMemory {
  // Members are initialised before the constructor body runs, so the resident size is read before
  // the peak is reset.
  long before = resident("VmRSS:");
  // On Linux, writing "5" to clear_refs resets the peak resident size (VmHWM) to the current one.
  PeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
  long growth() const { return resident("VmHWM:") - before; }
  // Scans /proc/self/status word by word for the field name and reads the number after it, in KiB.
  // It gives 0 when the field is missing.
  static long resident(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string word;
    while (in >> word)
      if (word == field) {
        long kib = 0;
        in >> kib;
        return kib;
      }
    return 0;
  }
};

TEST_F(ProfileFile, KeysAreFoundAndWrittenInFilesOfAnySize) {
  // Lines of notes before and after the sections, well beyond any size a reader might assume.
  const std::string note = "; " + std::string(97, 'n') + "\n";
  std::string filler;
  // Lines of 100 bytes up to 5 MiB, that is (5 << 20) / 100 = 52428 lines.
  for (std::size_t n = 0; n < (5u << 20) / note.size(); ++n) filler += note;
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"key at the top", "[Options]\nSounds=0\n" + filler},
      {"key at the end", filler + "[Options]\r\nSounds = 0\r\n"},
      {"key in a line longer than the file's pieces",
       "[Options]\nSounds=" + std::string(300000, ' ') + "0" + std::string(300000, '\t') + "\n" + filler},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(c.text);
    EXPECT_EQ(profileReadInt(file_, "Options", "Sounds", 1), 0);
    EXPECT_EQ(profileReadInt(file_, "Options", "Other", 9), 9);
    std::string error;
    ASSERT_TRUE(profileWriteInt(file_, "options", "sounds", 7, &error)) << error;
    EXPECT_EQ(profileReadInt(file_, "Options", "Sounds", 1), 7);
    // Every other byte is as it was: the file is the old one with the key's line replaced.
    const std::string now = get();
    // The expected result is the old text with the key's line replaced. The new line ends in
    // "\r\n" when the old one did.
    const std::size_t line = c.text.find("Sounds");
    const std::size_t lineEnd = c.text.find('\n', line);
    const std::string replaced = c.text[lineEnd - 1] == '\r' ? "sounds=7\r\n" : "sounds=7\n";
    // For the first case: the old line "Sounds=0\n" is 9 bytes and "sounds=7\n" is 9 bytes, so the
    // size is unchanged.
    EXPECT_EQ(now.size(), c.text.size() - (lineEnd + 1 - line) + replaced.size());
    EXPECT_EQ(now.compare(0, line, c.text, 0, line), 0);
    EXPECT_EQ(now.compare(line, replaced.size(), replaced), 0);
    EXPECT_EQ(now.compare(line + replaced.size(), std::string::npos, c.text, lineEnd + 1, std::string::npos), 0);
  }
}

TEST_F(ProfileFile, ALargeFileIsReadAndRewrittenWithoutBeingHeld) {
  {
    std::ofstream out(file_, std::ios::binary);
    const std::string note = "; " + std::string(1021, 'n') + "\n";
    // Each line is 2 + 1021 + 1 = 1024 bytes, and 40 * 1024 of them make 40 MiB.
    for (int i = 0; i < 40 * 1024; ++i) out << note;  // 40 MiB
    // 10 + 9 = 19 bytes. Rewriting Sounds from 0 to 1 keeps the length, hence 40 MiB + 19 below.
    out << "[Options]\nSounds=0\n";
  }
  long readGrowth = 0, writeGrowth = 0;
  {
    PeakMemory peak;
    EXPECT_EQ(profileReadInt(file_, "Options", "Sounds", 1), 0);
    readGrowth = peak.growth();
  }
  {
    PeakMemory peak;
    EXPECT_TRUE(profileWriteInt(file_, "Options", "Sounds", 1));
    writeGrowth = peak.growth();
  }
  EXPECT_EQ(profileReadInt(file_, "Options", "Sounds", 0), 1);
  EXPECT_EQ(fs::file_size(file_), 40u * 1024 * 1024 + 19);
  // Far less than the file: it went through in pieces.
  EXPECT_LT(readGrowth, 8 * 1024) << "KiB";
  EXPECT_LT(writeGrowth, 8 * 1024) << "KiB";
}

TEST_F(ProfileFile, WriteIntoMissingFolderFails) {
  std::string error;
  // The missing folder "no" is not created, so the write fails and reports an error.
  EXPECT_FALSE(profileWriteInt(dir_ / "no" / "such.ini", "S", "K", 2, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
