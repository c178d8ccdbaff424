// The screen as the hook meets it: the desktop window where no other window is, the system's
// process behind it, client coordinates of huge windows, and owner chains that loop.
#include <climits>

#include "scene.h"

namespace {

class Screen : public scene::SimTest {};

TEST_F(Screen, WhereNoWindowIsTheDesktopWindowIs) {
  scene::Scene s({}, {{"app", "App", WS_VISIBLE, {100, 100, 300, 300}},
                      {"hidden", "App", 0, {400, 100, 500, 200}}});
  const HWND desktop = GetDesktopWindow();
  struct Case {
    POINT pt;
    HWND window;
  };
  const Case cases[] = {
      {{150, 150}, s["app"]},   {{299, 150}, s["app"]},     {{300, 150}, desktop},    {{450, 150}, desktop},
      {{0, 0}, desktop},        {{1919, 1079}, desktop},    {{1920, 500}, nullptr},   {{-1, 500}, nullptr},
      {{500, 1080}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowFromPoint(c.pt), c.window) << c.pt.x << "," << c.pt.y;
  sim::SetScreenSize(2560, 1440);
  EXPECT_EQ(WindowFromPoint({2000, 1200}), desktop);
  RECT r{};
  ASSERT_TRUE(GetWindowRect(desktop, &r));
  EXPECT_EQ(r.right, 2560);
  EXPECT_EQ(r.bottom, 1440);
  sim::FailNext("WindowFromPoint");
  EXPECT_EQ(WindowFromPoint({150, 150}), nullptr) << "the null answer, when a test asks for it";
  EXPECT_EQ(WindowFromPoint({150, 150}), s["app"]);
}

TEST_F(Screen, TheDesktopBelongsToTheSystemsOwnProcess) {
  const HWND desktop = GetDesktopWindow();
  DWORD pid = 0;
  EXPECT_NE(GetWindowThreadProcessId(desktop, &pid), 0u);
  EXPECT_EQ(pid, sim::SYSTEM_PROCESS_ID);
  EXPECT_EQ(GetParent(desktop), nullptr);
  char cls[16] = "";
  GetClassNameA(desktop, cls, sizeof cls);
  EXPECT_STREQ(cls, "#32769");
  SetLastError(0);
  EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid), nullptr);
  EXPECT_EQ(GetLastError(), 5u) << "ERROR_ACCESS_DENIED";
  EXPECT_FALSE(DestroyWindow(desktop));
  EXPECT_TRUE(IsWindow(desktop));
}

// 32-bit coordinates wrap as the processor's arithmetic does.
TEST_F(Screen, ClientCoordinatesOfAWindowWiderThanIntMaxWrap) {
  scene::Scene s({}, {{"wide", "Wide", WS_VISIBLE, {-2000000000, -10, 2000000000, 10}}});
  POINT p{1500000000, 5};
  ASSERT_TRUE(ScreenToClient(s["wide"], &p));
  EXPECT_EQ(p.x, static_cast<LONG>(3500000000LL - (1LL << 32)));
  EXPECT_EQ(p.y, 15);
  ASSERT_TRUE(ClientToScreen(s["wide"], &p));
  EXPECT_EQ(p.x, 1500000000);
  RECT client{};
  ASSERT_TRUE(GetClientRect(s["wide"], &client));
  EXPECT_EQ(client.right, static_cast<LONG>(4000000000LL - (1LL << 32)));
}

TEST_F(Screen, OwnersCanBeMadeToLoop) {
  scene::Scene s({}, {{"a", "Popup", WS_VISIBLE | WS_POPUP, {0, 0, 10, 10}},
                      {"b", "Popup", WS_VISIBLE | WS_POPUP, {20, 0, 30, 10}, nullptr, 0, "a"}});
  sim::SetOwner(s["a"], s["b"]);
  EXPECT_EQ(GetParent(s["a"]), s["b"]);
  EXPECT_EQ(GetParent(s["b"]), s["a"]);
  EXPECT_EQ(GetWindow(s["a"], GW_OWNER), s["b"]);
}

}  // namespace
