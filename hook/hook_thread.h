// The hook's own thread. The system calls a low-level hook on the thread that installed it, by a
// message to that thread, and every mouse event of the desktop waits until it answers; a call
// that takes longer than LowLevelHooksTimeout costs the hook itself, removed without a word. So
// the hook gets a thread that does nothing else: it installs the hook, renews and removes it when
// asked, and runs the hook's own timers (SetTimer with no window, from the hook's code). It never
// touches a file, the registry or a dialog, sends nothing to another program's window, and waits
// on nothing but its own queue. A second thread takes what the hook hands over (hand_over.h): the
// MDI step, which waits for another application's answer, and the injected wheel, whose SendInput
// waits for the hooks. The main thread keeps everything else and asks by message.
#pragma once
#include "platform/win.h"

// Above normal, so that the hook is not kept waiting for the processor behind the applications
// of the desktop at normal priority, the wait counting towards the time-out; and not higher:
// each call is short and bounded, and the system's own threads of higher priority (input, audio)
// come first. THREAD_PRIORITY_HIGHEST puts it at 10 in a normal process, above every thread of
// normal priority (8) and their dynamic boosts for input.
constexpr int HOOK_THREAD_PRIORITY = THREAD_PRIORITY_HIGHEST;

// What the main thread asks of the hook's owner. The requests keep their order among
// themselves, and each applies to every event handled after the owner takes it.
enum class HookRequest : WPARAM {
  EndHold = 1,           // the trigger's release may have gone where the hook can't see it
  Pause,                 // paused: a hold ends, and what the glides owe is posted at once
  Quiet,                 // a full-screen program took a monitor: a hold anchored there ends, the glides' rest goes
  EndHoldUnlessAllowed,  // new settings may no longer name the hold's trigger
  Renew,                 // the system may have dropped the hook
};

// Starts the hook's thread and waits until it has installed the hook or failed to, after the
// settings are in the section. Without a thread of its own (none could be started) the hook is
// installed on the calling thread, as a program of one thread has it.
void StartMouseHook(HINSTANCE instance);
// To the hook thread by message; done at once when the hook runs on the calling thread.
void AskMouseHook(HookRequest request);
// The flush point at exit: the hook removed, a hold ended, the hook thread joined, then the work
// handed over before that done and the hand-over thread joined. After it the section may go.
void StopMouseHook();
// The hook runs on a thread of its own (between StartMouseHook and StopMouseHook).
bool HookHasOwnThread();
