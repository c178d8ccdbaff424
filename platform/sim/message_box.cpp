// Message boxes and the system's message texts.
//
// MessageBoxA: a box owned by a window that is not one fails with ERROR_INVALID_WINDOW_HANDLE
// and returns 0; any other is recorded and answered at once (sim.h), with no modal loop.
//
// FormatMessageA and W: only FORMAT_MESSAGE_FROM_SYSTEM with FORMAT_MESSAGE_IGNORE_INSERTS into
// the caller's buffer, for the error codes the sim's functions give. Each text is the one a
// system installed in the user's UI language gives (Japanese or English), ended by CR LF; the count returned leaves out the terminator. A code
// with no text fails with ERROR_MR_MID_NOT_FOUND, a buffer too small with
// ERROR_INSUFFICIENT_BUFFER; both return 0.
#include <cstring>
#include <optional>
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

// The system's texts in the two languages a system of the sim can be installed in.
struct SystemMessage {
  DWORD id;
  const char16_t* english;
  const char16_t* japanese;
};
constexpr SystemMessage SYSTEM_MESSAGES[] = {
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified.", u"指定されたファイルが見つかりません。"},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified.", u"指定されたパスが見つかりません。"},
    {ERROR_ACCESS_DENIED, u"Access is denied.", u"アクセスが拒否されました。"},
    {ERROR_NOT_SAME_DEVICE, u"The system cannot move the file to a different disk drive.",
     u"システムは別のディスク ドライブにファイルを移動できません。"},
    {ERROR_FILE_EXISTS, u"The file exists.", u"ファイルが存在します。"},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect.", u"パラメーターが間違っています。"},
    {ERROR_DISK_FULL, u"There is not enough space on the disk.", u"ディスクに十分な空き領域がありません。"},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists.",
     u"既に存在するファイルを作成することはできません。"},
    {ERROR_FILENAME_EXCED_RANGE, u"The filename or extension is too long.", u"ファイル名または拡張子が長すぎます。"},
};

// The system's messages are installed in the user's UI language alone: 0 asks for them, and
// for any other language FormatMessage finds none (documented: ERROR_RESOURCE_LANG_NOT_FOUND).
std::optional<std::u16string> SystemText(DWORD messageId, DWORD languageId) {
  const WORD installed = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? LANG_JAPANESE : LANG_ENGLISH;
  if (languageId != 0 && PRIMARYLANGID(languageId) != installed) {
    SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
    return std::nullopt;
  }
  for (const SystemMessage& message : SYSTEM_MESSAGES)
    if (message.id == messageId) return std::u16string(installed == LANG_JAPANESE ? message.japanese : message.english) + u"\r\n";
  SetLastError(ERROR_MR_MID_NOT_FOUND);
  return std::nullopt;
}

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

namespace {

int ShowBox(HWND owner, std::u16string text, std::u16string caption, UINT type) {
  if (owner != nullptr && FindWindow(owner) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const int answer = Answer(type);
  world().messageBoxes.push_back({owner, std::move(text), std::move(caption), type, answer});
  return answer;
}

void CheckFlags(DWORD flags, const void* buffer) {
  if (flags != (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS) || buffer == nullptr)
    throw std::invalid_argument("the sim formats system messages into the caller's buffer only");
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return ShowBox(owner, sim::Widen(text == nullptr ? "" : text, CP_ACP), caption == nullptr ? u"Error" : sim::Widen(caption, CP_ACP), type);
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return ShowBox(owner, text == nullptr ? u"" : text, caption == nullptr ? u"Error" : caption, type);
}

DWORD FormatMessageA(DWORD flags, LPCVOID, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size, va_list*) {
  CheckFlags(flags, buffer);
  const std::optional<std::u16string> text = SystemText(messageId, languageId);
  if (!text) return 0;
  const std::string bytes = sim::Narrow(*text, CP_ACP);
  if (bytes.size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, bytes.c_str(), bytes.size() + 1);
  return static_cast<DWORD>(bytes.size());
}

DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size, va_list*) {
  CheckFlags(flags, buffer);
  const std::optional<std::u16string> text = SystemText(messageId, languageId);
  if (!text) return 0;
  if (text->size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text->c_str(), (text->size() + 1) * sizeof(WCHAR));
  return static_cast<DWORD>(text->size());
}
