// The window tree as the hook sees it: hit testing, parents and owners, enumeration, class
// names, styles and coordinates.
#include <cstdio>
#include <cstring>

#include "cases.h"
#include "fact.h"
#include "scene.h"

namespace {

constexpr DWORD POPUP = WS_POPUP | WS_VISIBLE;

// Laid out clear of the top left corner, where a system tray window may sit.
const SceneWindow SCENE[] = {
    {"A", "ConfWindow", POPUP, {100, 100, 400, 400}, nullptr, nullptr},
    {"A.1", "ConfWindow", WS_VISIBLE, {110, 110, 200, 200}, "A", nullptr},
    {"A.1.a", "ConfWindow", WS_VISIBLE, {120, 120, 150, 150}, "A.1", nullptr},
    {"A.1.b", "ConfWindow", 0, {160, 160, 190, 190}, "A.1", nullptr},
    {"A.2", "ConfWindow", 0, {210, 110, 300, 200}, "A", nullptr},
    {"A.2.a", "ConfWindow", WS_VISIBLE, {220, 120, 250, 150}, "A.2", nullptr},
    {"A.3", "ConfWindow", WS_VISIBLE | WS_DISABLED, {110, 210, 200, 300}, "A", nullptr},
    {"A.3.a", "ConfWindow", WS_VISIBLE, {120, 220, 150, 250}, "A.3", nullptr},
    {"A.4", "ConfWindow", WS_VISIBLE, {210, 210, 300, 300}, "A", nullptr},
    {"A.5", "ConfWindow", WS_VISIBLE, {250, 250, 350, 350}, "A", nullptr},
    {"A.6", "SCROLLBAR", WS_VISIBLE | SBS_VERT, {360, 110, 380, 300}, "A", nullptr},
    {"A.7", "ConfChildOnly", 0, {380, 110, 390, 120}, "A", nullptr},
    {"B", "ConfWindow", WS_POPUP, {500, 100, 600, 200}, nullptr, nullptr},
    {"C", "ConfWindow", POPUP | WS_DISABLED, {500, 300, 600, 400}, nullptr, nullptr},
    {"D", "ConfWindow", POPUP, {700, 100, 800, 200}, nullptr, "A"},
    {"E", "ConfWindow", POPUP, {350, 350, 450, 450}, nullptr, nullptr},
    {"F", "ConfWindow", WS_OVERLAPPED, {900, 100, 1000, 200}, nullptr, "A"},
    {"G", "ConfClassNameLongerThanTwentyNine", POPUP, {900, 300, 950, 350}, nullptr, nullptr},
    {"H", "ConfClassNameOfExactly29Chars", POPUP, {1000, 300, 1050, 350}, nullptr, nullptr},
};

void FromPoint(const char* name, int x, int y) { Fact(name, "%s", SceneLabel(WindowFromPoint(POINT{x, y}))); }

struct Collected {
  char text[512];
  int limit;  // the callback stops after this many windows; 0: never
  int seen;
};

BOOL CALLBACK Collect(HWND hwnd, LPARAM lParam) {
  Collected* c = reinterpret_cast<Collected*>(lParam);
  const char* label = SceneLabel(hwnd);
  if (std::strcmp(label, "other") == 0 || std::strcmp(label, "desktop") == 0) return TRUE;
  const std::size_t used = std::strlen(c->text);
  std::snprintf(c->text + used, sizeof c->text - used, "%s%s", used ? "," : "", label);
  ++c->seen;
  return c->limit == 0 || c->seen < c->limit;
}

void Children(const char* name, HWND parent, int limit = 0) {
  Collected c{{0}, limit, 0};
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&c));
  Fact(name, "%s", c.text[0] ? c.text : "-");
}

void ClassName(const char* name, HWND hwnd, int size) {
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  buffer[63] = '\0';
  const int n = GetClassNameA(hwnd, buffer, size);
  Fact(name, "%d %s", n, size > 0 ? buffer : "(no buffer)");
}

}  // namespace

void WindowCases() {
  BuildScene(SCENE, sizeof SCENE / sizeof SCENE[0]);

  FromPoint("window.from_point.grandchild", 130, 130);
  FromPoint("window.from_point.over_hidden_grandchild", 170, 170);
  FromPoint("window.from_point.child", 190, 120);
  FromPoint("window.from_point.over_hidden_child", 250, 150);
  FromPoint("window.from_point.over_child_of_hidden_child", 230, 130);
  FromPoint("window.from_point.over_child_of_disabled_child", 130, 230);
  FromPoint("window.from_point.over_disabled_child", 150, 280);
  FromPoint("window.from_point.overlapping_children_first_created", 260, 260);
  FromPoint("window.from_point.second_child_alone", 340, 340);
  FromPoint("window.from_point.scrollbar_control", 370, 200);
  FromPoint("window.from_point.parent_only", 390, 330);
  FromPoint("window.from_point.newer_top_level_on_top", 380, 380);
  FromPoint("window.from_point.over_hidden_top_level", 550, 150);
  FromPoint("window.from_point.over_disabled_top_level", 550, 350);
  FromPoint("window.from_point.owned_popup", 750, 150);
  FromPoint("window.from_point.right_edge_excluded", 400, 150);
  FromPoint("window.from_point.last_pixel_included", 399, 150);
  FromPoint("window.from_point.nothing", 1100, 700);

  Fact("window.parent.top_level", "%s", SceneLabel(GetParent(SceneHandle("A"))));
  Fact("window.parent.child", "%s", SceneLabel(GetParent(SceneHandle("A.1"))));
  Fact("window.parent.grandchild", "%s", SceneLabel(GetParent(SceneHandle("A.1.a"))));
  Fact("window.parent.owned_popup", "%s", SceneLabel(GetParent(SceneHandle("D"))));
  Fact("window.parent.owned_overlapped", "%s", SceneLabel(GetParent(SceneHandle("F"))));
  Fact("window.owner.owned_overlapped", "%s", SceneLabel(GetWindow(SceneHandle("F"), GW_OWNER)));
  Fact("window.root.top_level", "%s", SceneLabel(GetAncestor(SceneHandle("A"), GA_ROOT)));
  Fact("window.root.grandchild", "%s", SceneLabel(GetAncestor(SceneHandle("A.1.a"), GA_ROOT)));
  Fact("window.root.owned_popup", "%s", SceneLabel(GetAncestor(SceneHandle("D"), GA_ROOT)));
  Fact("window.root.desktop", "%s", SceneLabel(GetAncestor(GetDesktopWindow(), GA_ROOT)));

  Children("window.enum_children.of_top_level", SceneHandle("A"));
  Children("window.enum_children.of_child", SceneHandle("A.1"));
  Children("window.enum_children.stops_when_told", SceneHandle("A"), 2);
  Children("window.enum_children.of_leaf", SceneHandle("A.1.a"));
  Children("window.enum_children.of_null", nullptr);

  Fact("window.find.top_level_by_class", "%s", SceneLabel(FindWindowA("ConfClassNameOfExactly29Chars", nullptr)));
  Fact("window.find.class_ignoring_case", "%s", SceneLabel(FindWindowA("confclassnameofexactly29chars", nullptr)));
  Fact("window.find.child_class", "%s", SceneLabel(FindWindowA("ConfChildOnly", nullptr)));
  Fact("window.find.unknown_class", "%s", SceneLabel(FindWindowA("ConfNoSuchClass", nullptr)));

  ClassName("window.class_name.longer_than_buffer", SceneHandle("G"), 30);
  ClassName("window.class_name.exact_fit", SceneHandle("H"), 30);
  ClassName("window.class_name.one_byte_buffer", SceneHandle("G"), 1);
  ClassName("window.class_name.null_window", nullptr, 30);
  char bar[30] = "";
  GetClassNameA(SceneHandle("A.6"), bar, sizeof bar);
  Fact("window.class_name.scrollbar_ignoring_case", "%s", lstrcmpiA(bar, "SCROLLBAR") == 0 ? "equal" : bar);
  Fact("window.class_name.scrollbar_upper_cased", "%s", CharUpperA(bar));

  const DWORD mask = WS_POPUP | WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_VSCROLL | WS_HSCROLL | 0xF;
  Fact("window.style.top_level", "%08lx", static_cast<unsigned long>(GetWindowLongA(SceneHandle("A"), GWL_STYLE) & mask));
  Fact("window.style.disabled_child", "%08lx",
       static_cast<unsigned long>(GetWindowLongA(SceneHandle("A.3"), GWL_STYLE) & mask));
  Fact("window.style.scrollbar", "%08lx", static_cast<unsigned long>(GetWindowLongA(SceneHandle("A.6"), GWL_STYLE) & mask));
  Fact("window.enabled.disabled_child", "%d", IsWindowEnabled(SceneHandle("A.3")) ? 1 : 0);
  Fact("window.enabled.child_of_disabled_child", "%d", IsWindowEnabled(SceneHandle("A.3.a")) ? 1 : 0);
  Fact("window.visible.hidden_child", "%d", IsWindowVisible(SceneHandle("A.2")) ? 1 : 0);
  Fact("window.visible.child_of_hidden_child", "%d", IsWindowVisible(SceneHandle("A.2.a")) ? 1 : 0);
  Fact("window.visible.child_of_disabled_child", "%d", IsWindowVisible(SceneHandle("A.3.a")) ? 1 : 0);
  Fact("window.is_window.destroyed_or_bogus", "%d", IsWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7ff0))) ? 1 : 0);

  RECT r{};
  GetWindowRect(SceneHandle("A.1.a"), &r);
  Fact("window.rect.grandchild_screen", "%ld %ld %ld %ld", static_cast<long>(r.left), static_cast<long>(r.top),
       static_cast<long>(r.right), static_cast<long>(r.bottom));
  POINT p{130, 140};
  ScreenToClient(SceneHandle("A.1"), &p);
  Fact("window.screen_to_client.child", "%ld %ld", static_cast<long>(p.x), static_cast<long>(p.y));
  DWORD pid = 0;
  GetWindowThreadProcessId(SceneHandle("A.1.a"), &pid);
  Fact("window.process.own_window", "%s", pid == GetCurrentProcessId() ? "own" : "other");

  // The conversion the hook gives every posted point, found at run time as the hook finds it: on
  // a display at 96 dpi it leaves the point as it is.
  using Convert = BOOL(WINAPI*)(HWND, LPPOINT);
  const Convert toLogical = reinterpret_cast<Convert>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("user32.dll"), "PhysicalToLogicalPointForPerMonitorDPI")));
  POINT q{130, 140};
  if (toLogical == nullptr)
    Fact("window.physical_to_logical.at_96_dpi", "absent");
  else
    Fact("window.physical_to_logical.at_96_dpi", "%d %ld %ld", toLogical(SceneHandle("A.1"), &q) ? 1 : 0,
         static_cast<long>(q.x), static_cast<long>(q.y));
}
