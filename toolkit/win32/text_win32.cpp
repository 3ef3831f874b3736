// Text encodings, colours, fonts and text drawn into pixels for the Win32
// backend.
#include "backend_win32.h"

#include "toolkit/platform.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

// --- Text encodings ------------------------------------------------------------

std::wstring Widen(const std::string& text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow(const wchar_t* text, int length)
{
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::string Narrow(const std::wstring& text) { return Narrow(text.data(), int(text.size())); }

// --- Scale ---------------------------------------------------------------------------

int Scale(int value, int dpi) { return MulDiv(value, dpi, USER_DEFAULT_SCREEN_DPI); }

int Unscale(int value, int dpi)
{
    // Rounds away from zero, so a window pixel is never lost.
    const long long n = (long long)value * USER_DEFAULT_SCREEN_DPI;
    return int(n >= 0 ? (n + dpi - 1) / dpi : -((-n + dpi - 1) / dpi));
}

// --- Colours -------------------------------------------------------------------------

// A palette colour's low byte is the system colour index: clBtnFace is
// COLOR_BTNFACE, clWindowText COLOR_WINDOWTEXT.
COLORREF ToColorRef(TColor colour)
{
    if (colour & 0x80000000u)
        return GetSysColor(int(colour & 0xff));
    return RGB(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

TPixel ResolveColor(TColor colour)
{
    const COLORREF c = ToColorRef(colour);
    return PixelOf((RGB)(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff)));
}

// --- Fonts ----------------------------------------------------------------------------

namespace {

// Wine (and font substitutes) enumerate a stand-in under the asked-for face
// name; the full name tells the real face from it.
int CALLBACK NoteFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found)
{
    const std::wstring full = reinterpret_cast<const ENUMLOGFONTEXW*>(font)->elfFullName;
    if (full == L"ＭＳ Ｐゴシック" || full == L"MS PGothic") {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
    }
    return 1;
}

bool SystemHasGothic()
{
    bool found = false;
    HDC screen = GetDC(nullptr);
    for (const wchar_t* face : {L"ＭＳ Ｐゴシック", L"MS PGothic"}) {
        LOGFONTW wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
        EnumFontFamiliesExW(screen, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    }
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

std::wstring FaceFor(const std::string& name)
{
    static const std::wstring gothic = L"ＭＳ Ｐゴシック";
    const std::wstring wide = Widen(name);
    if (wide != gothic && wide != L"MS PGothic")
        return wide;
    // Japanese Windows has it; elsewhere the embedded subset of the same
    // kind of face stands in.
    static const bool hasGothic = SystemHasGothic();
    return hasGothic ? wide : std::wstring(EmbeddedFace);
}

HFONT CreateToolkitFont(const TFont& font, int dpi, FontRendering rendering)
{
    const std::wstring face = FaceFor(font.Name);
    // A negative height asks for the em height, without internal leading.
    return CreateFontW(-Scale(font.Height, dpi), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
        SHIFTJIS_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
        rendering == FontRendering::Crisp ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
        face.c_str());
}

HANDLE RegisterEmbeddedFont()
{
    const auto data = FindResourceData("ROFOPGOTHIC", "FONT");
    if (data.empty())
        return nullptr;
    DWORD installed = 0;
    return AddFontMemResourceEx(const_cast<std::uint8_t*>(data.data()), DWORD(data.size()), nullptr, &installed);
}

// --- Text into pixels -----------------------------------------------------------------

namespace {

// Board text is drawn at the layout's scale: the pixels are scaled when shown.
HFONT CrispFont(const TFont& font)
{
    static std::map<std::tuple<std::string, int, bool>, HFONT> fonts;
    const auto key = std::make_tuple(font.Name, font.Height, font.Bold);
    auto it = fonts.find(key);
    if (it == fonts.end())
        it = fonts.emplace(key, CreateToolkitFont(font, USER_DEFAULT_SCREEN_DPI, FontRendering::Crisp)).first;
    return it->second;
}

// A memory device context for measuring and drawing text, kept for the run.
HDC TextDC()
{
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

} // namespace

TRect RenderTextLine(TPixels& target, int x, int y, const std::string& text, const TFont& font, TColor background)
{
    const std::wstring wide = Widen(text);
    HDC dc = TextDC();
    HGDIOBJ oldFont = SelectObject(dc, CrispFont(font));
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const TRect box{x, y, x + extent.cx, y + metrics.tmHeight};
    const TRect shown = Intersect(box, target.Bounds());
    if (shown.IsEmpty()) {
        SelectObject(dc, oldFont);
        return box;
    }

    // The visible part of the line is drawn into a top-down 32-bit DIB
    // section, which has our pixels' layout, then copied over.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = shown.Width();
    info.bmiHeader.biHeight = -shown.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section) {
        SelectObject(dc, oldFont);
        return box;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, section);
    SetTextColor(dc, ToColorRef(font.Color));
    SetBkColor(dc, ToColorRef(background));
    SetBkMode(dc, OPAQUE);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const RECT fill{0, 0, shown.Width(), shown.Height()};
    ExtTextOutW(dc, x - shown.Left, y - shown.Top, ETO_OPAQUE | ETO_CLIPPED, &fill, wide.c_str(), UINT(wide.size()),
        nullptr);
    GdiFlush();

    const auto* source = static_cast<const TPixel*>(bits);
    for (int row = 0; row < shown.Height(); ++row) {
        TPixel* out = target.Row(shown.Top + row) + shown.Left;
        const TPixel* in = source + std::size_t(row) * std::size_t(shown.Width());
        for (int col = 0; col < shown.Width(); ++col)
            out[col] = in[col] | OpaqueBlack;   // GDI leaves the alpha byte 0
    }
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(section);
    return box;
}

int TextLineHeight(const TFont& font)
{
    HDC dc = TextDC();
    HGDIOBJ oldFont = SelectObject(dc, CrispFont(font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, oldFont);
    return metrics.tmHeight;
}
