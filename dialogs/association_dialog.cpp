#include "dialogs/association_dialog.h"

#include <cstdio>

#include "dialogs/center_window.h"
#include "dialogs/list_view.h"
#include "dialogs/save_failure.h"
#include "resources/association_dialog_ids.h"
#include "settings/process_name.h"
#include "settings/record_bounds.h"
#include "settings/settings_file.h"
#include "settings/settings_write.h"

namespace {

constexpr int MODULE_BUFFER_SIZE = 260;
constexpr char CAPTION[] = "Tavix";
// The module's name.
constexpr char UNKEEPABLE_FORMAT[] =
    "%s の関連付けは保存できません。\r\n\r\n"
    "設定ファイルに書いても、この名前では読み戻せません"
    "（「=」を含む名前、「[」か「;」で始まる名前、前後に空白のある名前）。";
constexpr int UNKEEPABLE_MESSAGE_SIZE = 512;
constexpr DWORD MAX_PROCESS_IDS = 1024;

struct ColumnSpec {
  const char* header;
  int width;
};
constexpr ColumnSpec COLUMNS[] = {{"モジュール", 160}, {"定義の割当て", 340}};

void DefinitionLabel(const SharedSettings& record, int index, char* label) {
  FormatDefinitionLabel(index, record.Defs[index], label);
}

void InsertColumns(HWND list) {
  for (int k = 0; k < static_cast<int>(sizeof COLUMNS / sizeof COLUMNS[0]); ++k) {
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = COLUMNS[k].width;
    column.pszText = const_cast<LPSTR>(COLUMNS[k].header);
    column.iSubItem = k;
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&column));
  }
}

void InsertRow(HWND list, const SharedSettings& record, const char* module, int definition) {
  const int row = InsertListItem(list, 0, module);
  if (row < 0) return;
  char label[DEFINITION_LABEL_SIZE];
  DefinitionLabel(record, definition, label);
  SetListSubItemText(list, row, 1, label);
  SetListItemData(list, row, definition);
}

// Every entry of the table gets its row, spelled as stored, even one a search would call a
// duplicate: the table is what the file holds.
// The record can be written by anyone who opens the section: its fields are read bounded.
void InsertTableEntries(HWND list, const SharedSettings& record) {
  const int count = BoundedAppCount(record);
  for (int k = 0; k < count; ++k) {
    const AppEntry& entry = record.Apps[k];
    char module[MODULE_NAME_SIZE];
    CopyTextField(entry.Module, MODULE_NAME_SIZE - 1, module);
    InsertRow(list, record, module, BoundedDefinitionIndex(entry.DefIndex));
  }
}

// A row with "標準" for a running process whose module no row has yet. A process that cannot
// be opened, or gives no name, is left out: it has no name to show.
void InsertRunningProcesses(HWND list, const SharedSettings& record) {
  DWORD ids[MAX_PROCESS_IDS];
  DWORD bytes = 0;
  if (!EnumProcesses(ids, sizeof ids, &bytes)) return;
  DWORD count = bytes / sizeof ids[0];
  if (count > MAX_PROCESS_IDS) count = MAX_PROCESS_IDS;
  for (DWORD i = 0; i < count; ++i) {
    char module[MODULE_BUFFER_SIZE];
    if (ReadProcessName(ids[i], module, sizeof module) != ProcessNameRead::Named) continue;
    if (FindListItem(list, module) == -1) InsertRow(list, record, module, 0);
  }
}

void FillDefinitionList(HWND dialog, const SharedSettings& record) {
  HWND combo = GetDlgItem(dialog, IDC_DEFLIST);
  for (int d = 0; d < MAX_DEFINITIONS; ++d) {
    char label[DEFINITION_LABEL_SIZE];
    DefinitionLabel(record, d, label);
    const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label));
    if (at >= 0) SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), d);
  }
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

// WM_INITDIALOG: fills the lists and gives the module list the focus.
INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  const AssociationDialogState& state = AttachDialogState<AssociationDialogState>(dialog, lParam);
  if (state.opened != nullptr) state.opened(dialog);
  FillAssociationDialog(dialog, *state.record);
  SetFocus(GetDlgItem(dialog, IDC_APPLIST));
  CenterWindow(dialog);
  return FALSE;
}

// IDC_ASSIGN: the chosen definition onto the focused row, in the list only.
void OnAssign(HWND dialog, const SharedSettings& record) {
  const LRESULT selection = SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_GETCURSEL, 0, 0);
  if (selection == CB_ERR) return;
  const LRESULT definition =
      SendDlgItemMessageA(dialog, IDC_DEFLIST, CB_GETITEMDATA, static_cast<WPARAM>(selection), 0);
  if (definition < 0 || definition >= MAX_DEFINITIONS) return;
  HWND list = GetDlgItem(dialog, IDC_APPLIST);
  const int row = GetFocusedListItem(list);
  if (row == -1) return;
  char label[DEFINITION_LABEL_SIZE];
  DefinitionLabel(record, static_cast<int>(definition), label);
  SetListSubItemText(list, row, 1, label);
  SetListItemData(list, row, definition);
}

// A row's module name and definition.
void RowEntry(HWND list, int row, char (&module)[MODULE_BUFFER_SIZE], LONG& definition) {
  module[0] = '\0';
  GetListItemText(list, row, 0, module, sizeof module);
  definition = static_cast<LONG>(GetListItemData(list, row));
}

// The table as the file would hold it had it been written: the rows in list order, by the
// rules the table is read from the file by.
void KeepRows(HWND list, int count, SharedSettings& record) {
  // Made whole before it goes in, as the hook reads the record meanwhile.
  SharedSettings kept;
  ClearAppEntries(kept);
  for (int row = 0; row < count; ++row) {
    char module[MODULE_BUFFER_SIZE];
    LONG definition;
    RowEntry(list, row, module, definition);
    AddAppEntry(kept, module, definition);
  }
  PublishAppEntries(record, kept);
}

// The user assigned a definition to a module whose name the file cannot keep.
void ReportUnkeepableName(HWND dialog, const char* module) {
  char message[UNKEEPABLE_MESSAGE_SIZE];
  std::snprintf(message, sizeof message, UNKEEPABLE_FORMAT, module);
  MessageBoxA(dialog, message, CAPTION, MB_OK | MB_ICONWARNING);
}

// IDOK: every row to the file in list order in one save, then the table reloaded from the file.
// A row the file cannot keep is not written; when it has a definition the user is told, while
// one with "標準" loses nothing, as every module without an entry gets that. A name with a
// control character is no file name: another program put it in the section, and it is dropped
// without a word.
// When the file could not be written the rows themselves become the table, for this run, and
// the user is told so.
void OnOk(HWND dialog, const AssociationDialogState& state) {
  HWND list = GetDlgItem(dialog, IDC_APPLIST);
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  SettingsWrite write;
  BeginSettingsWrite(write, state.settingsPath);
  for (int row = 0; row < count; ++row) {
    char module[MODULE_BUFFER_SIZE];
    LONG definition;
    RowEntry(list, row, module, definition);
    if (KeepableModuleName(module))
      WriteAppEntry(write, definition, module);
    else if (definition > 0 && !HasControl(module))
      ReportUnkeepableName(dialog, module);
  }
  if (FinishSettingsWrite(write)) {
    LoadAppEntries(*state.record, state.settingsPath);
  } else {
    KeepRows(list, count, *state.record);
    ReportSaveFailure(dialog, state.settingsPath, write.error);
  }
  EndDialog(dialog, IDOK);
}

// WM_COMMAND: only the command id counts; the notification code is ignored.
INT_PTR OnCommand(HWND dialog, WORD id) {
  const AssociationDialogState* state = DialogState<AssociationDialogState>(dialog);
  if (state == nullptr) return 1;
  switch (id) {
    case IDOK: OnOk(dialog, *state); return 0;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return 0;
    case IDC_ASSIGN: OnAssign(dialog, *state->record); return 0;
    default: return 1;
  }
}

}  // namespace

void FillAssociationDialog(HWND dialog, const SharedSettings& record) {
  HWND list = GetDlgItem(dialog, IDC_APPLIST);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, static_cast<LPARAM>(-1));
  InsertColumns(list);
  InsertTableEntries(list, record);
  InsertRunningProcesses(list, record);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  FillDefinitionList(dialog, record);
}

INT_PTR CALLBACK AssociationDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    default: return 0;
  }
}
