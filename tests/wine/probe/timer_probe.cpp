// Checks that a windowed program built by the MinGW tool chain runs under
// Wine as the game's loop will: a window whose message loop also waits on a
// 50 ms waitable timer. After 200 ticks it writes what it saw and exits 0.
//   timer_probe.exe [OUTPUT_FILE [TICKS]]    (standard output without a file)
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "interval_stats.h"

namespace {

// Not in MinGW-w64 10's headers; Windows 10 1803 and later accept it.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// Serves as the waitable timer's period, the SetTimer interval and the target the statistics
// measure against.
constexpr LONG kPeriodMs = 50;

// Shared with window_proc: the main loop sets painted_tick for WM_PAINT to draw, and WM_TIMER
// messages raise wm_timer_count.
int painted_tick = 0;
int wm_timer_count = 0;
HFONT ui_font = nullptr;

// With length -1 the first call counts the terminating NUL, so the string gets one byte less, and
// the second call's terminator lands in std::string's own terminator slot; a failed conversion
// gives an empty string.
std::string utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size - 1 : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
  return out;
}

HFONT make_font(const wchar_t* face) {
  return CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

std::uint16_t be16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// The family name (name ID 1, Windows platform, US English) in the font file
// that a face name resolves to: GDI's own metrics would repeat the face that
// was asked for when Wine substitutes another one.
std::wstring resolved_family(const wchar_t* face) {
  HDC dc = GetDC(nullptr);
  HFONT font = make_font(face);
  HGDIOBJ old = SelectObject(dc, font);
  std::wstring family = L"?";
  constexpr DWORD kNameTable = 'n' | 'a' << 8 | 'm' << 16 | 'e' << 24;  // tag bytes in file order
  const DWORD size = GetFontData(dc, kNameTable, 0, nullptr, 0);
  // The name table begins with 6 bytes (format, record count, string offset), followed by 12-byte
  // records of platform, encoding, language, name ID, length and offset; the loop stops before a
  // record would pass the table's end.
  if (size != GDI_ERROR && size >= 6) {
    std::vector<unsigned char> table(size);
    GetFontData(dc, kNameTable, 0, table.data(), size);
    const unsigned count = be16(&table[2]), strings = be16(&table[4]);
    for (unsigned i = 0; i < count && 6 + 12 * (i + 1) <= size; ++i) {
      const unsigned char* record = &table[6 + 12 * i];
      const unsigned platform = be16(record), language = be16(record + 4), name = be16(record + 6);
      const unsigned length = be16(record + 8), offset = be16(record + 10);
      // A matching record whose string reaches past the table is skipped.
      if (platform != 3 || language != 0x409 || name != 1 || strings + offset + length > size) continue;
      family.clear();
      // The string is UTF-16 big-endian, two bytes per character, so a length of 18 gives 9
      // characters. With no matching record, or no name table, the result stays "?".
      for (unsigned k = 0; k + 1 < length; k += 2) family += static_cast<wchar_t>(be16(&table[strings + offset + k]));
      break;
    }
  }
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return family;
}

// Per-monitor awareness where the system has it (Windows 10 1703+), so that
// the DPI read below is the real one and not 96 for an unaware program.
void become_dpi_aware() {
  // Looked up at run time so that the program still starts where the function is absent; this runs
  // before the window is created.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  using SetContext = BOOL(WINAPI*)(HANDLE);
  auto set_context = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  if (!set_context || !set_context(reinterpret_cast<HANDLE>(-4) /* PER_MONITOR_AWARE_V2 */)) SetProcessDPIAware();
}

UINT window_dpi(HWND window) {
  using GetDpi = UINT(WINAPI*)(HWND);
  auto get_dpi = reinterpret_cast<GetDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (get_dpi) return get_dpi(window);
  // Without GetDpiForWindow, the vertical logical DPI of the window's device context is used.
  HDC dc = GetDC(window);
  const UINT dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  return dpi;
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_TIMER:
      // Only counted: the probe's ticks come from the waitable timer, and this count is reported
      // beside them.
      ++wm_timer_count;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      HGDIOBJ old = SelectObject(dc, ui_font);
      const std::wstring text = L"tick " + std::to_wstring(painted_tick);
      TextOutW(dc, 10, 10, text.c_str(), static_cast<int>(text.size()));
      SelectObject(dc, old);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Exit codes are 1 for a failed setup step, 2 for a stalled timer and 3 for an output file that
// would not open.
int fail(FILE* out, const char* step) {
  std::fprintf(out, "failed: %s (error %lu)\n", step, GetLastError());
  return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // Binary mode keeps each \n from becoming \r\n in the file.
  FILE* out = __argc > 1 ? _wfopen(__wargv[1], L"wb") : stdout;
  if (!out) return 3;
  const int ticks = __argc > 2 ? _wtoi(__wargv[2]) : 200;
  become_dpi_aware();

  const wchar_t* kClass = L"TimerProbe";
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = kClass;
  ui_font = make_font(L"ＭＳ Ｐゴシック");
  if (!RegisterClassExW(&window_class)) return fail(out, "RegisterClassExW");
  HWND window = CreateWindowExW(0, kClass, L"timer probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320,
                                200, nullptr, nullptr, instance, nullptr);
  if (!window) return fail(out, "CreateWindowExW");
  const UINT dpi = window_dpi(window);
  ShowWindow(window, show);
  UpdateWindow(window);
  SetTimer(window, 1, kPeriodMs, nullptr);

  const char* kind = "high-resolution";
  // Systems without the high-resolution flag refuse it; a plain timer then takes over, and kind
  // reports which one ran.
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  if (!timer) {
    kind = "plain";
    timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }
  if (!timer) return fail(out, "CreateWaitableTimerExW");

  LARGE_INTEGER frequency, previous, now;
  QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER due;
  // -10000 × 50 = -500000 units of 100 ns, which is 50 ms from now; after that the timer repeats
  // every kPeriodMs milliseconds.
  due.QuadPart = -10000LL * kPeriodMs;  // relative, in 100 ns units
  // Read just before arming, so the first interval runs from SetWaitableTimer to the first signal.
  QueryPerformanceCounter(&previous);
  if (!SetWaitableTimer(timer, &due, kPeriodMs, nullptr, nullptr, FALSE)) return fail(out, "SetWaitableTimer");

  std::vector<double> intervals;
  bool running = true;
  while (running) {
    // A stalled timer ends the probe instead of hanging the test.
    const DWORD woken = MsgWaitForMultipleObjectsEx(1, &timer, 20 * kPeriodMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    // The timer has no manual-reset flag, so this satisfied wait resets it. WAIT_OBJECT_0 + 1
    // means input is queued; MWMO_INPUTAVAILABLE also counts messages already seen but not yet
    // removed.
    if (woken == WAIT_OBJECT_0) {
      QueryPerformanceCounter(&now);
      // Converts counter ticks to milliseconds: at a 10 MHz frequency, 500000 counts give 1000 ×
      // 500000 / 10000000 = 50.0.
      intervals.push_back(1000.0 * static_cast<double>(now.QuadPart - previous.QuadPart) /
                          static_cast<double>(frequency.QuadPart));
      previous = now;
      painted_tick = static_cast<int>(intervals.size());
      InvalidateRect(window, nullptr, TRUE);
      // WM_DESTROY then posts WM_QUIT, which ends the loop once the message branch removes it.
      if (painted_tick == ticks) DestroyWindow(window);
    } else if (woken == WAIT_OBJECT_0 + 1) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
          running = false;
          break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    } else {
      // A timeout of 20 periods (1000 ms) or a failed wait lands here, with exit code 2.
      std::fprintf(out, "timer stopped after %zu ticks\n", intervals.size());
      return 2;
    }
  }

  const IntervalStats stats = interval_stats(intervals, kPeriodMs);
  // Writes one key and value per line, then every interval to 0.1 ms, the WM_TIMER count, the DPI,
  // and, for both spellings of the UI face, the family its font file holds.
  std::fprintf(out, "timer %s\nticks %zu\nmean_ms %.3f\nmedian_ms %.3f\np99_deviation_ms %.3f\nmax_deviation_ms %.3f\n", kind,
               intervals.size(), stats.mean_ms, stats.median_ms, stats.p99_deviation_ms, stats.max_deviation_ms);
  std::fprintf(out, "intervals_ms");
  for (double interval : intervals) std::fprintf(out, " %.1f", interval);
  std::fprintf(out, "\nwm_timer %d\n", wm_timer_count);
  std::fprintf(out, "dpi %u\n", dpi);
  for (const wchar_t* face : {L"ＭＳ Ｐゴシック", L"MS PGothic"})
    std::fprintf(out, "font %s -> %s\n", utf8(face).c_str(), utf8(resolved_family(face)).c_str());
  if (out != stdout) std::fclose(out);
  return 0;
}
