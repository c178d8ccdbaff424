// The tray icon: adding it while the notification area may not be ready, its record, and the
// pictures for the hook's state messages.
#include "resources/resource.h"
#include "shell/private_messages.h"
#include "shell/program_state.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

class Tray : public ShellTest {};

void ExpectRecord(const sim::TrayRequest& r, HWND hwnd, int group) {
  EXPECT_EQ(r.cbSize, NOTIFYICONDATAW_V1_SIZE) << "the first layout: 152 bytes on 32-bit Windows";
  EXPECT_EQ(r.data.hWnd, hwnd);
  EXPECT_EQ(r.data.uID, 1u);
  EXPECT_EQ(r.data.uFlags, 7u);
  EXPECT_EQ(r.data.uCallbackMessage, 1025u);
  EXPECT_EQ(GroupOf(r.data.hIcon), group);
  EXPECT_EQ(std::u16string(r.data.szTip), u"Tavix Ver 1.00");
}

TEST_F(Tray, WhenTheNotificationAreaNeverAcceptsTheIconTheWindowGoesToTheTaskbar) {
  sim::SetTrayReady(false);
  sim::WhenIdle([] {
    HWND main = MainWindow();
    EXPECT_EQ(sim::Now(), 120000u) << "120 attempts, each failure followed by a second's wait";
    const auto adds = Requests(NIM_ADD);
    ASSERT_EQ(adds.size(), 120u);
    for (std::size_t i = 0; i < adds.size(); ++i) EXPECT_EQ(adds[i].time, 1000 * i) << i;
    EXPECT_EQ(sim::LastShowCommand(main), SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_TRUE(IsIconic(main));
    EXPECT_NE(GetActiveWindow(), main);
    EXPECT_EQ(TextOf(main), u"Tavix Ver 1.00");
    // The taskbar button's window menu is the tray menu.
    EXPECT_EQ(sim::MenuItems(GetSystemMenu(main, FALSE)), TableMenu(false, false));
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(Requests(NIM_DELETE).size(), 1u) << "shutdown deletes the icon in taskbar mode too";
}

TEST_F(Tray, AnIconAcceptedAtOnceCostsNoWait) {
  sim::WhenIdle([] {
    EXPECT_EQ(sim::Now(), 0u);
    const auto adds = Requests(NIM_ADD);
    ASSERT_EQ(adds.size(), 1u);
    ExpectRecord(adds[0], MainWindow(), IDI_IDLE);
    ASSERT_EQ(sim::TrayIcons().size(), 1u);
    EXPECT_EQ(sim::TrayIcons()[0].tip, u"Tavix Ver 1.00");
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

TEST_F(Tray, AnIconAcceptedLateEndsTheAttemptsInTrayMode) {
  sim::FailNext("Shell_NotifyIconW", 3);
  sim::WhenIdle([] {
    EXPECT_EQ(sim::Now(), 3000u);
    EXPECT_EQ(Requests(NIM_ADD).size(), 4u);
    EXPECT_EQ(sim::LastShowCommand(MainWindow()), SW_HIDE);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

// While start-up waits for the notification area the hook is installed: its events must be
// served at once, not after the attempts, and the hook's state messages reach the window.
TEST_F(Tray, MouseEventsDuringTheAttemptsAreServedAtOnce) {
  WritePrivateProfileStringA("COMMON", "5BtnExX1", "1", INI_PATH);
  scene::Scene s({{50, "editor.exe"}}, {{"editor", "Editor", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 50}});
  sim::SetTrayReady(false);
  sim::InjectResult down, up;
  std::size_t addsBeforeDown = 0;
  sim::AtTime(2500, [&] {
    addsBeforeDown = Requests(NIM_ADD).size();
    down = sim::Inject(WM_XBUTTONDOWN, {100, 100}, scene::HighWord(XBUTTON1));
  });
  sim::AtTime(2600, [&] { up = sim::Inject(WM_XBUTTONUP, {100, 100}, scene::HighWord(XBUTTON1)); });
  sim::AtTime(4500, [] { sim::SetTrayReady(true); });
  sim::WhenIdle([&] {
    EXPECT_EQ(addsBeforeDown, 3u);
    EXPECT_TRUE(down.swallowed);
    EXPECT_TRUE(up.swallowed);
    // Both state messages were handled within the attempts' waits; the icon was not there yet,
    // so the changes failed, which is harmless.
    const auto modifies = Requests(NIM_MODIFY);
    ASSERT_EQ(modifies.size(), 2u);
    EXPECT_EQ(modifies[0].time, 2500u);
    ExpectRecord(modifies[0], MainWindow(), IDI_STATE0);
    EXPECT_EQ(modifies[1].time, 2600u);
    ExpectRecord(modifies[1], MainWindow(), IDI_IDLE);
    EXPECT_EQ(Requests(NIM_ADD).size(), 6u);
    EXPECT_EQ(Requests(NIM_ADD).back().time, 5000u) << "the attempts keep their one-second rhythm";
    EXPECT_EQ(sim::TrayIcons().size(), 1u);
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

TEST_F(Tray, ClosingDuringTheAttemptsStopsThemAndShutsDown) {
  sim::SetTrayReady(false);
  sim::AtTime(2500, [] { CloseTavix(); });
  EXPECT_EQ(RunTavix(), 0);
  EXPECT_EQ(Requests(NIM_ADD).size(), 3u);
  EXPECT_EQ(sim::Now(), 2500u);
  EXPECT_EQ(sim::InstalledHookCount(), 0);
  EXPECT_EQ(sim::OpenHandleCount(), 0);
}

TEST_F(Tray, TheHooksStateMessagesChooseThePicture) {
  struct Case {
    WPARAM index;
    LPARAM active;
    int group;
  };
  const Case cases[] = {
      {0, 1, IDI_STATE0},  // definition 0 held: the button without a digit, not idle
      {5, 0, IDI_IDLE},    // released: the index does not count
      {9, 1, IDI_STATE9}, {3, 7, IDI_STATE3}, {10, 1, IDI_IDLE}, {12, 1, IDI_IDLE}, {0, 0, IDI_IDLE},
  };
  sim::WhenIdle([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "wParam " << c.index << " lParam " << c.active);
      SendMessageA(MainWindow(), WM_TRAY_STATE, c.index, c.active);
      ASSERT_EQ(sim::TrayIcons().size(), 1u);
      EXPECT_EQ(GroupOf(sim::TrayIcons()[0].icon), c.group);
      EXPECT_EQ(sim::TrayIcons()[0].tip, u"Tavix Ver 1.00");
      ExpectRecord(Requests(NIM_MODIFY).back(), MainWindow(), c.group);
    }
    EXPECT_EQ(Requests(NIM_MODIFY).size(), std::size(cases));
    CloseTavix();
  });
  EXPECT_EQ(RunTavix(), 0);
}

TEST_F(Tray, DeletingNamesOnlyTheWindowAndTheId) {
  sim::WhenIdle(CloseTavix);
  EXPECT_EQ(RunTavix(), 0);
  const auto deletes = Requests(NIM_DELETE);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].cbSize, NOTIFYICONDATAW_V1_SIZE);
  EXPECT_EQ(deletes[0].data.uID, 1u);
  EXPECT_EQ(deletes[0].data.uFlags, 0u);
  EXPECT_EQ(deletes[0].data.hIcon, nullptr);
  EXPECT_TRUE(sim::TrayIcons().empty());
}

}  // namespace
