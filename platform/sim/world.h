// State shared by the sim's implementation files. Not for tests: they use sim.h.
#pragma once
#include "sim.h"

#include <map>
#include <memory>

namespace sim::detail {

struct Window {
  std::string cls;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};
  HWND parent = nullptr;
  HWND owner = nullptr;
  DWORD pid = 0;
  DWORD tid = 0;
  int id = 0;
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR dlgResult = 0;
  bool alive = true;
  bool hung = false;
  std::function<LRESULT(UINT, WPARAM, LPARAM)> responder;
};

struct Process {
  ProcessSpec spec;
};

struct Section {
  std::string name;
  int fd = -1;
  SIZE_T size = 0;
  int handles = 0;
  int views = 0;
};

struct View {
  std::shared_ptr<Section> section;
  void* base = nullptr;
  SIZE_T mapped = 0;
};

enum class HandleKind { Section, Process };
struct Handle {
  HandleKind kind;
  std::shared_ptr<Section> section;
  DWORD pid = 0;
  DWORD access = 0;
};

struct Hook {
  HOOKPROC proc;
  HHOOK handle;
};

struct World {
  std::map<std::uintptr_t, Window> windows;  // key: handle value
  std::vector<HWND> topLevel;                // Z order, topmost first
  std::map<DWORD, Process> processes;
  std::map<std::uintptr_t, Handle> handles;
  std::vector<View> views;
  std::vector<Hook> hooks;  // most recently installed first
  std::vector<LogEntry> log;
  std::map<std::string, int> failures;
  std::map<std::string, int> calls;
  std::uintptr_t nextWindow = 0x10020;
  std::uintptr_t nextHandle = 0x100;
  std::uintptr_t nextHook = 0x7000;
  HWND desktop = reinterpret_cast<HWND>(std::uintptr_t{0x10010});
  int screenWidth = 1920;
  int screenHeight = 1080;
  HWND foreground = nullptr;
  HWND active = nullptr;
  HWND focus = nullptr;
  POINT cursor{0, 0};
  bool middleDown = false;
  DWORD clock = 0;
  DWORD lastError = 0;
  std::string modulePath = "C:\\Program Files\\Tavix\\Tavix.exe";
  // Hook chain dispatch: position of the hook now running, and what the end of the chain saw.
  std::size_t chainPos = 0;
  bool reachedEnd = false;
  UINT endMsg = 0;
  MSLLHOOKSTRUCT endRec{};
};

World& world();

// Every Reset() runs these, so that areas keeping state of their own start afresh too.
void OnReset(std::function<void()> hook);

Window* FindWindow(HWND window);
HWND ToHwnd(std::uintptr_t value);
std::uintptr_t Value(const void* handle);
bool ShouldFail(const char* api);
void Record(Effect what, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HANDLE NewHandle(Handle handle);
Handle* FindHandle(HANDLE handle);
// Closes the backing memory once neither a handle nor a view keeps the section alive.
void ReleaseSection(const std::shared_ptr<Section>& section);

}  // namespace sim::detail
