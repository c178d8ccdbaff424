// dpiprobe: what a process learns of its own DPI awareness and of its common controls when it
// asks from inside. Built twice, with Tavix's manifest and without one, so that the two answers
// show whether the system read the manifest. One "name value" line per fact; "absent" where the
// system lacks the function (each is looked up at run time, as older systems lack them).
#include <windows.h>

#include <cstdio>

namespace {

// DPI_AWARENESS values, as GetAwarenessFromDpiAwarenessContext gives them.
const char* AwarenessName(int awareness) {
  switch (awareness) {
    case 0: return "unaware";
    case 1: return "system";
    case 2: return "per_monitor";
    default: return "invalid";
  }
}

template <typename F>
F Find(const char* module, const char* name) {
  HMODULE m = LoadLibraryA(module);
  return m == nullptr ? nullptr : reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

void ProcessAware() {
  auto isAware = Find<BOOL(WINAPI*)()>("user32.dll", "IsProcessDPIAware");
  if (isAware == nullptr) return void(std::printf("is_process_dpi_aware absent\n"));
  std::printf("is_process_dpi_aware %d\n", isAware() ? 1 : 0);
}

void ThreadContext() {
  using Context = HANDLE;
  auto get = Find<Context(WINAPI*)()>("user32.dll", "GetThreadDpiAwarenessContext");
  auto awareness = Find<int(WINAPI*)(Context)>("user32.dll", "GetAwarenessFromDpiAwarenessContext");
  auto equal = Find<BOOL(WINAPI*)(Context, Context)>("user32.dll", "AreDpiAwarenessContextsEqual");
  if (get == nullptr || awareness == nullptr) return void(std::printf("thread_awareness absent\n"));
  const Context context = get();
  std::printf("thread_awareness %s\n", AwarenessName(awareness(context)));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 is the pseudo handle -4.
  if (equal == nullptr) return void(std::printf("thread_context_per_monitor_v2 absent\n"));
  std::printf("thread_context_per_monitor_v2 %d\n", equal(context, reinterpret_cast<Context>(-4)) ? 1 : 0);
}

void ProcessAwareness() {
  auto get = Find<HRESULT(WINAPI*)(HANDLE, int*)>("shcore.dll", "GetProcessDpiAwareness");
  int value = -1;
  if (get == nullptr) return void(std::printf("process_awareness absent\n"));
  if (FAILED(get(nullptr, &value))) return void(std::printf("process_awareness failed\n"));
  std::printf("process_awareness %s\n", AwarenessName(value));
}

// What the process's activation context holds of the manifest's DPI settings.
void ManifestSetting(const char* fact, const wchar_t* space, const wchar_t* name) {
  auto query = Find<BOOL(WINAPI*)(DWORD, HANDLE, const wchar_t*, const wchar_t*, wchar_t*, SIZE_T, SIZE_T*)>(
      "kernel32.dll", "QueryActCtxSettingsW");
  if (query == nullptr) return void(std::printf("%s absent\n", fact));
  wchar_t value[64] = L"";
  SIZE_T written = 0;
  if (!query(0, nullptr, space, name, value, sizeof value / sizeof value[0], &written))
    return void(std::printf("%s none\n", fact));
  char text[64];
  WideCharToMultiByte(CP_ACP, 0, value, -1, text, sizeof text, nullptr, nullptr);
  std::printf("%s %s\n", fact, text);
}

// The common controls the activation context gives: version 6, from the side-by-side store, only
// with the manifest's dependency.
void CommonControls() {
  char path[MAX_PATH] = "";
  HMODULE comctl = LoadLibraryA("comctl32.dll");
  if (comctl != nullptr && GetModuleFileNameA(comctl, path, sizeof path) != 0) std::printf("comctl32_path %s\n", path);
  struct DllVersion {
    DWORD size, major, minor, build, platform;
  } version = {sizeof(DllVersion), 0, 0, 0, 0};
  auto get = Find<HRESULT(WINAPI*)(DllVersion*)>("comctl32.dll", "DllGetVersion");
  if (get == nullptr || FAILED(get(&version))) return void(std::printf("comctl32_version absent\n"));
  std::printf("comctl32_major %lu\n", version.major);
}

}  // namespace

int main() {
  ProcessAware();
  ThreadContext();
  ProcessAwareness();
  ManifestSetting("manifest_dpi_aware", L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware");
  ManifestSetting("manifest_dpi_awareness", L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness");
  CommonControls();
  return 0;
}
