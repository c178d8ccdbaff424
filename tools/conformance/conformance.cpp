// Runs the API cases the simulated window system imitates and prints one line per fact. Built
// against the sim and against the real window system, its two outputs must agree, but for the
// differences the Wine suite names.
#include <cstdio>

#include "cases.h"
#include "scene.h"

int main() {
  DeclarationCases();
  SectionCases();
  TextCases();
  CodePageCases();
  ProfileCases();
  FileCases();
  QueueCases();
  TimerCases();
  ControlCases();
  MenuCases();
  CursorCases();
  RegistryCases();
  WindowCases();
  InputCases();
  MonitorCases();
  std::fflush(stdout);
  return 0;
}
