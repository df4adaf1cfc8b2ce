// The video driver choice: native Wayland where the compositor can carry the game, X11 or a clear
// refusal where SDL's Wayland driver would crash, and the user's own SDL_VIDEODRIVER respected.
#include "ui/video_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace featherdash {
namespace {

constexpr WaylandDesktop kNone{};
constexpr WaylandDesktop kDesktop{true, true, true};
constexpr WaylandDesktop kSeatless{true, false, true};
constexpr WaylandDesktop kShellless{true, true, false};

TEST(VideoDriver, ChoiceByEnvironmentAndCompositor) {
  const struct {
    const char* name;
    DisplayEnvironment env;
    WaylandDesktop desktop;
    const char* drivers;
    bool x11Fallback, refused, noted, probed;
  } cases[] = {
      // A Wayland session with XWayland: native Wayland, X11 only should SDL's Wayland fail.
      {"wayland session", {"", true, false, true}, kDesktop, "wayland", true, false, false, true},
      {"wayland only", {"", true, false, false}, kDesktop, "wayland", false, false, false, true},
      // An X11 session: SDL's own order, and no question to any compositor.
      {"x11 session", {"", false, false, true}, kDesktop, "", false, false, false, false},
      // No display named at all: SDL would reach the default Wayland socket, so it is asked.
      {"nothing named", {"", false, false, false}, kDesktop, "wayland", false, false, false, true},
      {"nothing there", {"", false, false, false}, kNone, "", false, false, false, true},
      {"compositor gone", {"", true, false, true}, kNone, "", false, false, false, true},
      // The seatless compositor on which SDL 2.26 crashes.
      {"no seat, xwayland", {"", true, false, true}, kSeatless, "x11", false, false, true, true},
      {"no seat, no x11", {"", true, false, false}, kSeatless, "", false, true, false, true},
      {"no shell, xwayland", {"", true, false, true}, kShellless, "x11", false, false, true, true},
      {"no shell, no x11", {"", true, false, false}, kShellless, "", false, true, false, true},
      // A handed-over connection can be used once only: it is SDL's, unasked.
      {"socket handed over", {"", false, true, false}, kSeatless, "", false, false, false, false},
      // The user's list stands, with a crashing Wayland struck from it.
      {"user x11", {"x11", true, false, true}, kSeatless, "x11", false, false, false, false},
      {"user dummy", {"dummy", true, false, false}, kSeatless, "dummy", false, false, false, false},
      {"user wayland", {"wayland", true, false, true}, kDesktop, "wayland", false, false, false, true},
      {"user wayland, no seat", {"wayland", true, false, true}, kSeatless, "", false, true, false, true},
      {"user list, no seat", {"wayland,x11", true, false, true}, kSeatless, "x11", false, false, true, true},
      {"user list, ok", {"wayland,x11", true, false, true}, kDesktop, "wayland,x11", false, false, false, true},
      {"user wayland, gone", {"wayland", true, false, false}, kNone, "wayland", false, false, false, true},
      {"user wayland, socket", {"wayland", false, true, false}, kSeatless, "wayland", false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool probed = false;
    const VideoChoice choice = chooseVideoDriver(c.env, [&] {
      probed = true;
      return c.desktop;
    });
    EXPECT_EQ(choice.drivers, c.drivers);
    EXPECT_EQ(choice.x11Fallback, c.x11Fallback);
    EXPECT_EQ(!choice.refusal.empty(), c.refused) << choice.refusal;
    EXPECT_EQ(!choice.note.empty(), c.noted) << choice.note;
    EXPECT_EQ(probed, c.probed);
  }
}

TEST(VideoDriver, RefusalSaysWhatIsMissing) {
  const auto seatless = chooseVideoDriver({"", true, false, false}, [] { return kSeatless; });
  EXPECT_NE(seatless.refusal.find("wl_seat"), std::string::npos) << seatless.refusal;
  EXPECT_NE(seatless.refusal.find("DISPLAY"), std::string::npos) << seatless.refusal;
  const auto forced = chooseVideoDriver({"wayland", true, false, true}, [] { return kSeatless; });
  EXPECT_NE(forced.refusal.find("SDL_VIDEODRIVER"), std::string::npos) << forced.refusal;
}

// Puts the variables it was given back as they were, for the tests that follow in this process.
class SavedEnvironment {
 public:
  explicit SavedEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value != nullptr, value ? value : ""});
    }
  }
  ~SavedEnvironment() {
    for (const auto& v : saved_) {
      if (v.set)
        setenv(v.name, v.value.c_str(), 1);
      else
        unsetenv(v.name);
    }
  }

 private:
  struct Variable {
    const char* name;
    bool set;
    std::string value;
  };
  std::vector<Variable> saved_;
};

TEST(VideoDriver, EnvironmentIsRead) {
  const SavedEnvironment saved{"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY"};
  setenv("SDL_VIDEODRIVER", "wayland,x11", 1);
  setenv("WAYLAND_DISPLAY", "wayland-7", 1);
  unsetenv("WAYLAND_SOCKET");
  setenv("DISPLAY", "", 1);
  DisplayEnvironment env = displayEnvironment();
  EXPECT_EQ(env.requested, "wayland,x11");
  EXPECT_TRUE(env.waylandNamed);
  EXPECT_FALSE(env.waylandSocket);
  EXPECT_FALSE(env.x11Named) << "an empty DISPLAY names nothing";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("WAYLAND_DISPLAY");
  setenv("DISPLAY", ":5", 1);
  env = displayEnvironment();
  EXPECT_EQ(env.requested, "");
  EXPECT_FALSE(env.waylandNamed);
  EXPECT_TRUE(env.x11Named);
  setenv("WAYLAND_SOCKET", "5", 1);
  EXPECT_TRUE(displayEnvironment().waylandSocket);
}

TEST(VideoDriver, ProbeOfAMissingCompositorFindsNothing) {
  const SavedEnvironment saved{"WAYLAND_DISPLAY", "WAYLAND_SOCKET"};
  unsetenv("WAYLAND_SOCKET");
  setenv("WAYLAND_DISPLAY", "featherdash-test-no-such-socket", 1);
  const WaylandDesktop desktop = probeWayland();
  EXPECT_FALSE(desktop.reachable);
  EXPECT_FALSE(desktop.seat);
}

}  // namespace
}  // namespace featherdash
