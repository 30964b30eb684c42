// The entry point of VORMALIN.DLL: the library's load and unload notifications.
#include <windows.h>

#include "vormalin.h"

// Loading needs nothing beyond the run-time
// library's own start: LineBreak is a constant, no drawing is open, and arithmetic faults are
// judged against the control word at the time of each check. Unloading is WEP's notification,
// 1 when the process ends (the system exit), 0 when the library alone is freed; it writes
// nothing.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  constexpr int16_t kFreeLibrary = 0;
  constexpr int16_t kSystemExit = 1;
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    WEP(reserved != nullptr ? kSystemExit : kFreeLibrary);
  }
  return TRUE;
}
