// The declarations the sim writes out by hand, as numbers: each constant's value, each basic
// type's width and signedness, what the word and resource macros make of a few inputs, and each
// structure's size and field offsets. Against the SDK headers the same lines print the real
// values, so a wrong number in the sim shows up as a difference.
//
// The sim runs on a 64-bit host, Tavix.exe is 32-bit: pointers, handles and the *_PTR integers
// are 8 bytes wide in the one and 4 in the other. So widths and layouts are printed as a 32-bit
// build lays them out: a pointer-sized scalar counts 4 bytes, no field aligns to more than 4,
// each field follows the one before it at its alignment, and the structure ends aligned to its
// most aligned field. In the 32-bit build that is the real layout; in the sim it is the layout
// its declaration would have on 32-bit Windows. That holds as long as no structure here nests
// one that holds a pointer and no field wider than 4 bytes is other than pointer-sized. The
// "fields" fact checks, with the host's own offsets, that the listed fields are all the
// structure has, in this order, so that a field the sim lacks or misplaces cannot hide.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "cases.h"
#include "fact.h"
#include "platform/win.h"

namespace {

constexpr std::size_t MAX_ALIGN32 = 4;

std::size_t AlignUp(std::size_t n, std::size_t align) { return (n + align - 1) / align * align; }

template <class T>
constexpr std::size_t Width32() {
  return std::is_scalar_v<T> && sizeof(T) == sizeof(void*) ? 4 : sizeof(T);
}

template <class T>
long long Number(T value) {
  if constexpr (std::is_pointer_v<T>)
    return static_cast<long long>(reinterpret_cast<LONG_PTR>(value));
  else
    return static_cast<long long>(value);
}

// A macro's WPARAM, LPARAM or pointer as the 32-bit build holds it: its low 32 bits, signed as
// its type. (Constants print whole: an L suffix makes a 64-bit long on the host, which the cut
// would turn negative where the real long stays positive.)
template <class T>
long long Number32(T value) {
  const long long whole = Number(value);
  if constexpr (sizeof(T) == sizeof(void*) && (std::is_pointer_v<T> || std::is_signed_v<T>))
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
  else if constexpr (sizeof(T) == sizeof(void*))
    return static_cast<std::uint32_t>(whole);
  else
    return whole;
}

template <class T>
void Type(const char* name) {
  char fact[64];
  std::snprintf(fact, sizeof fact, "decl.type.%s", name);
  Fact(fact, "%lu %s", static_cast<unsigned long>(Width32<T>()),
       std::is_pointer_v<T> ? "pointer" : std::is_signed_v<T> ? "signed" : "unsigned");
}

// One structure at a time: its fields in declaration order, then its end.
class Layout {
 public:
  void Begin(const char* structure) { *this = Layout{}; structure_ = structure; }

  template <class T>
  void Field(const char* field, std::size_t hostOffset) {
    Nested<T>(field, hostOffset, Width32<T>());
  }

  // A field that is a structure itself, `width32` wide as laid out before (Size32): one that
  // holds a pointer is wider on the host.
  template <class T>
  void Nested(const char* field, std::size_t hostOffset, std::size_t width32) {
    if (AlignUp(hostEnd_, alignof(T)) != hostOffset && gapBefore_ == nullptr) gapBefore_ = field;
    hostEnd_ = hostOffset + sizeof(T);
    last_ = field;
    const std::size_t align = std::min(alignof(T), MAX_ALIGN32);
    end_ = AlignUp(end_, align);
    Fact(Name(field), "%lu %lu", static_cast<unsigned long>(end_), static_cast<unsigned long>(width32));
    end_ += width32;
    align_ = std::max(align_, align);
  }

  // The size of the structure last laid out, as the 32-bit build has it.
  std::size_t Size32() const { return AlignUp(end_, align_); }

  void End(std::size_t hostSize, std::size_t hostAlign) {
    Fact(Name("size"), "%lu", static_cast<unsigned long>(AlignUp(end_, align_)));
    if (gapBefore_ != nullptr)
      Fact(Name("fields"), "gap before %s", gapBefore_);
    else if (AlignUp(hostEnd_, hostAlign) != hostSize)
      Fact(Name("fields"), "more after %s", last_);
    else
      Fact(Name("fields"), "all");
  }

 private:
  const char* Name(const char* what) {
    std::snprintf(name_, sizeof name_, "decl.%s.%s", structure_, what);
    return name_;
  }

  const char* structure_ = "";
  const char* gapBefore_ = nullptr;
  const char* last_ = "";
  std::size_t hostEnd_ = 0;
  std::size_t end_ = 0;
  std::size_t align_ = 1;
  char name_[96];
};

}  // namespace

#define VALUE(name) Fact("decl." #name, "%lld", Number(name))
#define MACRO(fact, expression) Fact("decl.macro." fact, "%lld", Number32(expression))
#define TYPE(name) Type<name>(#name)
#define BEGIN(structure) layout.Begin(#structure)
#define FIELD(structure, field) layout.Field<decltype(structure::field)>(#field, offsetof(structure, field))
#define END(structure) layout.End(sizeof(structure), alignof(structure))

namespace {

// Every constant the sim's headers declare, header by header; all but LVFI_SUBSTRING, which the
// real build's headers lack (Tavix does not use it).
void Values() {
  // controls.h
  VALUE(SBS_HORZ);
  VALUE(SBS_VERT);
  VALUE(SBS_TOPALIGN);
  VALUE(SBS_LEFTALIGN);
  VALUE(SBS_BOTTOMALIGN);
  VALUE(SBS_RIGHTALIGN);
  VALUE(SBS_SIZEBOXTOPLEFTALIGN);
  VALUE(SBS_SIZEBOXBOTTOMRIGHTALIGN);
  VALUE(SBS_SIZEBOX);
  VALUE(SBS_SIZEGRIP);
  VALUE(BS_PUSHBUTTON);
  VALUE(BS_DEFPUSHBUTTON);
  VALUE(BS_CHECKBOX);
  VALUE(BS_AUTOCHECKBOX);
  VALUE(BS_RADIOBUTTON);
  VALUE(BS_3STATE);
  VALUE(BS_AUTO3STATE);
  VALUE(BS_GROUPBOX);
  VALUE(BS_AUTORADIOBUTTON);
  VALUE(BS_TYPEMASK);
  VALUE(BST_UNCHECKED);
  VALUE(BST_CHECKED);
  VALUE(BST_INDETERMINATE);
  VALUE(BM_GETCHECK);
  VALUE(BM_SETCHECK);
  VALUE(BM_GETSTATE);
  VALUE(BM_SETSTATE);
  VALUE(BM_SETSTYLE);
  VALUE(BM_CLICK);
  VALUE(BN_CLICKED);
  VALUE(ES_LEFT);
  VALUE(ES_CENTER);
  VALUE(ES_RIGHT);
  VALUE(ES_MULTILINE);
  VALUE(ES_UPPERCASE);
  VALUE(ES_LOWERCASE);
  VALUE(ES_PASSWORD);
  VALUE(ES_AUTOVSCROLL);
  VALUE(ES_AUTOHSCROLL);
  VALUE(ES_NOHIDESEL);
  VALUE(ES_READONLY);
  VALUE(EM_GETSEL);
  VALUE(EM_SETSEL);
  VALUE(EM_GETLIMITTEXT);
  VALUE(EM_LIMITTEXT);
  VALUE(EM_SETLIMITTEXT);
  VALUE(EN_UPDATE);
  VALUE(EN_CHANGE);
  VALUE(EN_MAXTEXT);
  VALUE(SS_LEFT);
  VALUE(SS_CENTER);
  VALUE(SS_RIGHT);
  VALUE(SS_ICON);
  VALUE(SS_NOPREFIX);
  VALUE(CBS_SIMPLE);
  VALUE(CBS_DROPDOWN);
  VALUE(CBS_DROPDOWNLIST);
  VALUE(CBS_OWNERDRAWFIXED);
  VALUE(CBS_AUTOHSCROLL);
  VALUE(CBS_SORT);
  VALUE(CBS_HASSTRINGS);
  VALUE(CB_OKAY);
  VALUE(CB_ERR);
  VALUE(CB_ERRSPACE);
  VALUE(CB_ADDSTRING);
  VALUE(CB_DELETESTRING);
  VALUE(CB_GETCOUNT);
  VALUE(CB_GETCURSEL);
  VALUE(CB_GETLBTEXT);
  VALUE(CB_GETLBTEXTLEN);
  VALUE(CB_INSERTSTRING);
  VALUE(CB_RESETCONTENT);
  VALUE(CB_SETCURSEL);
  VALUE(CB_GETITEMDATA);
  VALUE(CB_SETITEMDATA);
  VALUE(CB_GETDROPPEDSTATE);
  VALUE(CBN_ERRSPACE);
  VALUE(CBN_SELCHANGE);
  VALUE(CBN_DBLCLK);
  VALUE(CBN_SETFOCUS);
  VALUE(CBN_KILLFOCUS);
  VALUE(CBN_EDITCHANGE);
  VALUE(CBN_EDITUPDATE);
  VALUE(CBN_DROPDOWN);
  VALUE(CBN_CLOSEUP);
  VALUE(CBN_SELENDOK);
  VALUE(CBN_SELENDCANCEL);
  // dialogs.h
  VALUE(DS_ABSALIGN);
  VALUE(DS_SYSMODAL);
  VALUE(DS_LOCALEDIT);
  VALUE(DS_SETFONT);
  VALUE(DS_MODALFRAME);
  VALUE(DS_NOIDLEMSG);
  VALUE(DS_SETFOREGROUND);
  VALUE(DS_3DLOOK);
  VALUE(DS_FIXEDSYS);
  VALUE(DS_NOFAILCREATE);
  VALUE(DS_CONTROL);
  VALUE(DS_CENTER);
  VALUE(DS_CENTERMOUSE);
  VALUE(DS_CONTEXTHELP);
  VALUE(DS_SHELLFONT);
  VALUE(IDOK);
  VALUE(IDCANCEL);
  VALUE(IDABORT);
  VALUE(IDRETRY);
  VALUE(IDIGNORE);
  VALUE(IDYES);
  VALUE(IDNO);
  VALUE(DM_GETDEFID);
  VALUE(DM_SETDEFID);
  VALUE(DC_HASDEFID);
  VALUE(WM_GETDLGCODE);
  VALUE(DLGC_WANTARROWS);
  VALUE(DLGC_WANTTAB);
  VALUE(DLGC_WANTALLKEYS);
  VALUE(DLGC_WANTMESSAGE);
  VALUE(DLGC_HASSETSEL);
  VALUE(DLGC_DEFPUSHBUTTON);
  VALUE(DLGC_UNDEFPUSHBUTTON);
  VALUE(DLGC_RADIOBUTTON);
  VALUE(DLGC_WANTCHARS);
  VALUE(DLGC_STATIC);
  VALUE(DLGC_BUTTON);
  // files.h
  VALUE(FILE_ATTRIBUTE_READONLY);
  VALUE(FILE_ATTRIBUTE_DIRECTORY);
  VALUE(FILE_ATTRIBUTE_ARCHIVE);
  VALUE(FILE_ATTRIBUTE_NORMAL);
  VALUE(INVALID_FILE_ATTRIBUTES);
  VALUE(MOVEFILE_REPLACE_EXISTING);
  VALUE(MOVEFILE_COPY_ALLOWED);
  VALUE(MOVEFILE_WRITE_THROUGH);
  VALUE(ERROR_FILE_NOT_FOUND);
  VALUE(ERROR_PATH_NOT_FOUND);
  VALUE(ERROR_ACCESS_DENIED);
  VALUE(ERROR_NOT_SAME_DEVICE);
  VALUE(ERROR_FILE_EXISTS);
  VALUE(ERROR_DISK_FULL);
  VALUE(ERROR_FILENAME_EXCED_RANGE);
  // hooks.h
  VALUE(WH_MOUSE_LL);
  VALUE(HC_ACTION);
  VALUE(LLMHF_INJECTED);
  // input.h
  VALUE(VK_LBUTTON);
  VALUE(VK_RBUTTON);
  VALUE(VK_MBUTTON);
  VALUE(VK_XBUTTON1);
  VALUE(VK_XBUTTON2);
  VALUE(VK_RETURN);
  VALUE(VK_ESCAPE);
  VALUE(VK_UP);
  VALUE(VK_DOWN);
  VALUE(INPUT_MOUSE);
  VALUE(MOUSEEVENTF_WHEEL);
  VALUE(MOUSEEVENTF_HWHEEL);
  // libraries.h
  VALUE(ERROR_MOD_NOT_FOUND);
  VALUE(ERROR_PROC_NOT_FOUND);
  // listview.h
  VALUE(ICC_LISTVIEW_CLASSES);
  VALUE(LVS_ICON);
  VALUE(LVS_REPORT);
  VALUE(LVS_SMALLICON);
  VALUE(LVS_LIST);
  VALUE(LVS_TYPEMASK);
  VALUE(LVS_SINGLESEL);
  VALUE(LVS_SHOWSELALWAYS);
  VALUE(LVS_SORTASCENDING);
  VALUE(LVS_SORTDESCENDING);
  VALUE(LVS_SHAREIMAGELISTS);
  VALUE(LVS_NOLABELWRAP);
  VALUE(LVS_AUTOARRANGE);
  VALUE(LVS_EDITLABELS);
  VALUE(LVS_OWNERDRAWFIXED);
  VALUE(LVS_OWNERDATA);
  VALUE(LVS_NOSCROLL);
  VALUE(LVS_NOCOLUMNHEADER);
  VALUE(LVS_NOSORTHEADER);
  VALUE(LVS_EX_GRIDLINES);
  VALUE(LVS_EX_SUBITEMIMAGES);
  VALUE(LVS_EX_CHECKBOXES);
  VALUE(LVS_EX_TRACKSELECT);
  VALUE(LVS_EX_HEADERDRAGDROP);
  VALUE(LVS_EX_FULLROWSELECT);
  VALUE(LVS_EX_ONECLICKACTIVATE);
  VALUE(LVS_EX_TWOCLICKACTIVATE);
  VALUE(LVIF_TEXT);
  VALUE(LVIF_IMAGE);
  VALUE(LVIF_PARAM);
  VALUE(LVIF_STATE);
  VALUE(LVIF_INDENT);
  VALUE(LVIS_FOCUSED);
  VALUE(LVIS_SELECTED);
  VALUE(LVIS_CUT);
  VALUE(LVIS_DROPHILITED);
  VALUE(LVNI_ALL);
  VALUE(LVNI_FOCUSED);
  VALUE(LVNI_SELECTED);
  VALUE(LVNI_CUT);
  VALUE(LVNI_DROPHILITED);
  VALUE(LVNI_ABOVE);
  VALUE(LVNI_BELOW);
  VALUE(LVNI_TOLEFT);
  VALUE(LVNI_TORIGHT);
  VALUE(LVFI_PARAM);
  VALUE(LVFI_STRING);
  VALUE(LVFI_PARTIAL);
  VALUE(LVFI_WRAP);
  VALUE(LVFI_NEARESTXY);
  VALUE(LVCF_FMT);
  VALUE(LVCF_WIDTH);
  VALUE(LVCF_TEXT);
  VALUE(LVCF_SUBITEM);
  VALUE(LVCFMT_LEFT);
  VALUE(LVCFMT_RIGHT);
  VALUE(LVCFMT_CENTER);
  VALUE(LPSTR_TEXTCALLBACKA);
  VALUE(LVM_FIRST);
  VALUE(LVM_GETITEMCOUNT);
  VALUE(LVM_GETITEMA);
  VALUE(LVM_SETITEMA);
  VALUE(LVM_INSERTITEMA);
  VALUE(LVM_GETNEXTITEM);
  VALUE(LVM_FINDITEMA);
  VALUE(LVM_GETCOLUMNA);
  VALUE(LVM_INSERTCOLUMNA);
  VALUE(LVM_SETITEMSTATE);
  VALUE(LVM_GETITEMSTATE);
  VALUE(LVM_GETITEMTEXTA);
  VALUE(LVM_SETITEMTEXTA);
  VALUE(LVM_SETEXTENDEDLISTVIEWSTYLE);
  VALUE(LVM_GETEXTENDEDLISTVIEWSTYLE);
  // menus.h
  VALUE(MF_INSERT);
  VALUE(MF_CHANGE);
  VALUE(MF_APPEND);
  VALUE(MF_DELETE);
  VALUE(MF_REMOVE);
  VALUE(MF_BYCOMMAND);
  VALUE(MF_BYPOSITION);
  VALUE(MF_SEPARATOR);
  VALUE(MF_ENABLED);
  VALUE(MF_GRAYED);
  VALUE(MF_DISABLED);
  VALUE(MF_UNCHECKED);
  VALUE(MF_CHECKED);
  VALUE(MF_STRING);
  VALUE(MF_BITMAP);
  VALUE(MF_OWNERDRAW);
  VALUE(MF_POPUP);
  VALUE(MF_MENUBARBREAK);
  VALUE(MF_MENUBREAK);
  VALUE(MF_HILITE);
  VALUE(MF_DEFAULT);
  VALUE(TPM_LEFTBUTTON);
  VALUE(TPM_RIGHTBUTTON);
  VALUE(TPM_LEFTALIGN);
  VALUE(TPM_CENTERALIGN);
  VALUE(TPM_RIGHTALIGN);
  VALUE(TPM_TOPALIGN);
  VALUE(TPM_VCENTERALIGN);
  VALUE(TPM_BOTTOMALIGN);
  VALUE(TPM_NONOTIFY);
  VALUE(TPM_RETURNCMD);
  VALUE(ERROR_INVALID_MENU_HANDLE);
  VALUE(ERROR_MENU_ITEM_NOT_FOUND);
  // message_box.h
  VALUE(MB_OK);
  VALUE(MB_OKCANCEL);
  VALUE(MB_ABORTRETRYIGNORE);
  VALUE(MB_YESNOCANCEL);
  VALUE(MB_YESNO);
  VALUE(MB_RETRYCANCEL);
  VALUE(MB_ICONERROR);
  VALUE(MB_ICONQUESTION);
  VALUE(MB_ICONWARNING);
  VALUE(MB_ICONINFORMATION);
  VALUE(MB_DEFBUTTON1);
  VALUE(MB_DEFBUTTON2);
  VALUE(MB_DEFBUTTON3);
  VALUE(MB_TYPEMASK);
  VALUE(MB_DEFMASK);
  VALUE(FORMAT_MESSAGE_IGNORE_INSERTS);
  VALUE(FORMAT_MESSAGE_FROM_SYSTEM);
  VALUE(ERROR_INSUFFICIENT_BUFFER);
  VALUE(ERROR_MR_MID_NOT_FOUND);
  // messages.h
  VALUE(WM_NULL);
  VALUE(WM_CREATE);
  VALUE(WM_DESTROY);
  VALUE(WM_MOVE);
  VALUE(WM_SIZE);
  VALUE(WM_ACTIVATE);
  VALUE(WM_SETFOCUS);
  VALUE(WM_KILLFOCUS);
  VALUE(WM_ENABLE);
  VALUE(WM_SETREDRAW);
  VALUE(WM_SETTEXT);
  VALUE(WM_GETTEXT);
  VALUE(WM_GETTEXTLENGTH);
  VALUE(WM_PAINT);
  VALUE(WM_CLOSE);
  VALUE(WM_QUIT);
  VALUE(WM_SHOWWINDOW);
  VALUE(WM_CANCELMODE);
  VALUE(WM_SETFONT);
  VALUE(WM_NOTIFY);
  VALUE(WM_NCCREATE);
  VALUE(WM_NCDESTROY);
  VALUE(WM_NCLBUTTONUP);
  VALUE(WM_KEYDOWN);
  VALUE(WM_KEYUP);
  VALUE(WM_CHAR);
  VALUE(WM_INITDIALOG);
  VALUE(WM_COMMAND);
  VALUE(WM_SYSCOMMAND);
  VALUE(WM_TIMER);
  VALUE(WM_HSCROLL);
  VALUE(WM_VSCROLL);
  VALUE(WM_INITMENU);
  VALUE(WM_INITMENUPOPUP);
  VALUE(WM_MOUSEFIRST);
  VALUE(WM_MOUSEMOVE);
  VALUE(WM_LBUTTONDOWN);
  VALUE(WM_LBUTTONUP);
  VALUE(WM_LBUTTONDBLCLK);
  VALUE(WM_RBUTTONDOWN);
  VALUE(WM_RBUTTONUP);
  VALUE(WM_RBUTTONDBLCLK);
  VALUE(WM_MBUTTONDOWN);
  VALUE(WM_MBUTTONUP);
  VALUE(WM_MBUTTONDBLCLK);
  VALUE(WM_MOUSEWHEEL);
  VALUE(WM_XBUTTONDOWN);
  VALUE(WM_XBUTTONUP);
  VALUE(WM_XBUTTONDBLCLK);
  VALUE(WM_MOUSEHWHEEL);
  VALUE(WM_MOUSELAST);
  VALUE(WM_MDIACTIVATE);
  VALUE(WM_MDINEXT);
  VALUE(WM_MDIGETACTIVE);
  VALUE(WM_USER);
  VALUE(WM_APP);
  VALUE(SB_LINEUP);
  VALUE(SB_LINELEFT);
  VALUE(SB_LINEDOWN);
  VALUE(SB_LINERIGHT);
  VALUE(WHEEL_DELTA);
  VALUE(XBUTTON1);
  VALUE(XBUTTON2);
  VALUE(MK_LBUTTON);
  VALUE(MK_RBUTTON);
  VALUE(MK_MBUTTON);
  VALUE(MK_XBUTTON1);
  VALUE(MK_XBUTTON2);
  VALUE(SMTO_NORMAL);
  VALUE(SMTO_BLOCK);
  VALUE(SMTO_ABORTIFHUNG);
  VALUE(PM_NOREMOVE);
  VALUE(PM_REMOVE);
  VALUE(PM_NOYIELD);
  VALUE(SC_SIZE);
  VALUE(SC_MOVE);
  VALUE(SC_MINIMIZE);
  VALUE(SC_MAXIMIZE);
  VALUE(SC_CLOSE);
  VALUE(SC_RESTORE);
  VALUE(QS_KEY);
  VALUE(QS_MOUSEMOVE);
  VALUE(QS_MOUSEBUTTON);
  VALUE(QS_POSTMESSAGE);
  VALUE(QS_TIMER);
  VALUE(QS_PAINT);
  VALUE(QS_SENDMESSAGE);
  VALUE(QS_HOTKEY);
  VALUE(QS_ALLPOSTMESSAGE);
  VALUE(QS_RAWINPUT);
  VALUE(QS_MOUSE);
  VALUE(QS_INPUT);
  VALUE(QS_ALLEVENTS);
  VALUE(QS_ALLINPUT);
  VALUE(MWMO_WAITALL);
  VALUE(MWMO_ALERTABLE);
  VALUE(MWMO_INPUTAVAILABLE);
  VALUE(INFINITE);
  VALUE(WAIT_OBJECT_0);
  VALUE(WAIT_TIMEOUT);
  VALUE(WAIT_FAILED);
  // processes.h
  VALUE(PROCESS_VM_READ);
  VALUE(PROCESS_QUERY_INFORMATION);
  VALUE(PROCESS_QUERY_LIMITED_INFORMATION);
  VALUE(ERROR_PARTIAL_COPY);
  // resources.h
  VALUE(RT_CURSOR);
  VALUE(RT_BITMAP);
  VALUE(RT_ICON);
  VALUE(RT_MENU);
  VALUE(RT_DIALOG);
  VALUE(RT_STRING);
  VALUE(RT_GROUP_CURSOR);
  VALUE(RT_GROUP_ICON);
  VALUE(IDI_APPLICATION);
  VALUE(IDI_HAND);
  VALUE(IDI_QUESTION);
  VALUE(IDI_EXCLAMATION);
  VALUE(IDI_ASTERISK);
  VALUE(IDI_WINLOGO);
  VALUE(IDC_ARROW);
  VALUE(IDC_IBEAM);
  VALUE(IDC_WAIT);
  VALUE(IDC_CROSS);
  VALUE(IDC_UPARROW);
  VALUE(IDC_SIZEALL);
  VALUE(IDC_NO);
  VALUE(IDC_HAND);
  VALUE(IDC_APPSTARTING);
  VALUE(ERROR_INVALID_ICON_HANDLE);
  VALUE(ERROR_RESOURCE_NAME_NOT_FOUND);
  VALUE(IMAGE_BITMAP);
  VALUE(IMAGE_ICON);
  VALUE(IMAGE_CURSOR);
  VALUE(LR_DEFAULTCOLOR);
  VALUE(LR_DEFAULTSIZE);
  VALUE(LR_SHARED);
  // sections.h
  VALUE(PAGE_READONLY);
  VALUE(PAGE_READWRITE);
  VALUE(FILE_MAP_COPY);
  VALUE(FILE_MAP_WRITE);
  VALUE(FILE_MAP_READ);
  VALUE(FILE_MAP_ALL_ACCESS);
  VALUE(MEM_COMMIT);
  VALUE(MEM_MAPPED);
  // session.h
  VALUE(WM_POWERBROADCAST);
  VALUE(PBT_APMSUSPEND);
  VALUE(PBT_APMRESUMESUSPEND);
  VALUE(PBT_APMRESUMEAUTOMATIC);
  VALUE(WM_WTSSESSION_CHANGE);
  VALUE(WTS_CONSOLE_CONNECT);
  VALUE(WTS_CONSOLE_DISCONNECT);
  VALUE(WTS_SESSION_LOGON);
  VALUE(WTS_SESSION_LOGOFF);
  VALUE(WTS_SESSION_LOCK);
  VALUE(WTS_SESSION_UNLOCK);
  VALUE(NOTIFY_FOR_THIS_SESSION);
  VALUE(MSGFLT_RESET);
  VALUE(MSGFLT_ALLOW);
  VALUE(MSGFLT_DISALLOW);
  // timers.h
  VALUE(USER_TIMER_MINIMUM);
  VALUE(USER_TIMER_MAXIMUM);
  // tray.h
  VALUE(NIM_ADD);
  VALUE(NIM_MODIFY);
  VALUE(NIM_DELETE);
  VALUE(NIF_MESSAGE);
  VALUE(NIF_ICON);
  VALUE(NIF_TIP);
  // types.h
  VALUE(TRUE);
  VALUE(FALSE);
  VALUE(INVALID_HANDLE_VALUE);
  VALUE(ERROR_SUCCESS);
  VALUE(ERROR_NOT_ENOUGH_MEMORY);
  VALUE(ERROR_INVALID_PARAMETER);
  VALUE(ERROR_ALREADY_EXISTS);
  VALUE(MAX_PATH);
  // windows.h
  VALUE(WS_OVERLAPPED);
  VALUE(WS_POPUP);
  VALUE(WS_CHILD);
  VALUE(WS_MINIMIZE);
  VALUE(WS_VISIBLE);
  VALUE(WS_DISABLED);
  VALUE(WS_CLIPSIBLINGS);
  VALUE(WS_CLIPCHILDREN);
  VALUE(WS_MAXIMIZE);
  VALUE(WS_CAPTION);
  VALUE(WS_BORDER);
  VALUE(WS_DLGFRAME);
  VALUE(WS_VSCROLL);
  VALUE(WS_HSCROLL);
  VALUE(WS_SYSMENU);
  VALUE(WS_THICKFRAME);
  VALUE(WS_GROUP);
  VALUE(WS_TABSTOP);
  VALUE(WS_MINIMIZEBOX);
  VALUE(WS_MAXIMIZEBOX);
  VALUE(WS_OVERLAPPEDWINDOW);
  VALUE(WS_EX_TOOLWINDOW);
  VALUE(WS_EX_APPWINDOW);
  VALUE(GWL_STYLE);
  VALUE(GWL_EXSTYLE);
  VALUE(GWL_ID);
  VALUE(GWLP_WNDPROC);
  VALUE(GWLP_HINSTANCE);
  VALUE(GWLP_USERDATA);
  VALUE(GWL_WNDPROC);
  VALUE(GWL_USERDATA);
  VALUE(DWLP_MSGRESULT);
  // A dialog's extra bytes are pointer-sized slots, so the offset counts in slots to compare
  // the 64-bit sim with the 32-bit headers: the user slot is the third in either width. The SDK
  // macro is a sum without parentheses.
  Fact("decl.DWLP_USER", "slot %lld", Number((DWLP_USER) / static_cast<int>(sizeof(LONG_PTR))));
  VALUE(CW_USEDEFAULT);
  VALUE(SW_HIDE);
  VALUE(SW_SHOWNORMAL);
  VALUE(SW_SHOW);
  VALUE(SW_MINIMIZE);
  VALUE(SW_SHOWMINNOACTIVE);
  VALUE(SW_SHOWMINIMIZED);
  VALUE(SW_SHOWMAXIMIZED);
  VALUE(SW_MAXIMIZE);
  VALUE(SW_SHOWNOACTIVATE);
  VALUE(SW_SHOWNA);
  VALUE(SW_RESTORE);
  VALUE(SWP_NOSIZE);
  VALUE(SWP_NOMOVE);
  VALUE(SWP_NOZORDER);
  VALUE(SWP_NOACTIVATE);
  VALUE(HWND_TOP);
  VALUE(CS_VREDRAW);
  VALUE(CS_HREDRAW);
  VALUE(CS_DBLCLKS);
  VALUE(ERROR_CLASS_ALREADY_EXISTS);
  VALUE(ERROR_CANNOT_FIND_WND_CLASS);
  VALUE(ERROR_INVALID_WINDOW_HANDLE);
  VALUE(ERROR_INVALID_INDEX);
  VALUE(ERROR_TLW_WITH_WSCHILD);
  VALUE(COLOR_WINDOW);
  VALUE(COLOR_BTNFACE);
  VALUE(GW_OWNER);
}

void Types() {
  TYPE(BOOL);
  TYPE(BYTE);
  TYPE(WORD);
  TYPE(DWORD);
  TYPE(LONG);
  TYPE(ULONG);
  TYPE(SHORT);
  TYPE(USHORT);
  TYPE(INT);
  TYPE(UINT);
  TYPE(CHAR);
  TYPE(WCHAR);
  TYPE(UINT_PTR);
  TYPE(INT_PTR);
  TYPE(ULONG_PTR);
  TYPE(LONG_PTR);
  TYPE(DWORD_PTR);
  TYPE(SIZE_T);
  TYPE(WPARAM);
  TYPE(LPARAM);
  TYPE(LRESULT);
  TYPE(ATOM);
  TYPE(COLORREF);
  TYPE(HANDLE);
  TYPE(HWND);
  TYPE(HMODULE);
  TYPE(WNDPROC);
}

// The word macros on the inputs Tavix gives them: negative coordinates, a wheel turned back,
// values wider than a word. (Not GET_X_LPARAM and GET_Y_LPARAM: the real headers keep them in
// windowsx.h, which Tavix does not include.)
void Macros() {
  MACRO("LOWORD.wide", LOWORD(0x12345678));
  MACRO("HIWORD.wide", HIWORD(0x12345678));
  MACRO("HIWORD.negative_lparam", HIWORD(static_cast<LPARAM>(-2)));
  MACRO("LOBYTE.word", LOBYTE(0x1234));
  MACRO("MAKELONG.high_bit", MAKELONG(0x8001, 0xffff));
  MACRO("MAKEWPARAM.negative", MAKEWPARAM(MK_MBUTTON, -WHEEL_DELTA));
  MACRO("MAKELPARAM.negative", MAKELPARAM(-5, -7));
  MACRO("MAKELRESULT.words", MAKELRESULT(1, 2));
  MACRO("GET_WHEEL_DELTA_WPARAM.back", GET_WHEEL_DELTA_WPARAM(MAKEWPARAM(MK_MBUTTON, -WHEEL_DELTA)));
  MACRO("GET_XBUTTON_WPARAM.second", GET_XBUTTON_WPARAM(MAKEWPARAM(MK_XBUTTON2, XBUTTON2)));
  MACRO("MAKEINTRESOURCEA.wide", MAKEINTRESOURCEA(0x12345));
  MACRO("MAKEINTATOM.wide", MAKEINTATOM(0x1c001));
  MACRO("IS_INTRESOURCE.number", IS_INTRESOURCE(MAKEINTRESOURCEA(5)));
  MACRO("IS_INTRESOURCE.text", IS_INTRESOURCE("Tavix"));
  Fact("decl.WC_LISTVIEWA", "%s", WC_LISTVIEWA);
  // The first layout's size: where the tip starts, plus the tip.
  Fact("decl.NOTIFYICONDATAA_V1_SIZE", "szTip+%lu",
       static_cast<unsigned long>(NOTIFYICONDATAA_V1_SIZE - offsetof(NOTIFYICONDATAA, szTip)));
}

void Structures() {
  Layout layout;
  BEGIN(POINT);
  FIELD(POINT, x);
  FIELD(POINT, y);
  END(POINT);

  BEGIN(RECT);
  FIELD(RECT, left);
  FIELD(RECT, top);
  FIELD(RECT, right);
  FIELD(RECT, bottom);
  END(RECT);

  BEGIN(SIZE);
  FIELD(SIZE, cx);
  FIELD(SIZE, cy);
  END(SIZE);

  BEGIN(GUID);
  FIELD(GUID, Data1);
  FIELD(GUID, Data2);
  FIELD(GUID, Data3);
  FIELD(GUID, Data4);
  END(GUID);

  BEGIN(SECURITY_ATTRIBUTES);
  FIELD(SECURITY_ATTRIBUTES, nLength);
  FIELD(SECURITY_ATTRIBUTES, lpSecurityDescriptor);
  FIELD(SECURITY_ATTRIBUTES, bInheritHandle);
  END(SECURITY_ATTRIBUTES);

  BEGIN(CHANGEFILTERSTRUCT);
  FIELD(CHANGEFILTERSTRUCT, cbSize);
  FIELD(CHANGEFILTERSTRUCT, ExtStatus);
  END(CHANGEFILTERSTRUCT);

  BEGIN(MSG);
  FIELD(MSG, hwnd);
  FIELD(MSG, message);
  FIELD(MSG, wParam);
  FIELD(MSG, lParam);
  FIELD(MSG, time);
  FIELD(MSG, pt);
  END(MSG);

  BEGIN(WNDCLASSA);
  FIELD(WNDCLASSA, style);
  FIELD(WNDCLASSA, lpfnWndProc);
  FIELD(WNDCLASSA, cbClsExtra);
  FIELD(WNDCLASSA, cbWndExtra);
  FIELD(WNDCLASSA, hInstance);
  FIELD(WNDCLASSA, hIcon);
  FIELD(WNDCLASSA, hCursor);
  FIELD(WNDCLASSA, hbrBackground);
  FIELD(WNDCLASSA, lpszMenuName);
  FIELD(WNDCLASSA, lpszClassName);
  END(WNDCLASSA);

  BEGIN(CREATESTRUCTA);
  FIELD(CREATESTRUCTA, lpCreateParams);
  FIELD(CREATESTRUCTA, hInstance);
  FIELD(CREATESTRUCTA, hMenu);
  FIELD(CREATESTRUCTA, hwndParent);
  FIELD(CREATESTRUCTA, cy);
  FIELD(CREATESTRUCTA, cx);
  FIELD(CREATESTRUCTA, y);
  FIELD(CREATESTRUCTA, x);
  FIELD(CREATESTRUCTA, style);
  FIELD(CREATESTRUCTA, lpszName);
  FIELD(CREATESTRUCTA, lpszClass);
  FIELD(CREATESTRUCTA, dwExStyle);
  END(CREATESTRUCTA);

  BEGIN(MSLLHOOKSTRUCT);
  FIELD(MSLLHOOKSTRUCT, pt);
  FIELD(MSLLHOOKSTRUCT, mouseData);
  FIELD(MSLLHOOKSTRUCT, flags);
  FIELD(MSLLHOOKSTRUCT, time);
  FIELD(MSLLHOOKSTRUCT, dwExtraInfo);
  END(MSLLHOOKSTRUCT);

  BEGIN(MOUSEINPUT);
  FIELD(MOUSEINPUT, dx);
  FIELD(MOUSEINPUT, dy);
  FIELD(MOUSEINPUT, mouseData);
  FIELD(MOUSEINPUT, dwFlags);
  FIELD(MOUSEINPUT, time);
  FIELD(MOUSEINPUT, dwExtraInfo);
  END(MOUSEINPUT);

  // Only the mouse member of its union, the widest, is declared in the sim.
  const std::size_t mouseInput32 = layout.Size32();
  BEGIN(INPUT);
  FIELD(INPUT, type);
  layout.Nested<MOUSEINPUT>("mi", offsetof(INPUT, mi), mouseInput32);
  END(INPUT);

  BEGIN(MEMORY_BASIC_INFORMATION);
  FIELD(MEMORY_BASIC_INFORMATION, BaseAddress);
  FIELD(MEMORY_BASIC_INFORMATION, AllocationBase);
  FIELD(MEMORY_BASIC_INFORMATION, AllocationProtect);
  FIELD(MEMORY_BASIC_INFORMATION, RegionSize);
  FIELD(MEMORY_BASIC_INFORMATION, State);
  FIELD(MEMORY_BASIC_INFORMATION, Protect);
  FIELD(MEMORY_BASIC_INFORMATION, Type);
  END(MEMORY_BASIC_INFORMATION);

  BEGIN(NOTIFYICONDATAA);
  FIELD(NOTIFYICONDATAA, cbSize);
  FIELD(NOTIFYICONDATAA, hWnd);
  FIELD(NOTIFYICONDATAA, uID);
  FIELD(NOTIFYICONDATAA, uFlags);
  FIELD(NOTIFYICONDATAA, uCallbackMessage);
  FIELD(NOTIFYICONDATAA, hIcon);
  FIELD(NOTIFYICONDATAA, szTip);
  FIELD(NOTIFYICONDATAA, dwState);
  FIELD(NOTIFYICONDATAA, dwStateMask);
  FIELD(NOTIFYICONDATAA, szInfo);
  FIELD(NOTIFYICONDATAA, uTimeout);
  FIELD(NOTIFYICONDATAA, szInfoTitle);
  FIELD(NOTIFYICONDATAA, dwInfoFlags);
  FIELD(NOTIFYICONDATAA, guidItem);
  FIELD(NOTIFYICONDATAA, hBalloonIcon);
  END(NOTIFYICONDATAA);

  BEGIN(INITCOMMONCONTROLSEX);
  FIELD(INITCOMMONCONTROLSEX, dwSize);
  FIELD(INITCOMMONCONTROLSEX, dwICC);
  END(INITCOMMONCONTROLSEX);

  BEGIN(LVITEMA);
  FIELD(LVITEMA, mask);
  FIELD(LVITEMA, iItem);
  FIELD(LVITEMA, iSubItem);
  FIELD(LVITEMA, state);
  FIELD(LVITEMA, stateMask);
  FIELD(LVITEMA, pszText);
  FIELD(LVITEMA, cchTextMax);
  FIELD(LVITEMA, iImage);
  FIELD(LVITEMA, lParam);
  FIELD(LVITEMA, iIndent);
  FIELD(LVITEMA, iGroupId);
  FIELD(LVITEMA, cColumns);
  FIELD(LVITEMA, puColumns);
  FIELD(LVITEMA, piColFmt);
  FIELD(LVITEMA, iGroup);
  END(LVITEMA);

  BEGIN(LVCOLUMNA);
  FIELD(LVCOLUMNA, mask);
  FIELD(LVCOLUMNA, fmt);
  FIELD(LVCOLUMNA, cx);
  FIELD(LVCOLUMNA, pszText);
  FIELD(LVCOLUMNA, cchTextMax);
  FIELD(LVCOLUMNA, iSubItem);
  FIELD(LVCOLUMNA, iImage);
  FIELD(LVCOLUMNA, iOrder);
  FIELD(LVCOLUMNA, cxMin);
  FIELD(LVCOLUMNA, cxDefault);
  FIELD(LVCOLUMNA, cxIdeal);
  END(LVCOLUMNA);

  BEGIN(LVFINDINFOA);
  FIELD(LVFINDINFOA, flags);
  FIELD(LVFINDINFOA, psz);
  FIELD(LVFINDINFOA, lParam);
  FIELD(LVFINDINFOA, pt);
  FIELD(LVFINDINFOA, vkDirection);
  END(LVFINDINFOA);
}

}  // namespace

void DeclarationCases() {
  Values();
  Types();
  Macros();
  Structures();
}
