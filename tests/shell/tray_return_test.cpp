// The tray icon comes back: when the shell makes the notification area anew, and when Tavix is
// started again while its icon is gone. It shows what it showed, and it is there once.
#include "resources/resource.h"
#include "shell/private_messages.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

class TrayReturn : public ShellTest {};

// The icons the notification area shows, as the icon groups of their pictures.
std::vector<int> Shown() {
  std::vector<int> groups;
  for (const sim::TrayIcon& icon : sim::TrayIcons()) groups.push_back(GroupOf(icon.icon));
  return groups;
}

void DeleteFromOutside() {
  NOTIFYICONDATAA data{};
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = MainWindow();
  data.uID = 1;
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
}

TEST_F(TrayReturn, ANewNotificationAreaGetsTheIconAsItWas) {
  struct Case {
    const char* what;
    bool held;  // the virtual wheel held under definition 3
    bool elevated;
    bool filterMissing;  // a system older than the message filter's function
    int twice;           // the shell announces itself this many times
  } cases[] = {
      {"idle", false, false, false, 1},
      {"the virtual wheel held", true, false, false, 1},
      {"announced twice", false, false, false, 2},
      {"Tavix elevated: the announcement is let in", false, true, false, 1},
      {"an older system without the filter function", false, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::Reset();
    sim::SetElevated(c.elevated);
    if (c.filterMissing) sim::RemoveExport("user32.dll", "ChangeWindowMessageFilterEx");
    sim::WhenIdle([&] {
      if (c.held) PostMessageA(MainWindow(), WM_TRAY_STATE, 3, 1);
    });
    for (int i = 0; i < c.twice; ++i) sim::WhenIdle(sim::RestartTaskbar);
    std::vector<int> shown;
    sim::WhenIdle([&] {
      shown = Shown();
      CloseTavix();
    });
    EXPECT_EQ(RunTavix(), 0);
    EXPECT_EQ(shown, std::vector<int>{c.held ? IDI_STATE0 + 3 : IDI_IDLE});
  }
}

// The icon had not been taken in all the attempts: the program went to the taskbar. A new
// notification area takes it, and the window leaves the taskbar for it.
TEST_F(TrayReturn, ANewNotificationAreaEndsTaskbarMode) {
  sim::SetTrayReady(false);
  sim::WhenIdle([] {
    ASSERT_TRUE(IsWindowVisible(MainWindow())) << "taskbar mode";
    sim::SetTrayReady(true);
    sim::RestartTaskbar();
  });
  sim::WhenIdle([] {
    EXPECT_EQ(Shown(), std::vector<int>{IDI_IDLE});
    EXPECT_FALSE(IsWindowVisible(MainWindow()));
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

// The shell comes up while start-up still waits for it: its announcement adds the icon, and the
// attempts stop rather than fail on the icon that is there.
TEST_F(TrayReturn, ANotificationAreaAnnouncedDuringTheAttempts) {
  sim::SetTrayReady(false);
  sim::AtTime(4500, [] {
    sim::SetTrayReady(true);
    sim::RestartTaskbar();
  });
  sim::WhenIdle([] {
    EXPECT_LT(sim::Now(), 6000u);
    EXPECT_EQ(Shown(), std::vector<int>{IDI_IDLE});
    EXPECT_FALSE(IsWindowVisible(MainWindow())) << "tray mode";
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

TEST_F(TrayReturn, ASecondStartBringsTheIconBackIfItIsGone) {
  for (const bool lost : {true, false}) {
    SCOPED_TRACE(lost ? "the icon lost" : "the icon there");
    sim::Reset();
    std::size_t adds = 0;
    sim::WhenIdle([&] {
      if (lost) DeleteFromOutside();
      adds = Requests(NIM_ADD).size();
      EXPECT_EQ(RunTavix(), 0);
    });
    sim::WhenIdle([&] {
      EXPECT_EQ(Shown(), std::vector<int>{IDI_IDLE});
      EXPECT_EQ(Requests(NIM_ADD).size(), adds + (lost ? 1 : 0));
      CloseTavix();
    });
    EXPECT_EQ(RunTavix(), 0);
  }
}

}  // namespace
