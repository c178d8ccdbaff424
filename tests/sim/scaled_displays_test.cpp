// Scaled displays: monitors of their own DPI, each window's awareness, and user32's conversions
// between the physical screen and the coordinates a window works in, found at run time.
#include "scene.h"
#include "top_window.h"

namespace {

using sim::DpiAwareness;

using Convert = BOOL(WINAPI*)(HWND, LPPOINT);
using WindowContext = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
using AwarenessOf = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);

template <typename F>
F User32(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

// The primary monitor at the origin, a second one left of it and above, at negative coordinates.
constexpr RECT PRIMARY{0, 0, 3840, 2160};
constexpr RECT LEFT{-1440, -360, 0, 720};

class ScaledDisplays : public scene::SimTest {
 protected:
  Convert toLogical = User32<Convert>("PhysicalToLogicalPointForPerMonitorDPI");
  Convert toPhysical = User32<Convert>("LogicalToPhysicalPointForPerMonitorDPI");
  WindowContext contextOf = User32<WindowContext>("GetWindowDpiAwarenessContext");
  AwarenessOf awarenessOf = User32<AwarenessOf>("GetAwarenessFromDpiAwarenessContext");
};

TEST_F(ScaledDisplays, EachAwarenessWorksAtItsOwnDpi) {
  ASSERT_NE(toLogical, nullptr);
  ASSERT_NE(toPhysical, nullptr);
  struct Case {
    const char* what;
    UINT primaryDpi;
    UINT leftDpi;
    DpiAwareness awareness;
    bool onLeft;
    POINT physical;
    POINT logical;
  } cases[] = {
      // On the primary monitor, at the origin, the documented 96-dpi coordinates of an unaware
      // window are the physical ones times 96 / dpi.
      {"unaware at 100 %", 96, 96, DpiAwareness::Unaware, false, {600, 450}, {600, 450}},
      {"unaware at 150 %", 144, 96, DpiAwareness::Unaware, false, {600, 450}, {400, 300}},
      {"unaware at 200 %", 192, 96, DpiAwareness::Unaware, false, {600, 450}, {300, 225}},
      {"system aware at the system DPI", 192, 96, DpiAwareness::SystemAware, false, {600, 450}, {600, 450}},
      {"per-monitor at 200 %", 192, 96, DpiAwareness::PerMonitor, false, {600, 450}, {600, 450}},
      {"per-monitor v2 at 150 %", 144, 96, DpiAwareness::PerMonitorV2, false, {600, 450}, {600, 450}},
      // On another monitor the scaling is about that monitor's corner (the sim's choice).
      {"unaware on a 200 % monitor left", 96, 192, DpiAwareness::Unaware, true, {-720, 240}, {-1080, -60}},
      {"system aware (100 %) on a 200 % monitor left", 96, 192, DpiAwareness::SystemAware, true, {-720, 240},
       {-1080, -60}},
      {"system aware (150 %) on a 100 % monitor left", 144, 96, DpiAwareness::SystemAware, true, {-720, 240},
       {-360, 540}},
      {"unaware on a 100 % monitor left", 144, 96, DpiAwareness::Unaware, true, {-720, 240}, {-720, 240}},
      {"per-monitor on a 150 % monitor left", 96, 144, DpiAwareness::PerMonitor, true, {-720, 240}, {-720, 240}},
  };
  for (const Case& c : cases) {
    scene::StartAfresh();
    sim::SetMonitors({{PRIMARY, c.primaryDpi}, {LEFT, c.leftDpi}});
    scene::Scene s({}, {{"app", "App", WS_VISIBLE, {300, 150, 1500, 900}},
                        {"far", "App", WS_VISIBLE, {-1320, -240, -240, 600}},
                        {"view", "View", WS_VISIBLE | WS_CHILD, {-1200, -120, -360, 480}, "far"}});
    sim::SetDpiAwareness(s["app"], c.awareness);
    sim::SetDpiAwareness(s["far"], c.awareness);
    // The child converts as its top-level window does.
    const HWND window = c.onLeft ? s["view"] : s["app"];
    POINT p = c.physical;
    ASSERT_TRUE(toLogical(window, &p)) << c.what;
    EXPECT_EQ(p.x, c.logical.x) << c.what;
    EXPECT_EQ(p.y, c.logical.y) << c.what;
    ASSERT_TRUE(toPhysical(window, &p)) << c.what;
    EXPECT_EQ(p.x, c.physical.x) << c.what;
    EXPECT_EQ(p.y, c.physical.y) << c.what;
    // Our process is per-monitor aware: its client coordinates are physical, whatever the window's.
    POINT client = c.physical;
    ASSERT_TRUE(ScreenToClient(window, &client)) << c.what;
    EXPECT_EQ(client.x, c.onLeft ? 480 : 300) << c.what;
    EXPECT_EQ(client.y, c.onLeft ? 360 : 300) << c.what;
  }
}

TEST_F(ScaledDisplays, AWindowsAwarenessAsTheSystemReportsIt) {
  ASSERT_NE(contextOf, nullptr);
  ASSERT_NE(awarenessOf, nullptr);
  scene::Scene s({}, {{"app", "App", WS_VISIBLE, {0, 0, 400, 300}},
                      {"child", "Child", WS_VISIBLE | WS_CHILD, {10, 10, 100, 100}, "app"},
                      {"grandchild", "Child", WS_VISIBLE | WS_CHILD, {20, 20, 50, 50}, "child"}});
  const HWND own = MakeTopWindow("ScaledOwn", DefWindowProcA);
  ASSERT_NE(own, nullptr);
  struct Case {
    DpiAwareness set;
    DPI_AWARENESS read;
  } cases[] = {
      {DpiAwareness::Unaware, DPI_AWARENESS_UNAWARE},
      {DpiAwareness::SystemAware, DPI_AWARENESS_SYSTEM_AWARE},
      {DpiAwareness::PerMonitor, DPI_AWARENESS_PER_MONITOR_AWARE},
      {DpiAwareness::PerMonitorV2, DPI_AWARENESS_PER_MONITOR_AWARE},
  };
  for (const Case& c : cases) {
    sim::SetDpiAwareness(s["app"], c.set);
    for (const char* name : {"app", "child", "grandchild"}) {
      const DPI_AWARENESS_CONTEXT context = contextOf(s[name]);
      EXPECT_NE(context, nullptr) << name;
      EXPECT_EQ(awarenessOf(context), c.read) << name << " " << static_cast<int>(c.set);
    }
  }
  EXPECT_EQ(awarenessOf(contextOf(own)), DPI_AWARENESS_PER_MONITOR_AWARE) << "our own window";
  EXPECT_NE(contextOf(own), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) << "a window's context is no pseudo handle";

  // The pseudo handles read as documented; null and no context as invalid.
  EXPECT_EQ(awarenessOf(DPI_AWARENESS_CONTEXT_UNAWARE), DPI_AWARENESS_UNAWARE);
  EXPECT_EQ(awarenessOf(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE), DPI_AWARENESS_SYSTEM_AWARE);
  EXPECT_EQ(awarenessOf(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE), DPI_AWARENESS_PER_MONITOR_AWARE);
  EXPECT_EQ(awarenessOf(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2), DPI_AWARENESS_PER_MONITOR_AWARE);
  EXPECT_EQ(awarenessOf(DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED), DPI_AWARENESS_UNAWARE);
  EXPECT_EQ(awarenessOf(nullptr), DPI_AWARENESS_INVALID);
  EXPECT_EQ(awarenessOf(reinterpret_cast<DPI_AWARENESS_CONTEXT>(std::uintptr_t{0x1234})), DPI_AWARENESS_INVALID);

  // No window: no context, and no conversion.
  const HWND gone = s["app"];
  sim::DestroySceneWindow(gone);
  EXPECT_EQ(contextOf(gone), nullptr);
  POINT p{5, 5};
  EXPECT_FALSE(toLogical(gone, &p));
  EXPECT_FALSE(toLogical(own, nullptr));
  DestroyWindow(own);
}

TEST_F(ScaledDisplays, TheDesktopCoversEveryMonitor) {
  sim::SetMonitors({{PRIMARY, 144}, {LEFT, 96}});
  RECT r{};
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &r));
  EXPECT_EQ(r.left, LEFT.left);
  EXPECT_EQ(r.top, LEFT.top);
  EXPECT_EQ(r.right, PRIMARY.right);
  EXPECT_EQ(r.bottom, PRIMARY.bottom);
  EXPECT_EQ(WindowFromPoint({-10, -10}), GetDesktopWindow());
}

// The system before Windows 8.1 has no conversion.
TEST_F(ScaledDisplays, AnOlderSystemLacksTheFunctions) {
  sim::RemoveExport("user32.dll", "PhysicalToLogicalPointForPerMonitorDPI");
  EXPECT_EQ(User32<Convert>("PhysicalToLogicalPointForPerMonitorDPI"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
}

}  // namespace
