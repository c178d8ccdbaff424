#include "dialogs/association_dialog.h"

#include "dialogs/center_window.h"
#include "dialogs/definition_label.h"
#include "dialogs/list_view.h"
#include "dialogs/save_failure.h"
#include "dialogs/ui_text.h"
#include "resources/association_dialog_ids.h"
#include "resources/string_ids.h"
#include "settings/process_name.h"
#include "settings/record_bounds.h"
#include "settings/settings_file.h"
#include "settings/settings_write.h"

namespace {

constexpr int MODULE_BUFFER_SIZE = 260;
constexpr DWORD MAX_PROCESS_IDS = 1024;

struct ColumnSpec {
  UINT header;
  int width;
};
constexpr ColumnSpec COLUMNS[] = {{IDS_COLUMN_MODULE, 160}, {IDS_COLUMN_DEFINITION, 340}};

// Module names keep the record's form, bytes of the ANSI code page; the list shows them as text.
struct ModuleText {
  WCHAR text[MODULE_BUFFER_SIZE];
};
ModuleText TextOfModule(const char* module) {
  ModuleText result{};
  if (module[0] != '\0' && MultiByteToWideChar(CP_ACP, 0, module, -1, result.text, MODULE_BUFFER_SIZE) == 0)
    result.text[0] = 0;
  return result;
}
void ModuleOfText(const WCHAR* text, char (&module)[MODULE_BUFFER_SIZE]) {
  module[0] = '\0';
  if (text[0] != 0 && WideCharToMultiByte(CP_ACP, 0, text, -1, module, MODULE_BUFFER_SIZE, nullptr, nullptr) == 0)
    module[0] = '\0';
}

void InsertColumns(HWND list) {
  for (int k = 0; k < static_cast<int>(sizeof COLUMNS / sizeof COLUMNS[0]); ++k) {
    UiText header = LoadUiText(COLUMNS[k].header);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = COLUMNS[k].width;
    column.pszText = header.text;
    column.iSubItem = k;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&column));
  }
}

void InsertRow(HWND list, const SharedSettings& record, const char* module, int definition) {
  const int row = InsertListItem(list, 0, TextOfModule(module).text);
  if (row < 0) return;
  SetListSubItemText(list, row, 1, DefinitionLabel(definition, record.Defs[definition]).text);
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

// A row with the standard definition for a running process whose module no row has yet. A process that cannot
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
    if (FindListItem(list, TextOfModule(module).text) == -1) InsertRow(list, record, module, 0);
  }
}

void FillDefinitionList(HWND dialog, const SharedSettings& record) {
  HWND combo = GetDlgItem(dialog, IDC_DEFLIST);
  for (int d = 0; d < MAX_DEFINITIONS; ++d) {
    const UiText label = DefinitionLabel(d, record.Defs[d]);
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.text));
    if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), d);
  }
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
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
  const LRESULT selection = SendDlgItemMessageW(dialog, IDC_DEFLIST, CB_GETCURSEL, 0, 0);
  if (selection == CB_ERR) return;
  const LRESULT definition =
      SendDlgItemMessageW(dialog, IDC_DEFLIST, CB_GETITEMDATA, static_cast<WPARAM>(selection), 0);
  if (definition < 0 || definition >= MAX_DEFINITIONS) return;
  HWND list = GetDlgItem(dialog, IDC_APPLIST);
  const int row = GetFocusedListItem(list);
  if (row == -1) return;
  SetListSubItemText(list, row, 1, DefinitionLabel(static_cast<int>(definition), record.Defs[definition]).text);
  SetListItemData(list, row, definition);
}

// A row's module name and definition.
void RowEntry(HWND list, int row, char (&module)[MODULE_BUFFER_SIZE], LONG& definition) {
  WCHAR text[MODULE_BUFFER_SIZE] = {};
  GetListItemText(list, row, 0, text, MODULE_BUFFER_SIZE);
  ModuleOfText(text, module);
  definition = static_cast<LONG>(GetListItemData(list, row));
}

// The table as the file would hold it had it been written: the rows in list order, by the
// rules the table is read from the file by.
void KeepRows(HWND list, int count, SharedSettings& record) {
  ClearAppEntries(record);
  for (int row = 0; row < count; ++row) {
    char module[MODULE_BUFFER_SIZE];
    LONG definition;
    RowEntry(list, row, module, definition);
    AddAppEntry(record, module, definition);
  }
}

// The user assigned a definition to a module whose name the file cannot keep.
void ReportUnkeepableName(HWND dialog, const char* module) {
  MessageBoxW(dialog, FormatUiText(IDS_MODULE_NOT_KEPT, {TextOfModule(module).text}).text, LoadUiText(IDS_CAPTION).text,
              MB_OK | MB_ICONWARNING);
}

// IDOK: every row to the file in list order in one save, then the table reloaded from the file.
// A row the file cannot keep is not written; when it has a definition the user is told, while
// one with the standard definition loses nothing, as every module without an entry gets that. A name with a
// control character is no file name: another program put it in the section, and it is dropped
// without a word.
// When the file could not be written the rows themselves become the table, for this run, and
// the user is told so.
void OnOk(HWND dialog, const AssociationDialogState& state) {
  HWND list = GetDlgItem(dialog, IDC_APPLIST);
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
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
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, static_cast<LPARAM>(-1));
  InsertColumns(list);
  InsertTableEntries(list, record);
  InsertRunningProcesses(list, record);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  FillDefinitionList(dialog, record);
}

INT_PTR CALLBACK AssociationDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    default: return 0;
  }
}
