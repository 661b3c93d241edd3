#pragma once

// Hidden windows and per-thread message queues in the shape of the Windows user API: enough
// for a thread that owns a window, runs a message loop and receives device notifications.

#include <cstdint>

namespace zwin
{

using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using BOOL = int;
using ATOM = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using HINSTANCE = void*;
struct WindowObject;
using HWND = WindowObject*;

inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr int GWLP_USERDATA = -21;

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

using WNDPROC = LRESULT (*) (HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSW
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    void* hIcon;
    void* hCursor;
    void* hbrBackground;
    const char16_t* lpszMenuName;
    const char16_t* lpszClassName;
};

// What WM_CREATE receives in lParam.
struct CREATESTRUCTW
{
    void* lpCreateParams;
    HINSTANCE hInstance;
    HWND hwndParent;
    const char16_t* lpszName;
    const char16_t* lpszClass;
};

ATOM RegisterClassW (const WNDCLASSW* windowClass);
// Creates a window owned by the calling thread; WM_CREATE is handled before it returns.
HWND CreateWindowExW (DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style, int x, int y, int width,
                      int height, HWND parent, void* menu, HINSTANCE instance, void* param);
BOOL DestroyWindow (HWND window);
// Runs the window procedure on the window's thread and waits for its result.
LRESULT SendMessageW (HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage (int exitCode);
// 0 for WM_QUIT, -1 when `window` is given and no longer exists, otherwise non-zero.
BOOL GetMessageW (MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage (const MSG* msg);
LRESULT DispatchMessageW (const MSG* msg);
LRESULT DefWindowProcW (HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR SetWindowLongPtrW (HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrW (HWND window, int index);
HINSTANCE GetModuleHandleW (const char16_t* moduleName);

DWORD GetLastError();
void SetLastError (DWORD error);

// Posts a message whose lParam points to a copy of `payload`, valid while it is dispatched.
BOOL PostMessageWithPayloadW (HWND window, UINT message, WPARAM wParam, const void* payload, std::uint32_t size);

namespace testing
{
// The next CreateWindowExW on any thread fails with this error.
void failNextCreateWindow (DWORD error);
// The next RegisterClassW fails with this error.
void failNextRegisterClass (DWORD error);
} // namespace testing

} // namespace zwin
