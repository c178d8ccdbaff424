// The world itself: reset, handles, the effect log, failure injection and the clock.
#include "world.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace sim::detail {

namespace {
std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

World::World() {
  Window desk;
  desk.cls = desk.className = "#32769";
  desk.style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  desk.rect = {0, 0, 1920, 1080};  // the screen
  desk.pid = SYSTEM_PROCESS_ID;
  desk.tid = SYSTEM_PROCESS_ID + 1;
  windows.emplace(Value(desktop), std::move(desk));
  processes[SYSTEM_PROCESS_ID] = Process{{SYSTEM_PROCESS_ID, "csrss.exe", false, false, false}};
}

World& world() {
  static World instance;
  return instance;
}

void OnReset(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

HWND ToHwnd(std::uintptr_t value) { return reinterpret_cast<HWND>(value); }
std::uintptr_t Value(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

Window* FindWindow(HWND window) {
  auto it = world().windows.find(Value(window));
  if (it == world().windows.end() || !it->second.alive) return nullptr;
  return &it->second;
}

void Trace(const char* api) {
  World& w = world();
  ++w.calls[api];
  w.trace.push_back({api, static_cast<int>(w.hooks.size()), static_cast<int>(w.views.size()),
                     static_cast<int>(w.handles.size())});
}

bool ShouldFail(const char* api) {
  Trace(api);
  auto it = world().failures.find(api);
  if (it == world().failures.end() || it->second.count == 0) return false;
  if (it->second.after > 0) {
    --it->second.after;
    return false;
  }
  --it->second.count;
  return true;
}

void Record(Effect what, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  world().log.push_back({what, hwnd, msg, wParam, lParam});
}

DWORD Tick() { return world().clock - world().clock % world().tickStep; }

HANDLE NewHandle(Handle handle) {
  std::uintptr_t value = world().nextHandle;
  world().nextHandle += 4;
  world().handles.emplace(value, std::move(handle));
  return reinterpret_cast<HANDLE>(value);
}

Handle* FindHandle(HANDLE handle) {
  auto it = world().handles.find(Value(handle));
  return it == world().handles.end() ? nullptr : &it->second;
}

void ReleaseSection(const std::shared_ptr<Section>& section) {
  if (section->handles == 0 && section->views == 0 && section->fd >= 0) {
    close(section->fd);
    section->fd = -1;
    section->name.clear();
  }
}

}  // namespace sim::detail

using namespace sim::detail;

namespace sim {

void Reset() {
  for (View& view : world().views) {
    munmap(view.base, view.mapped);
    view.section->views = 0;
    view.section->handles = 0;
    ReleaseSection(view.section);
  }
  for (auto& [value, handle] : world().handles) {
    if (handle.section) {
      handle.section->handles = 0;
      handle.section->views = 0;
      ReleaseSection(handle.section);
    }
  }
  world() = World{};
  for (auto& hook : ResetHooks()) hook();
}

const std::vector<LogEntry>& Log() { return world().log; }
void ClearLog() { world().log.clear(); }

std::string Describe(const LogEntry& e) {
  static const char* const kinds[] = {"post", "send", "foreground", "cursor", "input"};
  char line[160];
  std::snprintf(line, sizeof line, "%-10s hwnd=%#lx msg=%#06x wParam=%#lx lParam=%#lx",
                kinds[static_cast<int>(e.what)], static_cast<unsigned long>(Value(e.hwnd)), e.msg,
                static_cast<unsigned long>(e.wParam), static_cast<unsigned long>(e.lParam));
  return line;
}

const std::vector<CallRecord>& CallTrace() { return world().trace; }

int StrayPosts() { return world().strayPosts; }
int OpenHandleCount() { return static_cast<int>(world().handles.size()); }
int MappedViewCount() { return static_cast<int>(world().views.size()); }

void FailNext(const std::string& api, int count, int after) {
  World::Failure& failure = world().failures[api];
  if (failure.count == 0) failure.after = after;
  failure.count += count;
}
int Calls(const std::string& api) {
  auto it = world().calls.find(api);
  return it == world().calls.end() ? 0 : it->second;
}

DWORD Now() { return world().clock; }
void AdvanceClock(DWORD ms) { world().clock += ms; }
void SetTickStep(DWORD ms) { world().tickStep = ms == 0 ? 1 : ms; }

void SetModuleFileName(const std::string& path) { world().modulePath = path; }

}  // namespace sim

DWORD GetLastError(void) { return world().lastError; }
void SetLastError(DWORD error) { world().lastError = error; }
DWORD GetTickCount(void) { return Tick(); }
void Sleep(DWORD milliseconds) { world().clock += milliseconds; }

BOOL CloseHandle(HANDLE object) {
  Trace("CloseHandle");
  auto it = world().handles.find(Value(object));
  // A registry key is closed with RegCloseKey.
  if (it == world().handles.end() || it->second.kind == HandleKind::Key) {
    SetLastError(6);  // ERROR_INVALID_HANDLE
    return FALSE;
  }
  if (it->second.section) {
    std::shared_ptr<Section> section = it->second.section;
    --section->handles;
    ReleaseSection(section);
  }
  world().handles.erase(it);
  return TRUE;
}
