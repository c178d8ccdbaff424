// Message boxes and the system's message texts.
//
// MessageBoxA: a box owned by a window that is not one fails with ERROR_INVALID_WINDOW_HANDLE
// and returns 0; any other is recorded and answered at once (sim.h), with no modal loop.
//
// FormatMessageA: only FORMAT_MESSAGE_FROM_SYSTEM with FORMAT_MESSAGE_IGNORE_INSERTS into the
// caller's buffer, for the error codes the sim's functions give. Each text is the one an
// English system gives, ended by CR LF; the count returned leaves out the terminator. A code
// with no text fails with ERROR_MR_MID_NOT_FOUND, a buffer too small with
// ERROR_INSUFFICIENT_BUFFER; both return 0.
#include <cstring>
#include <stdexcept>
#include <string>

#include "world.h"

using namespace sim::detail;

namespace {

constexpr int MAX_BUTTONS = 3;

// The buttons of each MB_ type, left to right.
constexpr int BUTTONS[][MAX_BUTTONS] = {
    {IDOK, 0, 0},                     // MB_OK
    {IDOK, IDCANCEL, 0},              // MB_OKCANCEL
    {IDABORT, IDRETRY, IDIGNORE},     // MB_ABORTRETRYIGNORE
    {IDYES, IDNO, IDCANCEL},          // MB_YESNOCANCEL
    {IDYES, IDNO, 0},                 // MB_YESNO
    {IDRETRY, IDCANCEL, 0},           // MB_RETRYCANCEL
};

struct SystemMessage {
  DWORD id;
  const char* text;
};
constexpr SystemMessage SYSTEM_MESSAGES[] = {
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_NOT_SAME_DEVICE, "The system cannot move the file to a different disk drive."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
};

int Answer(UINT type) {
  const UINT kind = type & MB_TYPEMASK;
  if (kind >= sizeof BUTTONS / sizeof BUTTONS[0]) throw std::invalid_argument("the sim has no message box of this type");
  const int* buttons = BUTTONS[kind];
  std::deque<int>& answers = world().messageBoxAnswers;
  if (answers.empty()) {
    const UINT byDefault = (type & MB_DEFMASK) >> 8;
    return byDefault < MAX_BUTTONS && buttons[byDefault] != 0 ? buttons[byDefault] : buttons[0];
  }
  const int answer = answers.front();
  answers.pop_front();
  for (int k = 0; k < MAX_BUTTONS; ++k)
    if (buttons[k] != 0 && buttons[k] == answer) return answer;
  throw std::invalid_argument("the scripted answer is no button of the message box");
}

}  // namespace

namespace sim {

const std::vector<MessageBoxShown>& MessageBoxes() { return world().messageBoxes; }
void AnswerNextMessageBox(int id) { world().messageBoxAnswers.push_back(id); }

}  // namespace sim

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (owner != nullptr && FindWindow(owner) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const int answer = Answer(type);
  world().messageBoxes.push_back({owner, text == nullptr ? "" : text, caption == nullptr ? "Error" : caption, type, answer});
  return answer;
}

DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPSTR buffer, DWORD size, va_list*) {
  if (flags != (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS) || buffer == nullptr)
    throw std::invalid_argument("the sim formats system messages into the caller's buffer only");
  for (const SystemMessage& message : SYSTEM_MESSAGES) {
    if (message.id != messageId) continue;
    const std::string text = std::string(message.text) + "\r\n";
    if (text.size() >= size) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
  }
  SetLastError(ERROR_MR_MID_NOT_FOUND);
  return 0;
}
