// Where the virtual wheel's line scrolls go: the window under the anchor, or the parent of a
// scroll bar control found among its descendants or its parent's.
#include "hook/scroll_targets.h"
#include "scene.h"

namespace {

constexpr DWORD VIS = WS_VISIBLE;
constexpr RECT BOX{0, 0, 100, 100};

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
    scene::Scene s({}, {{"frame", "Frame", VIS, BOX}, {"bar", c.cls, c.style, BOX, "frame"}});
    HWND bar = s["bar"];
    HWND slots[2] = {nullptr, nullptr};
    EXPECT_TRUE(FindScrollBarProc(bar, reinterpret_cast<LPARAM>(slots))) << c.cls << std::hex << " " << c.style;
    EXPECT_EQ(slots[0], c.slot == 0 ? bar : nullptr) << c.cls << std::hex << " " << c.style;
    EXPECT_EQ(slots[1], c.slot == 1 ? bar : nullptr) << c.cls << std::hex << " " << c.style;
  }
}

TEST_F(ScrollTargets, AFilledSlotStays) {
  scene::Scene s({}, {{"frame", "Frame", VIS, BOX},
                     {"first", "ScrollBar", VIS | SBS_VERT, BOX, "frame"},
                     {"second", "ScrollBar", VIS | SBS_VERT, BOX, "frame"}});
  HWND first = s["first"], second = s["second"];
  HWND slots[2] = {first, nullptr};
  EXPECT_TRUE(FindScrollBarProc(second, reinterpret_cast<LPARAM>(slots)));
  EXPECT_EQ(slots[0], first);
  EXPECT_EQ(slots[1], nullptr);
}

// The four fields discovery leaves, by the names of the scene's windows.
struct Found {
  const char* vTarget;
  const char* vBar;
  const char* hTarget;
  const char* hBar;
};

// Each case: a scene, the window under the anchor, and what discovery leaves.
TEST_F(ScrollTargets, Discovery) {
  struct Case {
    const char* what;
    std::vector<scene::Win> windows;
    const char* w;
    Found found;
  };
  const std::vector<Case> cases = {
      {"own vertical style, a horizontal bar inside",
       {{"w", "View", VIS | WS_VSCROLL, BOX},
        {"hbar", "SCROLLBAR", VIS | SBS_HORZ, BOX, "w"}},
       "w", {"w", nullptr, "w", "hbar"}},
      {"both own styles: no bar is looked for",
       {{"w", "View", VIS | WS_VSCROLL | WS_HSCROLL, BOX},
        {"vbar", "SCROLLBAR", VIS | SBS_VERT, BOX, "w"},
        {"hbar", "SCROLLBAR", VIS | SBS_HORZ, BOX, "w"}},
       "w", {"w", nullptr, "w", nullptr}},
      {"bars found for an axis W scrolls itself are dropped",
       {{"w", "View", VIS | WS_HSCROLL, BOX},
        {"vbar", "SCROLLBAR", VIS | SBS_VERT, BOX, "w"},
        {"hbar", "SCROLLBAR", VIS | SBS_HORZ, BOX, "w"}},
       "w", {"w", "vbar", "w", nullptr}},
      {"a bar deep inside reports to its own parent",
       {{"w", "View", VIS, BOX},
        {"panel", "Panel", VIS, BOX, "w"},
        {"vbar", "SCROLLBAR", VIS | SBS_VERT, BOX, "panel"}},
       "w", {"panel", "vbar", nullptr, nullptr}},
      {"the first bar in enumeration order: depth first",
       {{"w", "View", VIS, BOX},
        {"panel", "Panel", VIS, BOX, "w"},
        {"deep", "SCROLLBAR", VIS | SBS_VERT, BOX, "panel"},
        {"shallow", "SCROLLBAR", VIS | SBS_VERT, BOX, "w"}},
       "w", {"panel", "deep", nullptr, nullptr}},
      {"the parent's descendants fill only the slots still empty",
       {{"frame", "Frame", VIS, BOX},
        {"sibling", "SCROLLBAR", VIS | SBS_VERT, BOX, "frame"},
        {"w", "View", VIS, BOX, "frame"},
        {"own", "SCROLLBAR", VIS | SBS_VERT, BOX, "w"},
        {"hbar", "SCROLLBAR", VIS | SBS_HORZ, BOX, "frame"}},
       "w", {"w", "own", "frame", "hbar"}},
      {"the parent's descendants, W's own included, when W's give none",
       {{"frame", "Frame", VIS, BOX},
        {"w", "View", VIS, BOX, "frame"},
        {"hbar", "SCROLLBAR", VIS | SBS_HORZ, BOX, "frame"},
        {"vbar", "SCROLLBAR", VIS | SBS_VERT, BOX, "frame"}},
       "w", {"frame", "vbar", "frame", "hbar"}},
      {"disabled, hidden and odd bars leave the targets null",
       {{"frame", "Frame", VIS, BOX},
        {"w", "View", VIS, BOX, "frame"},
        {"off", "SCROLLBAR", VIS | WS_DISABLED | SBS_VERT, BOX, "w"},
        {"hidden", "SCROLLBAR", SBS_HORZ, BOX, "w"},
        {"grip", "SCROLLBAR", VIS | SBS_SIZEBOX, BOX, "frame"},
        {"aligned", "SCROLLBAR", VIS | SBS_HORZ | SBS_BOTTOMALIGN, BOX, "frame"}},
       "w", {nullptr, nullptr, nullptr, nullptr}},
      // With no parent the second pass gets the top-level windows, not their descendants. A
      // popup reports to its owner, which GetParent gives.
      {"W without a parent: the top-level windows",
       {{"w", "View", VIS | WS_VSCROLL, BOX},
        {"host", "Host", VIS, BOX},
        {"floating", "SCROLLBAR", VIS | WS_POPUP | SBS_HORZ, BOX, nullptr, 0, "host"},
        {"other", "Other", VIS, BOX},
        {"inner", "SCROLLBAR", VIS | SBS_HORZ, BOX, "other"}},
       "w", {"w", nullptr, "host", "floating"}},
  };
  for (const Case& c : cases) {
    sim::Reset();
    VirtualWheelState wheel{};
    scene::Scene s({}, c.windows);
    DiscoverScrollTargets(wheel, s[c.w]);
    auto named = [&](const char* name) { return name ? s[name] : nullptr; };
    EXPECT_EQ(s.NameOf(wheel.vScrollTarget), s.NameOf(named(c.found.vTarget))) << c.what;
    EXPECT_EQ(s.NameOf(wheel.vScrollBar), s.NameOf(named(c.found.vBar))) << c.what;
    EXPECT_EQ(s.NameOf(wheel.hScrollTarget), s.NameOf(named(c.found.hTarget))) << c.what;
    EXPECT_EQ(s.NameOf(wheel.hScrollBar), s.NameOf(named(c.found.hBar))) << c.what;
  }
}

}  // namespace
