// The key state of every posted wheel and button message, through the real hook: Ctrl and Shift
// as the keyboard holds them, and the mouse buttons the application has down from the messages
// it got, as input or posted, and no button it got the release of. Applications read Ctrl + wheel as zoom and Shift + wheel as
// sideways from that word.
#include <optional>
#include <sstream>
#include <vector>

#include "hook/mouse_hook.h"
#include "scene.h"

namespace {

using scene::HighWord;
using sim::Button;

constexpr DWORD APP_PID = 10;
constexpr POINT IN_PANE{300, 300};

// The flags of the buttons an application has down, by sim::Button.
constexpr WORD BUTTON_FLAGS[sim::BUTTON_COUNT] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_XBUTTON1, MK_XBUTTON2};

WORD HeldBy(const sim::ButtonSet& seen) {
  WORD flags = 0;
  for (int i = 0; i < sim::BUTTON_COUNT; ++i)
    if (seen.of[i].down) flags |= BUTTON_FLAGS[i];
  return flags;
}

// The button a posted press is of, which it carries too.
WORD OwnFlag(UINT msg, WPARAM wParam) {
  const std::optional<Button> button = sim::ButtonOf(msg, static_cast<DWORD>(wParam));
  const bool press = msg == WM_XBUTTONDOWN || msg == WM_MBUTTONDOWN;
  return button && press ? BUTTON_FLAGS[static_cast<int>(*button)] : 0;
}

bool IsScrollOrPress(UINT msg) {
  return msg == WM_MOUSEWHEEL || msg == WM_MOUSEHWHEEL || msg == WM_XBUTTONDOWN || msg == WM_MBUTTONDOWN;
}

class KeyState : public scene::HookedSceneTest {
 protected:
  std::vector<scene::Proc> Processes() const override {
    return {{APP_PID, "App.exe"}};
  }
  std::vector<scene::Win> Windows() const override {
    return {
        {"frame", "AppFrame", WS_VISIBLE | WS_OVERLAPPEDWINDOW, {0, 0, 800, 600}, nullptr, APP_PID},
        {"pane", "Pane", WS_VISIBLE | WS_CHILD, {100, 100, 500, 500}, "frame"},
        {"tavix", "Tavix", 0, {0, 0, 0, 0}},
    };
  }
  void SetUp() override {
    HookedSceneTest::SetUp();
    settings().Defs[0].DefFlags = 0;
    settings().Defs[0].NotchPix = 4;
    settings().Defs[0].NotchCnt = 0;
  }

};

struct Held {
  const char* what;
  DWORD commonFlags;
  std::vector<std::pair<UINT, DWORD>> presses;  // what the user pressed and still holds
  WORD freeX;  // an X button number not held, to press
};

struct Event {
  const char* what;
  UINT msg;  // 0: no event of this kind in a hold (a move, which is one only there)
  POINT pt;
  DWORD mouseData;
};

TEST_F(KeyState, EveryPostCarriesTheKeysAndButtonsHeld) {
  const Held helds[] = {
      {"nothing held", 0, {}, XBUTTON2},
      {"the left button", 0, {{WM_LBUTTONDOWN, 0}}, XBUTTON2},
      {"the left and the middle button pressed and let go", 0,
       {{WM_LBUTTONDOWN, 0}, {WM_MBUTTONDOWN, 0}, {WM_LBUTTONUP, 0}, {WM_MBUTTONUP, 0}}, XBUTTON2},
      {"X button 1 pressed and let go", 0, {{WM_XBUTTONDOWN, HighWord(XBUTTON1)}, {WM_XBUTTONUP, HighWord(XBUTTON1)}},
       XBUTTON2},
      {"the right button", 0, {{WM_RBUTTONDOWN, 0}}, XBUTTON2},
      {"the middle button", 0, {{WM_MBUTTONDOWN, 0}}, XBUTTON2},
      {"X button 1, posted", 0, {{WM_XBUTTONDOWN, HighWord(XBUTTON1)}}, XBUTTON2},
      {"X button 2 swapped: posted as X button 1", CF_XSWAP, {{WM_XBUTTONDOWN, HighWord(XBUTTON2)}}, XBUTTON2},
      {"the left button in a hold: X button 1", CF_5BTNEXX1,
       {{WM_XBUTTONDOWN, HighWord(XBUTTON1)}, {WM_LBUTTONDOWN, 0}}, XBUTTON2},
  };
  const std::pair<const char*, std::vector<int>> keyboards[] = {
      {"no key", {}}, {"Ctrl", {VK_LCONTROL}}, {"Shift", {VK_RSHIFT}}, {"Ctrl and Shift", {VK_RCONTROL, VK_LSHIFT}}};
  for (const Held& held : helds)
    for (const auto& [keysWhat, keys] : keyboards) {
      const bool hold = held.commonFlags & CF_5BTNEXX1;
      const Event events[] = {
          {"a wheel turn", WM_MOUSEWHEEL, IN_PANE, HighWord(-120)},
          {"a tilt", WM_MOUSEHWHEEL, IN_PANE, HighWord(120)},
          {"an X button press", WM_XBUTTONDOWN, IN_PANE, HighWord(held.freeX)},
          {"a held move", hold ? UINT{WM_MOUSEMOVE} : 0, {IN_PANE.x, IN_PANE.y - 8}, 0},
      };
      for (const Event& event : events) {
        if (event.msg == 0) continue;
        std::ostringstream where;
        where << held.what << ", " << keysWhat << ": " << event.what;
        SCOPED_TRACE(where.str());
        TearDown();
        SetUp();
        settings().CommonFlags = held.commonFlags;
        if (hold) settings().Defs[0].DefFlags = DF_HWHEEL;
        for (const auto& [msg, data] : held.presses) sim::Inject(msg, IN_PANE, data);
        for (int vk : keys) sim::SetKeyDown(vk, true);
        const bool ctrl = keys.size() == 2 || (keys.size() == 1 && keys[0] == VK_LCONTROL);
        const bool shift = keys.size() == 2 || (keys.size() == 1 && keys[0] == VK_RSHIFT);
        const WORD expected = HeldBy(sim::ButtonsSeenBy(APP_PID)) | (ctrl ? MK_CONTROL : 0) | (shift ? MK_SHIFT : 0);
        sim::ClearLog();
        sim::Inject(event.msg, event.pt, event.mouseData);
        int posts = 0;
        for (const sim::LogEntry& e : sim::Log()) {
          if (e.what != sim::Effect::Post || e.hwnd != scene()["pane"] || !IsScrollOrPress(e.msg)) continue;
          ++posts;
          EXPECT_EQ(LOWORD(e.wParam), expected | OwnFlag(e.msg, e.wParam)) << std::hex << sim::Describe(e);
        }
        EXPECT_GT(posts, 0);
      }
    }
}

// A wheel turn with the wheel button held clicks an X button: the click carries the keys beside
// the middle button and its own button.
TEST_F(KeyState, TheWheelButtonsClickCarriesTheKeys) {
  settings().CommonFlags = CF_WHEELEXT;
  sim::Inject(WM_MBUTTONDOWN, IN_PANE);
  sim::SetKeyDown(VK_LCONTROL, true);
  sim::ClearLog();
  sim::Inject(WM_MOUSEWHEEL, IN_PANE, HighWord(120));
  EXPECT_TRUE(scene().Matches({
      {sim::Effect::Post, "pane", WM_XBUTTONDOWN, HighWord(XBUTTON1) | MK_CONTROL | MK_MBUTTON | MK_XBUTTON1,
       scene::PointParam(200, 200)},
      {sim::Effect::Post, "pane", WM_XBUTTONUP, HighWord(XBUTTON1) | MK_CONTROL | MK_MBUTTON, scene::PointParam(200, 200)},
  }));
}

}  // namespace
