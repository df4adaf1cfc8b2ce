// Whole-file replacement, paths, and little-endian fields.
#include "platform/paths.h"
#include "platform/save_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The folder name carries the process id, so test processes running side by side never share one,
// and any leftover from an earlier run is removed before the folder is created, so each test
// starts from an empty folder.
fs::path freshDir(const char* name) {
  auto d = fs::temp_directory_path() / ("save_test_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// The second save is shorter than the first, so this checks that the file is replaced as a whole
// rather than overwritten in place, which would leave the tail of "first version, longer" behind.
TEST(SaveFile, ReplacesWholeFileAndLeavesNoTemporary) {
  auto dir = freshDir("replace");
  auto file = dir / "scores.dat";
  ASSERT_TRUE(saveFile(file, std::string_view("first version, longer")));
  ASSERT_TRUE(saveFile(file, std::string_view("second")));
  auto bytes = readFile(file);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
  int entries = 0;
  // The target is the only file expected here, so any temporary left beside it by saveFile would
  // make the count 2 or more.
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
  fs::remove_all(dir);
}

TEST(SaveFile, KeepsPermissionsOfReplacedFile) {
  auto dir = freshDir("perms");
  auto file = dir / "f";
  ASSERT_TRUE(saveFile(file, std::string_view("a")));
  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(saveFile(file, std::string_view("b")));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  fs::remove_all(dir);
}

TEST(SaveFile, FailureKeepsOldFileAndSaysWhy) {
  auto dir = freshDir("fail");
  std::string error;
  // A target whose folder does not exist cannot be written.
  EXPECT_FALSE(saveFile(dir / "missing" / "f", std::string_view("x"), &error));
  // The error text must name the missing folder, not just report a failure.
  EXPECT_NE(error.find("missing"), std::string::npos);
  // A target that is a folder cannot be replaced; it stays a folder.
  fs::create_directories(dir / "sub" / "inner");
  error.clear();
  // Saving over a folder must fail without removing it: the inner folder still existing shows the
  // target was left alone.
  EXPECT_FALSE(saveFile(dir / "sub", std::string_view("x"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(dir / "sub" / "inner"));
  fs::remove_all(dir);
}

TEST(SafeFileWriter, PiecesAppearOnlyAtCommitAndAnAbandonedWriterLeavesNoTrace) {
  auto dir = freshDir("pieces");
  auto file = dir / "01.skn";
  ASSERT_TRUE(saveFile(file, std::string_view("old")));
  {
    SafeFileWriter out(file);
    ASSERT_TRUE(out.ok());
    EXPECT_TRUE(out.write("ne", 2));
    EXPECT_TRUE(out.write("w!", 2));
    // Both writes have succeeded, but until commit the target still reads "old"; the two 2-byte
    // pieces, appended in order, only appear together as "new!" after commit.
    auto before = readFile(file);
    EXPECT_EQ(std::string(before->begin(), before->end()), "old");  // not yet
    ASSERT_TRUE(out.commit());
  }
  auto after = readFile(file);
  EXPECT_EQ(std::string(after->begin(), after->end()), "new!");
  {
    SafeFileWriter out(file);
    EXPECT_TRUE(out.write("half", 4));
  }  // destroyed without commit, as when a conversion fails halfway
  // When the writer is destroyed without commit, the target is unchanged and the count of one
  // shows its temporary was removed too.
  after = readFile(file);
  EXPECT_EQ(std::string(after->begin(), after->end()), "new!");
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);

  // No temporary can be made in a missing folder: every step refuses and commit says why.
  SafeFileWriter lost(dir / "missing" / "f");
  // Once the temporary cannot be made, every later step fails: ok() and write() return false, and
  // commit() gives an error naming the missing folder.
  EXPECT_FALSE(lost.ok());
  EXPECT_FALSE(lost.write("x", 1));
  std::string error;
  EXPECT_FALSE(lost.commit(&error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  fs::remove_all(dir);
}

TEST(ReadFile, RefusesMissingFoldersAndOversizedFiles) {
  auto dir = freshDir("read");
  // Both a missing file and a folder read as failure.
  EXPECT_FALSE(readFile(dir / "none"));
  EXPECT_FALSE(readFile(dir));
  ASSERT_TRUE(saveFile(dir / "f", std::string_view("12345")));
  // The second argument is a size limit: a 5-byte file is refused at limit 4 and read whole at
  // limit 5, so a file exactly at the limit is accepted.
  EXPECT_FALSE(readFile(dir / "f", 4));
  EXPECT_EQ(readFile(dir / "f", 5)->size(), 5u);
  fs::remove_all(dir);
}

TEST(LittleEndian, WritesAndReadsFieldsAndDetectsShortRecords) {
  std::vector<std::uint8_t> buf;
  LeWriter w(buf);
  w.u8(0xAB);
  w.u16(0x1234);
  w.i32(-2);
  w.bytes("hi", 2);
  // Fields are stored low byte first: 0x1234 becomes 34 12, and -2, in two's complement
  // 0xFFFFFFFE, becomes FE FF FF FF.
  EXPECT_EQ(buf, (std::vector<std::uint8_t>{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 'h', 'i'}));

  LeReader r(buf);
  EXPECT_EQ(r.u8(), 0xAB);
  EXPECT_EQ(r.u16(), 0x1234);
  EXPECT_EQ(r.i32(), -2);
  char two[2];
  r.bytes(two, 2);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 0u);
  // Reading past the end gives 0 and clears ok(), so a short record can be found by checking ok()
  // once after all its reads.
  EXPECT_EQ(r.u32(), 0u);
  EXPECT_FALSE(r.ok());
}

// Installed, the launcher points a program at its read-only files and the user's settings
// folder; anywhere else both stay the executable's folder, so the run folder works as before.
TEST(Paths, FilesAndSettingsDirFollowTheLauncherOnlyWhenAbsolute) {
  struct Case {
    const char* value;  // null: unset
    bool overrides;
  };
  // Only the absolute path overrides; unset, empty, relative and "~/" values all fall back to the
  // executable's folder, so "~" is not expanded.
  const Case cases[] = {
      {nullptr, false}, {"", false}, {"relative/share", false}, {"~/share", false}, {"/opt/p/share/x", true}};
  for (const char* variable : {kFilesDirVariable, kSettingsDirVariable}) {
    const bool files = variable == kFilesDirVariable;
    for (const Case& c : cases) {
      ::unsetenv(kFilesDirVariable);
      ::unsetenv(kSettingsDirVariable);
      if (c.value) ::setenv(variable, c.value, 1);
      const fs::path expected = c.overrides ? fs::path(c.value) : executableDir();
      EXPECT_EQ(files ? filesDir() : settingsDir(), expected) << variable << "=" << (c.value ? c.value : "(unset)");
      // Each variable moves its own folder only.
      EXPECT_EQ(files ? settingsDir() : filesDir(), executableDir()) << variable;
    }
  }
  ::unsetenv(kFilesDirVariable);
  ::unsetenv(kSettingsDirVariable);
}

TEST(Paths, ExecutableDirAndProfileDir) {
  auto exe = executablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_TRUE(fs::exists(exe));
  EXPECT_EQ(executableDir(), exe.parent_path());

  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  std::string saved = oldXdg ? oldXdg : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
  // An absolute XDG_CONFIG_HOME is joined with the program name.
  EXPECT_EQ(profileDir("scurry"), fs::path("/tmp/xdg-test/scurry"));
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/someone", 1);
  // Without XDG_CONFIG_HOME the profile goes under HOME/.config, and a relative XDG_CONFIG_HOME is
  // ignored in the same way.
  EXPECT_EQ(profileDir("scurry"), fs::path("/home/someone/.config/scurry"));
  ::setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);
  EXPECT_EQ(profileDir("scurry"), fs::path("/home/someone/.config/scurry"));
  if (oldXdg)
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");

  auto dir = fs::temp_directory_path() / ("paths_test_" + std::to_string(::getpid())) / "a" / "b";
  EXPECT_TRUE(ensureDir(dir));
  EXPECT_TRUE(fs::is_directory(dir));
  // ensureDir made two nested levels, so the whole test tree is removed from the grandparent.
  fs::remove_all(dir.parent_path().parent_path());
}

}  // namespace
