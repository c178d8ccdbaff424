// The sim's own-window machinery the shell and the dialogs stand on: classes, creation and
// destruction messages, the default window procedure, the queue and the scripted waits.
#include <string>
#include <vector>

#include "scene.h"

namespace {

class OwnWindows : public scene::SimTest {};

std::vector<std::string> g_trace;

const char* Name(UINT msg) {
  switch (msg) {
    case WM_NCCREATE: return "NCCREATE";
    case WM_CREATE: return "CREATE";
    case WM_DESTROY: return "DESTROY";
    case WM_NCDESTROY: return "NCDESTROY";
    case WM_CLOSE: return "CLOSE";
    case WM_SYSCOMMAND: return "SYSCOMMAND";
    case WM_SHOWWINDOW: return "SHOWWINDOW";
    case WM_USER: return "USER";
    case WM_SETTEXT: return "SETTEXT";
    case WM_GETTEXT: return "GETTEXT";
    default: return nullptr;
  }
}

LRESULT CALLBACK TraceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  char buffer[32];
  GetClassNameA(hwnd, buffer, sizeof buffer);
  if (const char* name = Name(msg)) g_trace.push_back(std::string(buffer) + ":" + name);
  if (msg == WM_DESTROY && std::string(buffer) == "Top") PostQuitMessage(7);
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

ATOM Register(const char* name, WNDPROC proc = TraceProc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

TEST_F(OwnWindows, CreationSendsNcCreateThenCreateAndSetsTheTitle) {
  g_trace.clear();
  ASSERT_NE(Register("Top"), 0);
  EXPECT_EQ(Register("top"), 0) << "class names are case-insensitive";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  HWND w = CreateWindowExA(0, "Top", "Title", WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 300, 300, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Top:NCCREATE", "Top:CREATE"}));
  char title[32];
  EXPECT_EQ(GetWindowTextA(w, title, sizeof title), 5);
  EXPECT_STREQ(title, "Title");
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_EQ(FindWindowA("TOP", nullptr), w);
  EXPECT_EQ(FindWindowA("Top", "other"), nullptr);
  EXPECT_TRUE(SetWindowTextA(w, "New"));
  EXPECT_EQ(FindWindowA(nullptr, "New"), w);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(OwnWindows, FailedCreateReturnsNullAndLeavesNoWindow) {
  ASSERT_NE(Register("Top"), 0);
  sim::FailNext("CreateWindowExA");
  EXPECT_EQ(CreateWindowExA(0, "Top", "T", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(FindWindowA("Top", nullptr), nullptr);
  sim::FailNext("RegisterClassA");
  EXPECT_EQ(Register("Other"), 0);
}

TEST_F(OwnWindows, SysCloseClosesDestroysChildrenAndOwnedWindowsAndQuits) {
  g_trace.clear();
  Register("Top");
  Register("Kid");
  Register("Owned");
  HWND top = CreateWindowExA(0, "Top", "T", WS_SYSMENU, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  HWND kid = CreateWindowExA(0, "Kid", "", WS_CHILD, 1, 1, 10, 10, top, reinterpret_cast<HMENU>(5), nullptr,
                             nullptr);
  HWND owned = CreateWindowExA(0, "Owned", "", WS_POPUP, 1, 1, 10, 10, top, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindowLongA(kid, GWL_ID), 5);
  EXPECT_EQ(GetParent(owned), top);
  EnableWindow(top, FALSE);
  SendMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(top)) << "a disabled window takes no system command";
  EnableWindow(top, TRUE);
  g_trace.clear();
  SendMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Top:SYSCOMMAND", "Top:CLOSE", "Owned:DESTROY", "Owned:NCDESTROY",
                                               "Top:DESTROY", "Kid:DESTROY", "Kid:NCDESTROY", "Top:NCDESTROY"}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(kid));
  EXPECT_FALSE(IsWindow(owned));
  MSG msg;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(OwnWindows, PostedMessagesComeBeforeQuitAndIdleStepsRunWhenTheQueueIsEmpty) {
  g_trace.clear();
  Register("Top");
  HWND top = CreateWindowExA(0, "Top", "T", 0, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  g_trace.clear();
  PostQuitMessage(3);
  PostMessageA(top, WM_USER, 1, 2);
  sim::WhenIdle([] { FAIL() << "no step runs while messages are queued"; });
  MSG msg;
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.hwnd, top);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  DispatchMessageA(&msg);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Top:USER"}));
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(sim::StepsLeft(), 1);
  sim::Reset();

  Register("Top");
  top = CreateWindowExA(0, "Top", "T", 0, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  int ran = 0;
  sim::WhenIdle([&] { ++ran; });  // posts nothing: the loop waits on, so the next step runs
  sim::WhenIdle([&] { ++ran; PostMessageA(top, WM_USER, 9, 0); });
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(msg.wParam, 9u);
  EXPECT_THROW(GetMessageA(&msg, nullptr, 0, 0), sim::NoStepLeft);
}

TEST_F(OwnWindows, PostsToSceneWindowsAreLoggedButNotQueued) {
  scene::Scene s({}, {{"app", "App", WS_VISIBLE, {0, 0, 10, 10}, nullptr, 77}});
  Register("Top");
  HWND top = CreateWindowExA(0, "Top", "T", 0, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  PostMessageA(s["app"], WM_USER, 0, 0);
  PostMessageA(top, WM_USER, 0, 0);
  EXPECT_EQ(sim::Log().size(), 2u);
  ASSERT_EQ(sim::QueuedMessages().size(), 1u);
  EXPECT_EQ(sim::QueuedMessages()[0].hwnd, top);
  EXPECT_FALSE(DestroyWindow(s["app"])) << "another program's window";
}

TEST_F(OwnWindows, TimedWaitRunsDueStepsAndEndsOnAPostOrTheTimeOut) {
  Register("Top");
  HWND top = CreateWindowExA(0, "Top", "T", 0, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  sim::WhenIdle([] { FAIL() << "timed waits run no idle step"; });
  sim::AtTime(500, [&] { PostMessageA(top, WM_USER, 0, 0); });
  sim::AtTime(5000, [&] { PostMessageA(top, WM_USER, 5, 0); });
  EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 1000, QS_ALLINPUT, MWMO_INPUTAVAILABLE), WAIT_OBJECT_0);
  EXPECT_EQ(sim::Now(), 500u);
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 1000, QS_ALLINPUT, MWMO_INPUTAVAILABLE),
            static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(sim::Now(), 1500u);
  // The world goes on while the thread sleeps, and the sleeping thread serves nothing: what the
  // step at 5000 posted waits for it.
  Sleep(10000);
  EXPECT_EQ(sim::Now(), 11500u);
  EXPECT_EQ(sim::StepsLeft(), 1);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5u);
  EXPECT_EQ(msg.time, 5000u);
}

TEST_F(OwnWindows, ShowWindowTracksVisibilityMinimisingAndActivation) {
  Register("Top");
  HWND top = CreateWindowExA(0, "Top", "T", WS_SYSMENU, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(ShowWindow(top, SW_SHOWMINNOACTIVE));
  EXPECT_TRUE(IsWindowVisible(top));
  EXPECT_TRUE(IsIconic(top));
  EXPECT_NE(GetActiveWindow(), top);
  EXPECT_EQ(sim::LastShowCommand(top), SW_SHOWMINNOACTIVE);
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(top));
}

TEST_F(OwnWindows, WindowLongsKeepUserDataAndExtraBytes) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = TraceProc;
  wc.lpszClassName = "Extra";
  wc.cbWndExtra = 16;
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "Extra", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  int local = 0;
  SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&local));
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&local));
  SetWindowLongPtrA(w, 8, 1234);
  EXPECT_EQ(GetWindowLongPtrA(w, 8), 1234);
  SetWindowLongA(w, 0, -5);
  EXPECT_EQ(GetWindowLongA(w, 0), -5);
  EXPECT_EQ(GetWindowLongPtrA(w, 12), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWLP_WNDPROC)), TraceProc);
  EXPECT_EQ(CallWindowProcA(TraceProc, w, WM_GETTEXTLENGTH, 0, 0), 0);
}

}  // namespace
