// Scene windows of the simulated window system.
#include "scene.h"
#include "sim.h"

HWND CreatePlatformWindow(const SceneWindow& window, HWND parent, HWND owner) {
  sim::WindowSpec spec;
  spec.cls = window.cls;
  spec.style = window.style;
  spec.rect = window.rect;
  spec.parent = parent;
  spec.owner = owner;
  spec.text = window.label;
  return sim::CreateSceneWindow(spec);
}
