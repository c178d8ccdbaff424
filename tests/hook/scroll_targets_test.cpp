// Where the virtual wheel's line scrolls go: the window under the anchor, or the parent of a
// scroll bar control found among its descendants or its parent's.
#include "hook/mouse_hook.h"
#include "hook/scroll_targets.h"
#include "scene.h"

namespace {

constexpr DWORD VIS = WS_VISIBLE;
constexpr RECT kBox{0, 0, 100, 100};

class ScrollTargets : public scene::SimTest {};

TEST_F(ScrollTargets, OnlyVisibleEnabledPlainBarsAreTaken) {
  struct Case {
    const char* cls;
    DWORD style;
    int slot;  // -1: taken by neither
  } cases[] = {
      {"SCROLLBAR", VIS | SBS_VERT, 0},
      {"SCROLLBAR", VIS | SBS_HORZ, 1},
      {"ScrollBar", VIS | SBS_VERT, 0},
      {"scrollbar", VIS | SBS_HORZ | WS_TABSTOP, 1},
      {"SCROLLBAR", SBS_VERT, -1},
      {"SCROLLBAR", SBS_HORZ, -1},
      {"SCROLLBAR", VIS | WS_DISABLED | SBS_VERT, -1},
      {"SCROLLBAR", VIS | WS_DISABLED | SBS_HORZ, -1},
      {"SCROLLBAR", VIS | SBS_VERT | SBS_LEFTALIGN, -1},
      {"SCROLLBAR", VIS | SBS_VERT | SBS_RIGHTALIGN, -1},
      {"SCROLLBAR", VIS | SBS_HORZ | SBS_TOPALIGN, -1},
      {"SCROLLBAR", VIS | SBS_HORZ | SBS_BOTTOMALIGN, -1},
      {"SCROLLBAR", VIS | SBS_SIZEBOX, -1},
      {"SCROLLBAR", VIS | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN, -1},
      {"SCROLLBAR32", VIS | SBS_VERT, -1},
      {"SCROLLBA", VIS | SBS_VERT, -1},
      {"Edit", VIS | WS_VSCROLL, -1},
  };
  for (const Case& c : cases) {
    sim::Reset();
    scene::Scene s({}, {{"frame", "Frame", VIS, kBox}, {"bar", c.cls, c.style, kBox, "frame"}});
    HWND bar = s["bar"];
    HWND slots[2] = {nullptr, nullptr};
    EXPECT_TRUE(FindScrollBarProc(bar, reinterpret_cast<LPARAM>(slots))) << c.cls << std::hex << " " << c.style;
    EXPECT_EQ(slots[0], c.slot == 0 ? bar : nullptr) << c.cls << std::hex << " " << c.style;
    EXPECT_EQ(slots[1], c.slot == 1 ? bar : nullptr) << c.cls << std::hex << " " << c.style;
  }
}

TEST_F(ScrollTargets, AFilledSlotStays) {
  scene::Scene s({}, {{"frame", "Frame", VIS, kBox},
                     {"first", "ScrollBar", VIS | SBS_VERT, kBox, "frame"},
                     {"second", "ScrollBar", VIS | SBS_VERT, kBox, "frame"}});
  HWND first = s["first"], second = s["second"];
  HWND slots[2] = {first, nullptr};
  EXPECT_TRUE(FindScrollBarProc(second, reinterpret_cast<LPARAM>(slots)));
  EXPECT_EQ(slots[0], first);
  EXPECT_EQ(slots[1], nullptr);
}

// Each case: a scene, the window under the anchor, and the four fields discovery leaves.
TEST_F(ScrollTargets, Discovery) {
  struct Case {
    const char* what;
    std::vector<scene::Win> windows;
    const char* w;
    const char *vTarget, *vBar, *hTarget, *hBar;
  };
  const std::vector<Case> cases = {
      {"own vertical style, a horizontal bar inside",
       {{"w", "View", VIS | WS_VSCROLL, kBox},
        {"hbar", "SCROLLBAR", VIS | SBS_HORZ, kBox, "w"}},
       "w", "w", nullptr, "w", "hbar"},
      {"both own styles: no bar is looked for",
       {{"w", "View", VIS | WS_VSCROLL | WS_HSCROLL, kBox},
        {"vbar", "SCROLLBAR", VIS | SBS_VERT, kBox, "w"},
        {"hbar", "SCROLLBAR", VIS | SBS_HORZ, kBox, "w"}},
       "w", "w", nullptr, "w", nullptr},
      {"bars found for an axis W scrolls itself are dropped",
       {{"w", "View", VIS | WS_HSCROLL, kBox},
        {"vbar", "SCROLLBAR", VIS | SBS_VERT, kBox, "w"},
        {"hbar", "SCROLLBAR", VIS | SBS_HORZ, kBox, "w"}},
       "w", "w", "vbar", "w", nullptr},
      {"a bar deep inside reports to its own parent",
       {{"w", "View", VIS, kBox},
        {"panel", "Panel", VIS, kBox, "w"},
        {"vbar", "SCROLLBAR", VIS | SBS_VERT, kBox, "panel"}},
       "w", "panel", "vbar", nullptr, nullptr},
      {"the first bar in enumeration order: depth first",
       {{"w", "View", VIS, kBox},
        {"panel", "Panel", VIS, kBox, "w"},
        {"deep", "SCROLLBAR", VIS | SBS_VERT, kBox, "panel"},
        {"shallow", "SCROLLBAR", VIS | SBS_VERT, kBox, "w"}},
       "w", "panel", "deep", nullptr, nullptr},
      {"the parent's descendants fill only the slots still empty",
       {{"frame", "Frame", VIS, kBox},
        {"sibling", "SCROLLBAR", VIS | SBS_VERT, kBox, "frame"},
        {"w", "View", VIS, kBox, "frame"},
        {"own", "SCROLLBAR", VIS | SBS_VERT, kBox, "w"},
        {"hbar", "SCROLLBAR", VIS | SBS_HORZ, kBox, "frame"}},
       "w", "w", "own", "frame", "hbar"},
      {"the parent's descendants, W's own included, when W's give none",
       {{"frame", "Frame", VIS, kBox},
        {"w", "View", VIS, kBox, "frame"},
        {"hbar", "SCROLLBAR", VIS | SBS_HORZ, kBox, "frame"},
        {"vbar", "SCROLLBAR", VIS | SBS_VERT, kBox, "frame"}},
       "w", "frame", "vbar", "frame", "hbar"},
      {"disabled, hidden and odd bars leave the targets null",
       {{"frame", "Frame", VIS, kBox},
        {"w", "View", VIS, kBox, "frame"},
        {"off", "SCROLLBAR", VIS | WS_DISABLED | SBS_VERT, kBox, "w"},
        {"hidden", "SCROLLBAR", SBS_HORZ, kBox, "w"},
        {"grip", "SCROLLBAR", VIS | SBS_SIZEBOX, kBox, "frame"},
        {"aligned", "SCROLLBAR", VIS | SBS_HORZ | SBS_BOTTOMALIGN, kBox, "frame"}},
       "w", nullptr, nullptr, nullptr, nullptr},
      // With no parent the second pass gets the top-level windows, not their descendants. A
      // popup reports to its owner, which GetParent gives.
      {"W without a parent: the top-level windows",
       {{"w", "View", VIS | WS_VSCROLL, kBox},
        {"host", "Host", VIS, kBox},
        {"floating", "SCROLLBAR", VIS | WS_POPUP | SBS_HORZ, kBox, nullptr, 0, "host"},
        {"other", "Other", VIS, kBox},
        {"inner", "SCROLLBAR", VIS | SBS_HORZ, kBox, "other"}},
       "w", "w", nullptr, "host", "floating"},
  };
  for (const Case& c : cases) {
    sim::Reset();
    g_virtualWheel = {};
    scene::Scene s({}, c.windows);
    DiscoverScrollTargets(s[c.w]);
    auto named = [&](const char* name) { return name ? s[name] : nullptr; };
    EXPECT_EQ(s.NameOf(g_virtualWheel.vScrollTarget), s.NameOf(named(c.vTarget))) << c.what;
    EXPECT_EQ(s.NameOf(g_virtualWheel.vScrollBar), s.NameOf(named(c.vBar))) << c.what;
    EXPECT_EQ(s.NameOf(g_virtualWheel.hScrollTarget), s.NameOf(named(c.hTarget))) << c.what;
    EXPECT_EQ(s.NameOf(g_virtualWheel.hScrollBar), s.NameOf(named(c.hBar))) << c.what;
  }
}

}  // namespace
