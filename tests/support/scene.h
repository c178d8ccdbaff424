// Test scenes: windows and processes described as data, the settings section as the running
// program holds it, and the effect log compared as a whole against an expected table.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/shared_settings.h"
#include "sim.h"

namespace scene {

struct Win {
  const char* name;  // how the expectations refer to it
  const char* cls;
  DWORD style;
  RECT rect;
  const char* parent = nullptr;  // name of an earlier window
  DWORD pid = 0;
  const char* owner = nullptr;
};

struct Proc {
  DWORD pid;
  const char* exe;
  bool openable = true;
  bool modulesReadable = true;
  bool baseNameReadable = true;
  int bits = 32;
  bool aboveUs = false;  // elevated: our posts to its windows are refused
};

// One expected entry of the effect log; the window is named as in the scene.
struct Expect {
  sim::Effect what;
  const char* window;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class Scene {
 public:
  Scene(std::vector<Proc> processes, std::vector<Win> windows);
  HWND operator[](const std::string& name) const;
  std::string NameOf(HWND window) const;
  // Compares the whole log with `expected`, printing both on a mismatch, then clears it.
  ::testing::AssertionResult Matches(const std::vector<Expect>& expected) const;

 private:
  std::vector<std::pair<std::string, HWND>> windows_;
};

// The section as start-up creates it, all zero, with the hook installed; undone on destruction.
class Running {
 public:
  Running();
  ~Running();
  SharedSettings& settings() { return *settings_; }
  HANDLE section() const { return section_; }

 private:
  HANDLE section_ = nullptr;
  SharedSettings* settings_ = nullptr;
};

// Defaults of a definition as the loader gives them with no file.
KeyDefinition DefaultDefinition();
// Fills the record as LoadDefinitions does with no settings file.
void FillDefaults(SharedSettings& settings);

// An empty world and a program that has not run yet.
void StartAfresh();

// Every test starts afresh.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The running program's hook over a scene of the test's (Processes, Windows): the section as
// start-up makes it, filled as with no settings file, its main window the scene's "tavix".
class HookedSceneTest : public SimTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual std::vector<Proc> Processes() const = 0;
  virtual std::vector<Win> Windows() const = 0;
  SharedSettings& settings() { return running_->settings(); }
  const Scene& scene() const { return *scene_; }
  // A fresh world, for a table whose rows each start from nothing.
  void Restart() {
    TearDown();
    SetUp();
  }
  // The program removes its hook, as at exit.
  void EndRun() { running_.reset(); }

 private:
  std::optional<Running> running_;
  std::optional<Scene> scene_;
};

// How many times the log shows `msg` posted to `window`.
int CountPosts(HWND window, UINT msg);

LPARAM PointParam(LONG x, LONG y);
DWORD HighWord(int value);

}  // namespace scene
