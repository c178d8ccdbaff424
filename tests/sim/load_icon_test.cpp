// Loading and releasing icons and cursors: the bookkeeping that shows what a run left behind.
#include <set>

#include "resources/resource.h"
#include "scene.h"

namespace {

class LoadIcons : public scene::SimTest {
 protected:
  HINSTANCE module_ = GetModuleHandleA(nullptr);
};

TEST_F(LoadIcons, EveryLoadIsLiveUntilItIsDestroyedOnce) {
  std::vector<HICON> icons;
  for (int group = IDI_APP; group <= IDI_IDLE; ++group) {
    HICON icon = LoadIconA(module_, MAKEINTRESOURCEA(group));
    ASSERT_NE(icon, nullptr) << "group " << group;
    EXPECT_EQ(sim::IconGroupOf(icon), group);
    icons.push_back(icon);
  }
  EXPECT_EQ(sim::LiveIconCount(), 12);
  EXPECT_EQ(std::set<HICON>(icons.begin(), icons.end()).size(), 12u);

  EXPECT_TRUE(DestroyIcon(icons[3]));
  EXPECT_EQ(sim::LiveIconCount(), 11);
  EXPECT_EQ(sim::IconGroupOf(icons[3]), 0);
  SetLastError(0);
  EXPECT_FALSE(DestroyIcon(icons[3]));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ICON_HANDLE);
  EXPECT_EQ(sim::LiveIconCount(), 11);

  // A second load of a group, by "#id" or through LoadImageA, is a further icon to release.
  HICON again = LoadIconA(module_, "#104");
  HANDLE small = LoadImageA(module_, MAKEINTRESOURCEA(IDI_APP), IMAGE_ICON, 16, 16, 0);
  EXPECT_EQ(sim::IconGroupOf(again), 104);
  EXPECT_EQ(sim::IconGroupOf(static_cast<HICON>(small)), IDI_APP);
  EXPECT_EQ(sim::LiveIconCount(), 13);

  sim::Reset();
  EXPECT_EQ(sim::LiveIconCount(), 0);
}

TEST_F(LoadIcons, MissingIconsAndInjectedFailuresGiveNull) {
  struct Case {
    const char* what;
    HINSTANCE instance;
    LPCSTR name;
  } cases[] = {
      {"a group the script lacks", module_, MAKEINTRESOURCEA(IDI_PAUSED + 1)},
      {"a dialog's id", module_, MAKEINTRESOURCEA(IDD_SETTINGS)},
      {"a name the script lacks", module_, "TAVIX"},
      {"our id from the system", nullptr, MAKEINTRESOURCEA(IDI_APP)},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(LoadIconA(c.instance, c.name), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND) << c.what;
  }
  sim::FailNext("LoadIconA");
  EXPECT_EQ(LoadIconA(module_, MAKEINTRESOURCEA(IDI_STATE0)), nullptr);
  EXPECT_NE(LoadIconA(module_, MAKEINTRESOURCEA(IDI_STATE0)), nullptr);
  EXPECT_EQ(sim::Calls("LoadIconA"), 6);
  EXPECT_EQ(sim::LiveIconCount(), 1);
}

TEST_F(LoadIcons, SystemIconsAndCursorsAreSharedAndNotCounted) {
  HICON application = LoadIconA(nullptr, IDI_APPLICATION);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(LoadIconA(nullptr, IDI_APPLICATION), application);
  EXPECT_EQ(sim::IconGroupOf(application), 0);

  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  EXPECT_EQ(sim::SystemCursorOf(arrow), 32512);
  EXPECT_NE(LoadCursorA(nullptr, IDC_WAIT), arrow);
  EXPECT_EQ(sim::SystemCursorOf(application), 0);

  EXPECT_EQ(LoadCursorA(module_, IDC_ARROW), nullptr) << "our module has no cursors";
  sim::FailNext("LoadCursorA");
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), nullptr);
  EXPECT_EQ(sim::LiveIconCount(), 0);
}

}  // namespace
