// Which application a window belongs to: the names remembered per window and process id, and a
// Store application's own name through the frame its host process draws around it.
#include <functional>
#include <string>
#include <vector>

#include "hook/module_name.h"
#include "hook/mouse_hook.h"
#include "hook_steps.h"
#include "scene.h"

namespace {

using scene::HighWord;

constexpr DWORD EDITOR_PID = 10, VIEWER_PID = 20, LOCKED_PID = 30, HOST_PID = 40, CALC_PID = 50, PHOTOS_PID = 60;

class ModuleName : public scene::SimTest {};

std::string Text(const char* name) { return name == nullptr ? "(passed on)" : name; }

int Reads() { return sim::Calls("OpenProcess"); }

HWND Window(const char* cls, RECT rect, HWND parent, DWORD pid, HWND reuse = nullptr) {
  sim::WindowSpec spec;
  spec.cls = cls;
  spec.rect = rect;
  spec.parent = parent;
  spec.pid = pid;
  spec.reuse = reuse;
  return sim::CreateSceneWindow(spec);
}

// The cases in which a name read before must not be used, each from a window whose name has
// been read and remembered: the name given then, and whether the process was asked again.
TEST_F(ModuleName, ARememberedNameIsUsedOnlyForTheSameWindowAndProcess) {
  struct Case {
    const char* what;
    std::function<HWND(scene::Scene&)> change;  // what happens between the two lookups; gives the window looked up then
    const char* name;
    int reads;
  };
  auto reuse = [](scene::Scene& s, const char* window, DWORD pid) {
    sim::DestroySceneWindow(s[window]);
    return Window("Viewer", {0, 0, 400, 300}, nullptr, pid, s[window]);
  };
  const Case cases[] = {
      {"the same window again", [](scene::Scene& s) { return s["editor"]; }, "EDITOR.EXE", 0},
      {"another child of the same window", [](scene::Scene& s) { return s["pane"]; }, "EDITOR.EXE", 0},
      {"the window under the cursor changed", [](scene::Scene& s) { return s["viewer"]; }, "VIEWER.EXE", 1},
      {"the same handle, now another process's window",
       [&](scene::Scene& s) { return reuse(s, "editor", VIEWER_PID); }, "VIEWER.EXE", 1},
      {"the same handle, now a window of a process that refuses",
       [&](scene::Scene& s) { return reuse(s, "editor", LOCKED_PID); }, nullptr, 1},
      {"the same handle, now a window of our own", [&](scene::Scene& s) { return reuse(s, "editor", 0); },
       "TAVIX.EXE", 1},
      {"the window is gone", [](scene::Scene& s) {
         sim::DestroySceneWindow(s["editor"]);
         return s["editor"];
       }, "", 0},
      {"another window, whose process can't be opened", [](scene::Scene& s) { return s["locked"]; }, nullptr, 1},
      {"another window, whose read fails", [](scene::Scene& s) {
         sim::FailNext("OpenProcess");
         return s["viewer"];
       }, nullptr, 1},
  };
  for (const Case& c : cases) {
    sim::Reset();
    scene::Scene s({{EDITOR_PID, "Editor.exe"}, {VIEWER_PID, "viewer.exe"}, {LOCKED_PID, "admin.exe", false},
                    {sim::OWN_PROCESS_ID, "Tavix.exe"}},
                   {{"editor", "Editor", WS_VISIBLE, {0, 0, 400, 300}, nullptr, EDITOR_PID},
                    {"pane", "Pane", WS_VISIBLE | WS_CHILD, {10, 10, 200, 200}, "editor"},
                    {"viewer", "Viewer", WS_VISIBLE, {500, 0, 900, 300}, nullptr, VIEWER_PID},
                    {"locked", "Locked", WS_VISIBLE, {0, 400, 400, 700}, nullptr, LOCKED_PID}});
    RememberedNames names;
    ASSERT_EQ(Text(GetWindowModuleName(names, s["editor"])), "EDITOR.EXE");
    const HWND window = c.change(s);
    const int reads = Reads();
    EXPECT_EQ(Text(GetWindowModuleName(names, window)), Text(c.name)) << c.what;
    EXPECT_EQ(Reads() - reads, c.reads) << c.what;
  }
}

// A process that refused, or whose read failed, is not asked again while its window stays, and
// events over the window pass on; a name read stays the window's when others come and go.
TEST_F(ModuleName, RefusalsAreRememberedAndTheOldestEntryMakesRoom) {
  std::vector<scene::Proc> processes{{LOCKED_PID, "admin.exe", false}};
  std::vector<scene::Win> windows{{"locked", "Locked", WS_VISIBLE, {0, 0, 10, 10}, nullptr, LOCKED_PID}};
  std::vector<std::string> exes, names;
  for (int k = 0; k <= REMEMBERED_WINDOWS; ++k) {
    exes.push_back("app" + std::to_string(k) + ".exe");
    names.push_back("window" + std::to_string(k));
  }
  for (int k = 0; k <= REMEMBERED_WINDOWS; ++k) {
    processes.push_back({static_cast<DWORD>(100 + k), exes[k].c_str()});
    windows.push_back({names[k].c_str(), "App", WS_VISIBLE, {0, 0, 10, 10}, nullptr, static_cast<DWORD>(100 + k)});
  }
  scene::Scene s(processes, windows);
  RememberedNames remembered;
  EXPECT_EQ(GetWindowModuleName(remembered, s["locked"]), nullptr);
  const int reads = Reads();
  EXPECT_EQ(GetWindowModuleName(remembered, s["locked"]), nullptr);
  EXPECT_EQ(Reads(), reads) << "a refusal is remembered";

  // The locked window stays in use while one new window after another is read: the entry that
  // goes is the one longest unused, never the locked window's.
  for (int k = 0; k <= REMEMBERED_WINDOWS; ++k) {
    EXPECT_EQ(Text(GetWindowModuleName(remembered, s[names[k]])), "APP" + std::to_string(k) + ".EXE");
    GetWindowModuleName(remembered, s["locked"]);
  }
  EXPECT_EQ(Reads(), reads + REMEMBERED_WINDOWS + 1) << "one read for each new window";
  GetWindowModuleName(remembered, s[names[REMEMBERED_WINDOWS]]);
  EXPECT_EQ(Reads(), reads + REMEMBERED_WINDOWS + 1);
  GetWindowModuleName(remembered, s[names[0]]);
  EXPECT_EQ(Reads(), reads + REMEMBERED_WINDOWS + 2) << "the window longest unused was read again";
}

// Through the installed hook: the table is looked up at every event, so a changed assignment
// applies from the next event, the name remembered or not.
TEST_F(ModuleName, ASettingsChangeAppliesAtTheNextEvent) {
  scene::Running running;
  scene::FillDefaults(running.settings());
  scene::Scene s({{EDITOR_PID, "Editor.exe"}}, {{"editor", "Editor", WS_VISIBLE, {0, 0, 400, 300}, nullptr, EDITOR_PID}});
  running.settings().Defs[2].DefFlags = DF_REVERSEV;
  sim::Inject(WM_MOUSEWHEEL, {100, 100}, HighWord(120));
  EXPECT_TRUE(s.Matches({{sim::Effect::Post, "editor", WM_MOUSEWHEEL, HighWord(120), scene::PointParam(100, 100)}}));
  running.settings().AppCount = 1;
  running.settings().Apps[0] = {2, "EDITOR.EXE"};
  const int reads = Reads();
  sim::Inject(WM_MOUSEWHEEL, {100, 100}, HighWord(120));
  EXPECT_TRUE(s.Matches({{sim::Effect::Post, "editor", WM_MOUSEWHEEL, HighWord(-120), scene::PointParam(100, 100)}}));
  EXPECT_EQ(Reads(), reads) << "the name was remembered";
}

// A Store application: its frame (ApplicationFrameWindow) and the frame's own windows belong to
// the frame host; the application's core window is a child of the frame owned by the
// application's process, and leaves the frame while the application is minimised.
scene::Scene StoreScene(const char* hostExe = "ApplicationFrameHost.exe", bool calcOpenable = true) {
  return scene::Scene(
      {{HOST_PID, hostExe}, {CALC_PID, "Calculator.exe", calcOpenable}, {PHOTOS_PID, "Microsoft.Photos.exe"},
       {EDITOR_PID, "Editor.exe"}},
      {{"frame", "ApplicationFrameWindow", WS_VISIBLE, {0, 0, 400, 300}, nullptr, HOST_PID},
       {"sink", "ApplicationFrameInputSinkWindow", WS_VISIBLE | WS_CHILD, {0, 0, 400, 300}, "frame"},
       {"titlebar", "ApplicationFrameTitleBarWindow", WS_VISIBLE | WS_CHILD, {0, 0, 400, 30}, "frame"},
       {"core", "Windows.UI.Core.CoreWindow", WS_VISIBLE | WS_CHILD, {0, 30, 400, 300}, "frame", CALC_PID},
       {"photos", "ApplicationFrameWindow", WS_VISIBLE, {500, 0, 900, 300}, nullptr, HOST_PID},
       {"photoscore", "Windows.UI.Core.CoreWindow", WS_VISIBLE | WS_CHILD, {500, 0, 900, 300}, "photos", PHOTOS_PID},
       {"empty", "ApplicationFrameWindow", WS_VISIBLE, {0, 400, 400, 700}, nullptr, HOST_PID},
       {"editor", "Editor", WS_VISIBLE, {500, 400, 900, 700}, nullptr, EDITOR_PID},
       {"dialog", "#32770", WS_VISIBLE | WS_CHILD, {500, 400, 600, 500}, "editor", HOST_PID}});
}

TEST_F(ModuleName, AStoreApplicationGoesByItsOwnProcessesName) {
  struct Case {
    const char* what;
    const char* window;
    const char* name;
  } cases[] = {
      {"the frame's input sink, under the cursor", "sink", "CALCULATOR.EXE"},
      {"the frame's title bar", "titlebar", "CALCULATOR.EXE"},
      {"the application's own window", "core", "CALCULATOR.EXE"},
      {"the frame itself", "frame", "CALCULATOR.EXE"},
      {"another application's frame", "photos", "MICROSOFT.PHOTOS.EXE"},
      {"a frame without an application window (minimised, or starting)", "empty", "APPLICATIONFRAMEHOST.EXE"},
      {"a window of the host inside another program's window", "dialog", "EDITOR.EXE"},
  };
  const scene::Scene s = StoreScene();
  RememberedNames names;
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) {
      const int reads = Reads();
      EXPECT_EQ(Text(GetWindowModuleName(names, s[c.window])), c.name) << c.what;
      if (pass == 1) {
        EXPECT_EQ(Reads(), reads) << c.what << ": the walk reads no process once the names are known";
      }
    }
}

// The host is known by its name in any letter case; an application that refuses to be read
// leaves the frame with the host's name; minimising takes the application's window out of the
// frame, restoring brings one back.
TEST_F(ModuleName, AFrameWithoutAReadableApplicationKeepsTheHostsName) {
  {
    const scene::Scene s = StoreScene("APPLICATIONFRAMEHOST.exe");
    RememberedNames names;
    EXPECT_EQ(Text(GetWindowModuleName(names, s["sink"])), "CALCULATOR.EXE");
  }
  sim::Reset();
  {
    const scene::Scene s = StoreScene("ApplicationFrameHost.exe", false);
    RememberedNames names;
    EXPECT_EQ(Text(GetWindowModuleName(names, s["sink"])), "APPLICATIONFRAMEHOST.EXE");
  }
  sim::Reset();
  const scene::Scene s = StoreScene();
  RememberedNames names;
  EXPECT_EQ(Text(GetWindowModuleName(names, s["sink"])), "CALCULATOR.EXE");
  sim::DestroySceneWindow(s["core"]);
  EXPECT_EQ(Text(GetWindowModuleName(names, s["sink"])), "APPLICATIONFRAMEHOST.EXE");
  Window("Windows.UI.Core.CoreWindow", {0, 30, 400, 300}, s["frame"], CALC_PID);
  EXPECT_EQ(Text(GetWindowModuleName(names, s["sink"])), "CALCULATOR.EXE");
}

// The walk looks at a fixed number of the frame's windows: an application window behind more of
// the frame's own than that is not found, and the frame keeps the host's name.
TEST_F(ModuleName, TheFrameWalkIsBounded) {
  for (int own : {7, 8}) {
    sim::Reset();
    scene::Scene s({{HOST_PID, "ApplicationFrameHost.exe"}, {CALC_PID, "Calculator.exe"}},
                   {{"frame", "ApplicationFrameWindow", WS_VISIBLE, {0, 0, 400, 300}, nullptr, HOST_PID}});
    for (int k = 0; k < own; ++k)
      Window("ApplicationFrameTitleBarWindow", {0, 0, 400, 30}, s["frame"], 0);
    Window("Windows.UI.Core.CoreWindow", {0, 30, 400, 300}, s["frame"], CALC_PID);
    RememberedNames names;
    const int walked = sim::Calls("GetWindowThreadProcessId");
    EXPECT_EQ(Text(GetWindowModuleName(names, s["frame"])), own < 8 ? "CALCULATOR.EXE" : "APPLICATIONFRAMEHOST.EXE")
        << own << " windows of the frame's own first";
    EXPECT_LE(sim::Calls("GetWindowThreadProcessId") - walked, 1 + 8) << "the frame's process, and at most 8 windows";
  }
}

// A definition for the application's own name, as the association dialog lists it, applies
// over the whole frame; the host's own entry over a frame without the application's window.
TEST_F(ModuleName, TheApplicationsDefinitionAppliesOverItsFrame) {
  scene::Running running;
  SharedSettings& record = running.settings();
  scene::FillDefaults(record);
  record.AppCount = 2;
  record.Apps[0] = {3, "APPLICATIONFRAMEHOST.EXE"};
  record.Apps[1] = {5, "CALCULATOR.EXE"};
  const scene::Scene s = StoreScene();
  struct Case {
    const char* window;
    int def;
  } cases[] = {{"sink", 5}, {"core", 5}, {"titlebar", 5}, {"empty", 3}, {"photos", 0}};
  HookState state{};
  for (const Case& c : cases) EXPECT_EQ(LookupDefinition(record, GetWindowModuleName(state.names, s[c.window])), c.def) << c.window;
}

}  // namespace
