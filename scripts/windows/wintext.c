// Reads the installer's windows for its tests under Wine, where X sees only their frames:
//
//   wintext.exe TITLE          the visible windows whose title begins with TITLE: a line
//                              "window<TAB>title<TAB>topmost|normal" each, then a line
//                              "control<TAB>class<TAB>text" for each visible control in it
//   wintext.exe TITLE TEXT     clicks the button (or radio button) whose text is TEXT in such a
//                              window that is enabled; exits 1 when there is none
//
// The text of another program's control comes by WM_GETTEXT: GetWindowText reads only captions.
// Built by the tests with MinGW-w64 (-municode); prints UTF-8.
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

static const wchar_t* title_prefix;
static const wchar_t* click_text;
static int clicked;

static void put(const wchar_t* text)
{
    char out[8192];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, NULL, NULL);
    if (n > 1) fwrite(out, 1, (size_t)n - 1, stdout);
}

static void text_of(HWND hwnd, wchar_t* text, int size)
{
    DWORD_PTR got = 0;
    text[0] = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, (WPARAM)size, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, &got);
    text[size - 1] = 0;
}

static BOOL CALLBACK each_control(HWND hwnd, LPARAM unused)
{
    (void)unused;
    wchar_t class_name[256], text[4096];
    if (!IsWindowVisible(hwnd)) return TRUE;
    GetClassNameW(hwnd, class_name, 256);
    text_of(hwnd, text, 4096);
    if (click_text) {
        if (!clicked && wcscmp(text, click_text) == 0 && _wcsicmp(class_name, L"Button") == 0) {
            SendMessageTimeoutW(hwnd, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, NULL);
            clicked = 1;
        }
        return TRUE;
    }
    // One line a control: the line ends of a multi-line text become spaces.
    for (wchar_t* c = text; *c; ++c)
        if (*c == L'\r' || *c == L'\n' || *c == L'\t') *c = L' ';
    put(L"control\t");
    put(class_name);
    put(L"\t");
    put(text);
    put(L"\n");
    return TRUE;
}

static BOOL CALLBACK each_window(HWND hwnd, LPARAM unused)
{
    (void)unused;
    wchar_t title[1024];
    if (!IsWindowVisible(hwnd)) return TRUE;
    text_of(hwnd, title, 1024);
    if (wcsncmp(title, title_prefix, wcslen(title_prefix)) != 0) return TRUE;
    // A window under a box is disabled: its buttons would take no click.
    if (click_text && !IsWindowEnabled(hwnd)) return TRUE;
    if (!click_text) {
        LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
        put(L"window\t");
        put(title);
        put(style & WS_EX_TOPMOST ? L"\ttopmost\n" : L"\tnormal\n");
    }
    EnumChildWindows(hwnd, each_control, 0);
    return TRUE;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3) {
        fputs("usage: wintext.exe TITLE [BUTTON_TEXT]\n", stderr);
        return 2;
    }
    title_prefix = argv[1];
    click_text = argc == 3 ? argv[2] : NULL;
    EnumWindows(each_window, 0);
    fflush(stdout);
    return click_text && !clicked ? 1 : 0;
}
