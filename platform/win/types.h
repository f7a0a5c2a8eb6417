#pragma once
// The basic value types of the window system: handles, geometry, colours and message words.
#include <cstdint>
#include <string>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using INT_PTR = std::intptr_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Handles are plain integers: a handle can outlive its object, and the handle table answers
// whether it still names one. 0 is no object.
enum HWND : std::uint32_t { HWND_NULL = 0 };
enum HBITMAP : std::uint32_t { HBITMAP_NULL = 0 };
enum HICON : std::uint32_t { HICON_NULL = 0 };
enum HFONT : std::uint32_t { HFONT_NULL = 0 };
enum HBRUSH : std::uint32_t { HBRUSH_NULL = 0 };
enum HCURSOR : std::uint32_t { HCURSOR_NULL = 0 };
enum HMENU : std::uint32_t { HMENU_NULL = 0 };
// A batch of window moves (BeginDeferWindowPos).
enum HDWP : std::uint32_t { HDWP_NULL = 0 };
// A module's resources: names a registered resource table (platform/win/resources.h).
enum HINSTANCE : std::uint32_t { HINSTANCE_NULL = 0 };

struct POINT {
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// A message as the loop sees it.
struct MSG {
    HWND hwnd = HWND_NULL;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;  // milliseconds on the driver's clock
    POINT pt;        // the cursor in screen coordinates
};

// The header of every WM_NOTIFY message.
struct NMHDR {
    HWND hwndFrom = HWND_NULL;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// WM_GETMINMAXINFO: the sizes a person may give a window by dragging its frame.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR idEvent, DWORD time);

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

constexpr WORD LOWORD(std::uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return WPARAM(MAKELONG(lo, hi)); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return LPARAM(MAKELONG(lo, hi)); }
// Mouse coordinates in lParam are signed 16-bit values.
constexpr int GET_X_LPARAM(LPARAM v) { return int(std::int16_t(LOWORD(std::uintptr_t(v)))); }
constexpr int GET_Y_LPARAM(LPARAM v) { return int(std::int16_t(HIWORD(std::uintptr_t(v)))); }
