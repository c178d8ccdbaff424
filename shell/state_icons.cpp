#include "shell/state_icons.h"

#include "resources/resource.h"
#include "shell/program_state.h"

static_assert(IDI_IDLE - IDI_STATE0 == IDLE_STATE_ICON, "the idle picture follows the ten definitions");
static_assert(IDI_PAUSED - IDI_STATE0 == PAUSED_STATE_ICON, "the paused picture follows the idle one");

void LoadStateIcons(HINSTANCE instance) {
  for (int i = 0; i < STATE_ICON_COUNT; ++i) g_stateIcons[i] = LoadIconA(instance, MAKEINTRESOURCEA(IDI_STATE0 + i));
}

void ReleaseStateIcons() {
  for (HICON& icon : g_stateIcons) {
    if (icon != nullptr) DestroyIcon(icon);
    icon = nullptr;
  }
}
