// Pausing from the tray menu: the hook passes everything on, the icon and its tip say so (also
// after the notification area is made anew), a hold in progress ends, and choosing the item again
// resumes. The pause is not stored anywhere, so the next start runs normally.
#include "resources/resource.h"
#include "shell/private_messages.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;
using scene::HighWord;

constexpr char16_t PAUSED_TIP[] = u"Tavix Ver 1.00（一時停止中）";

class Pause : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WritePrivateProfileStringA("COMMON", "5BtnExX1", "1", INI_PATH);
    WritePrivateProfileStringA("COMMON", "WheelExt", "1", INI_PATH);
    scene_ = std::make_unique<scene::Scene>(
        std::vector<scene::Proc>{{50, "editor.exe"}},
        std::vector<scene::Win>{{"editor", "Editor", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 50}});
  }
  HWND Editor() const { return (*scene_)["editor"]; }

  std::unique_ptr<scene::Scene> scene_;
};


TEST_F(Pause, TheIconAndTipFollowThePauseAndTheWheelIsTheSystemsMeanwhile) {
  std::vector<ShownIcon> shown;
  std::vector<int> wheelPosts;
  const int writesBefore = sim::Calls("WritePrivateProfileStringW");
  auto turnWheel = [&] {
    const int before = scene::CountPosts(Editor(), WM_MOUSEWHEEL);
    const sim::InjectResult r = sim::Inject(WM_MOUSEWHEEL, {100, 100}, HighWord(WHEEL_DELTA));
    wheelPosts.push_back(scene::CountPosts(Editor(), WM_MOUSEWHEEL) - before);
    EXPECT_EQ(r.swallowed, wheelPosts.back() == 1);
  };
  sim::WhenIdle([&] {
    shown.push_back(Icon());
    turnWheel();
  });
  ChooseFromTrayMenu(IDM_PAUSE);
  sim::WhenIdle([&] {
    shown.push_back(Icon());
    turnWheel();
    sim::RestartTaskbar();
  });
  sim::WhenIdle([&] {
    shown.push_back(Icon());
    // A double click still opens the settings.
    EXPECT_TRUE(sim::ClickTrayIcon(WM_LBUTTONDBLCLK));
  });
  sim::WhenIdle([] { sim::Click(OpenDialog(), IDCANCEL); });
  ChooseFromTrayMenu(IDM_PAUSE);
  sim::WhenIdle([&] {
    shown.push_back(Icon());
    turnWheel();
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  const std::vector<ShownIcon> expected = {{IDI_IDLE, u"Tavix Ver 1.00"},
                                       {IDI_PAUSED, PAUSED_TIP},
                                       {IDI_PAUSED, PAUSED_TIP},
                                       {IDI_IDLE, u"Tavix Ver 1.00"}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(wheelPosts, (std::vector<int>{1, 0, 1}));

  // Nothing keeps the pause: the next start runs as ever.
  EXPECT_EQ(sim::Calls("WritePrivateProfileStringW"), writesBefore);
  EXPECT_EQ(sim::Calls("RegSetValueExW"), 0);
}

// The user pauses while holding the trigger (from the keyboard, say): the pause
// ends the hold, the release that the hook posts for it leaves the paused icon, and the trigger's
// own release, later, is swallowed as its press was: no application gets it without the press.
TEST_F(Pause, APauseDuringAHoldEndsItAndTheIconStaysPaused) {
  sim::WhenIdle([] { EXPECT_TRUE(sim::Inject(WM_XBUTTONDOWN, {100, 100}, HighWord(XBUTTON1)).swallowed); });
  std::vector<ShownIcon> shown;
  sim::WhenIdle([&] {
    shown.push_back(Icon());
    PostMessageA(MainWindow(), WM_SYSCOMMAND, IDM_PAUSE, 0);
  });
  sim::WhenIdle([&] {
    shown.push_back(Icon());
    sim::ClearLog();
    const sim::InjectResult up = sim::Inject(WM_XBUTTONUP, {100, 100}, HighWord(XBUTTON1));
    EXPECT_TRUE(up.swallowed);
    EXPECT_TRUE(sim::Log().empty());
  });
  sim::WhenIdle([&] {
    shown.push_back(Icon());
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  const std::vector<ShownIcon> expected = {
      {IDI_STATE0, u"Tavix Ver 1.00"}, {IDI_PAUSED, PAUSED_TIP}, {IDI_PAUSED, PAUSED_TIP}};
  EXPECT_EQ(shown, expected);
}

}  // namespace
