// The Win32 backend as Windows sees it: resources found through the
// resource API, text drawn by GDI, and the form's windows driven by real
// window messages through the message loop's own steps.
#include "fixture.h"

#include "toolkit/platform.h"
#include "toolkit/win32/testing.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

namespace {

// Reads the named file whole and in binary from the build's resource directory. A file that cannot
// be opened gives an empty vector, so the comparison with a resource that was found fails.
std::vector<std::uint8_t> FileBytes(const std::string& name)
{
    std::ifstream file(std::string(ROFO_RESOURCE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Copies a span into a vector so that EXPECT_EQ can compare its contents with FileBytes, since
// std::span has no operator==.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s) { return {s.begin(), s.end()}; }

// Runs the message loop's steps for a while, or until done() holds.
bool Pump(int milliseconds, const std::function<bool()>& done = {})
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Each round first drains every queued message through ProcessMessage, the loop's own dispatch
    // step, so key preview and error handling act as they do in the real loop. Only then does it
    // check done.
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ProcessMessage(msg);
        if (done && done())
            return true;
        // Sleeps until input arrives or 5 ms pass, so the pump does not spin. The deadline can be
        // overrun by about that much plus the time spent in handlers.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    // At the deadline it returns whether done holds then. Without a done it always returns false,
    // so callers that only want time to pass ignore the result.
    return done && done();
}

// What a window shows on screen, read back from its device context.
TPixels Grab(HWND hwnd, int width, int height)
{
    HDC window = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(window);
    BITMAPINFO info{};
    // The negative height makes a top-down DIB, so row 0 is the window's top row, as in TPixels.
    // At 32 bits with BI_RGB, each pixel is one TPixel-sized word.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, section);
    // Copies what the window's device context shows, its client area, into the section whose bits
    // we can read.
    BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
    // Makes sure the blit has finished before the bits are read.
    GdiFlush();
    TPixels pixels(width, height, 0);
    const auto* in = static_cast<const TPixel*>(bits);
    for (int i = 0; i < width * height; ++i)
        pixels.Data()[i] = in[i] | OpaqueBlack;
    // The section is deselected before it is deleted, because GDI does not delete a bitmap that is
    // still selected into a DC.
    SelectObject(memory, old);
    DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(hwnd, window);
    return pixels;
}

// Adds to the game fixture the two things a real player does: bringing the window to the front and
// pressing keys. Both go through real window messages.
class Win32Test : public GameTest {
protected:
    // The form on screen and in front, as a player finds it.
    void ShowForm()
    {
        form->Show();
        SetForegroundWindow(HandleOf(*form));
        // The foreground switch may be refused or delayed, so this waits up to 300 ms for it. The
        // extra 100 ms then lets the first paints run.
        Pump(300, [&] { return GetForegroundWindow() == HandleOf(*form) && IsWindowVisible(HandleOf(*form)); });
        Pump(100);
    }
    void Key(HWND target, WPARAM key)
    {
        // Posted rather than sent, so the keys go through the message loop's own steps, as typed
        // keys do. An lParam of 1 is a repeat count of one.
        PostMessageW(target, WM_KEYDOWN, key, 1);
        // 0xC0000001 sets the previous-state and transition bits that mark a key being released,
        // with a repeat count of one.
        PostMessageW(target, WM_KEYUP, key, LPARAM(0xC0000001));
        Pump(50);
    }
};

} // namespace

// --- Resources ------------------------------------------------------------------

TEST(Win32Resources, NamesAndTypesAnyCaseFindTheResourceCompilersData)
{
    // Names and types deliberately mix cases; each must still yield exactly the bytes of the file
    // the resource compiler embedded.
    const struct {
        const char* name;
        const char* type;
        const char* file;
    } cases[] = {
        {"BitmapO", "BITMAP", "BITMAPO.dib"},
        {"bitmapf4", "Bitmap", "BITMAPF4.dib"},
        {"Jpeg10", "jpeg", "JPEG10.jpg"},
        {"RofoPGothic", "Font", "RofoPGothic.ttf"},
        {"MainIcon", "icon", "MAINICON.ico"},
    };
    for (const auto& c : cases) {
        // The span is compared by content here, and by address below.
        const auto found = FindResourceData(c.name, c.type);
        EXPECT_EQ(Bytes(found), FileBytes(c.file)) << c.name << " " << c.type;
    }
    // A tile is the plain data of a bitmap resource: 344 bytes, no file header.
    HRSRC tile = FindResourceW(nullptr, L"BITMAPO", RT_BITMAP);
    ASSERT_NE(tile, nullptr);
    // The bitmap resource is stored without a file header, so its size is that of the header-less
    // data.
    EXPECT_EQ(SizeofResource(nullptr, tile), 344u);
    // FindResourceData returns a view of the loaded resource itself, not a copy.
    EXPECT_EQ(FindResourceData("BitmapO", "BITMAP").data(), LockResource(LoadResource(nullptr, tile)));
}

TEST(Win32Resources, MissingNamesAndWrongTypesGiveAnEmptySpan)
{
    // Several names exist under another type, so a lookup must match name and type together.
    const struct {
        const char* name;
        const char* type;
    } cases[] = {{"BitmapX", "BITMAP"}, {"JPEG11", "JPEG"}, {"JPEG1", "BITMAP"}, {"BITMAPO", "JPEG"},
        {"MAINICON", "JPEG"}, {"NOICON", "ICON"}, {"ROFOPGOTHIC", "JPEG"}};
    for (const auto& c : cases) {
        const auto found = FindResourceData(c.name, c.type);
        // Both the null pointer and the empty size are checked, so a caller may test either one.
        EXPECT_EQ(found.data(), nullptr) << c.name << " " << c.type;
        EXPECT_TRUE(found.empty()) << c.name << " " << c.type;
    }
}

TEST(Win32Resources, TheIconIsAnIconGroupWindowsCanLoad)
{
    // The icon is stored as an icon group, the form LoadImageW can pick a size from.
    EXPECT_NE(FindResourceW(nullptr, L"MAINICON", RT_GROUP_ICON), nullptr);
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo creates colour and mask bitmaps that the caller must delete, which happens
    // below.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

TEST(Win32Resources, VersionAndManifestAreEmbedded)
{
    HRSRC version = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_VERSION);
    ASSERT_NE(version, nullptr);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, version)));
    // A version resource is UTF-16, so its byte size is halved to count wide characters. The whole
    // block, binary headers included, is searched for the strings.
    const std::wstring_view block(reinterpret_cast<const wchar_t*>(data), SizeofResource(nullptr, version) / 2);
    EXPECT_NE(block.find(L"ProductName"), std::wstring_view::npos);
    EXPECT_NE(block.find(L"目指せ！ＲＯＦＯ！"), std::wstring_view::npos) << "the product name, in Japanese";

    HRSRC manifest = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifest, nullptr);
    // The manifest is stored as narrow text, so its bytes become the string directly.
    const std::string text(static_cast<const char*>(LockResource(LoadResource(nullptr, manifest))),
        SizeofResource(nullptr, manifest));
    for (const char* setting : {"Microsoft.Windows.Common-Controls", "PerMonitorV2", "<activeCodePage", "UTF-8"})
        EXPECT_NE(text.find(setting), std::string::npos) << setting;
}

// --- Application -------------------------------------------------------------------

TEST(Win32Application, TitleIsTheExecutablesNameByTheTitleRule)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {{"/usr/games/rofo", "rofo"}, {"build/ROFO.exe", "Rofo"}, {"My.Game.bin", "My"},
        {"C:\\Games\\ROFO.EXE", "Rofo"}, {"Z:\\work\\rofo_without_BITMAPO.exe", "rofo_without_bitmapo"}};
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationTitleFor(c.path), c.title) << c.path;
    // Not the "rofo" the test runner gave Initialize: the file this is.
    EXPECT_EQ(Application->Title(), "rofo_win32_tests");
}

// --- Text ----------------------------------------------------------------------------

TEST(Win32Text, BoardTextIsExactlyTwoColoursInTheGothicFace)
{
    TFont font;
    font.Color = clWhite;
    // The board's navy background, which is also the colour RenderTextLine is told to draw on.
    TPixels board(360, 40, PixelOf(RGB(0, 0, 70)));
    const TRect box = RenderTextLine(board, 10, 5, "「目指せ！ＲＯＦＯ！」Ｊ のキー：左へ移動", font, RGB(0, 0, 70));
    EXPECT_EQ(box.Top, 5);
    EXPECT_EQ(box.Height(), TextLineHeight(font));
    EXPECT_GT(box.Width(), 150);
    std::set<TPixel> colours;
    int white = 0;
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            colours.insert(board.At(x, y));
            if (board.At(x, y) == PixelOf(clWhite)) {
                ++white;
                // Each white pixel must lie inside the box that RenderTextLine reported as
                // changed.
                EXPECT_TRUE(x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom) << x << "," << y;
            }
        }
    }
    // Exactly two colours means no smoothing: glyph edges are either text colour or background.
    EXPECT_EQ(colours, (std::set<TPixel>{PixelOf(RGB(0, 0, 70)), PixelOf(clWhite)}));
    EXPECT_GT(white, 300);

    // The font that drew it: the Japanese face the system has, else ours.
    HFONT made = CreateToolkitFont(font, 96, FontRendering::Crisp);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, made);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(made);
    EXPECT_EQ(std::wstring(face), FaceFor(font.Name));
    // Wine has no MS PGothic (a substitute under its name does not count).
    if (std::getenv("WINEPREFIX") || GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        EXPECT_EQ(std::wstring(face), L"Rofo PGothic");
    EXPECT_EQ(metrics.tmCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 12) << "Height is the em height";
}

TEST(Win32Text, PaletteColoursComeFromTheSystem)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // clBtnFace is looked up through GetSysColor each time, so it follows the system's theme.
    EXPECT_EQ(ResolveColor(clBtnFace), PixelOf((RGB)(GetRValue(face), GetGValue(face), GetBValue(face))));
    // The COLORREF RGB(1, 2, 3) is stored as 0x00030201; the pixel holds red high and blue low
    // under an opaque top byte, giving 0xff010203.
    EXPECT_EQ(ResolveColor(RGB(1, 2, 3)), 0xff010203u);
}

// --- The form's windows ---------------------------------------------------------------

TEST_F(Win32Test, TypedCharactersReachTheKeyPreviewAndStillTheFocusedBox)
{
    ShowForm();
    std::u32string seen;
    form->OnKeyPress = [&](TObject*, char32_t& key) { seen += key; };
    form->DanE.SetFocus();
    ASSERT_TRUE(form->DanE.Focused());
    form->DanE.SetText("");
    // The fullwidth letter checks that characters beyond ASCII pass through as one UTF-16 unit
    // each.
    for (wchar_t c : std::wstring(L"jｊ7"))
        PostMessageW(HandleOf(form->DanE), WM_CHAR, c, 1);
    Pump(100);
    EXPECT_EQ(seen, U"jｊ7");
    // Key preview sees each character without consuming it.
    EXPECT_EQ(form->DanE.Text(), "jｊ7") << "the box got the characters too";
    // Characters typed while a button has the focus, or the form itself.
    form->Button1.SetFocus();
    PostMessageW(HandleOf(form->Button1), WM_CHAR, L'k', 1);
    // A character posted straight to the form's own window also reaches the preview.
    PostMessageW(HandleOf(*form), WM_CHAR, L'l', 1);
    Pump(100);
    EXPECT_EQ(seen, U"jｊ7kl");
}

TEST_F(Win32Test, TabMovesBetweenTheTwoButtonsOnly)
{
    ShowForm();
    EXPECT_TRUE(form->Button1.Focused()) << "the first button has the focus when the window opens";
    // Each step posts Tab to the focused button and expects the other one; a third step checks
    // that the cycle wraps back.
    const std::pair<HWND, TControl*> steps[] = {{HandleOf(form->Button1), &form->Button2},
        {HandleOf(form->Button2), &form->Button1}, {HandleOf(form->Button1), &form->Button2}};
    for (const auto& [from, to] : steps) {
        Key(from, VK_TAB);
        EXPECT_TRUE(to->Focused());
    }
    form->TimeE.SetFocus();
    // The edit boxes are outside the Tab cycle, yet Tab pressed in one still moves the focus into
    // it.
    Key(HandleOf(form->TimeE), VK_TAB);
    EXPECT_TRUE(form->Button1.Focused()) << "from a box Tab goes to the first button";
}

TEST_F(Win32Test, EnterAndSpaceOnAFocusedButtonClickIt)
{
    ShowForm();
    int clicks = 0;
    form->Button2.OnClick = [&](TObject*) { ++clicks; };
    form->Button2.SetFocus();
    // Key posts both down and up; a single click proves the pair is not counted twice.
    Key(HandleOf(form->Button2), VK_RETURN);
    EXPECT_EQ(clicks, 1) << "Enter";
    // Bit 24 is the extended-key flag, which marks the keypad's Enter. Only the key-down is
    // posted, so the click must come on key-down.
    PostMessageW(HandleOf(form->Button2), WM_KEYDOWN, VK_RETURN, LPARAM(1 | (1 << 24)));   // keypad Enter
    Pump(50);
    EXPECT_EQ(clicks, 2) << "keypad Enter";
    Key(HandleOf(form->Button2), VK_SPACE);
    EXPECT_EQ(clicks, 3) << "Space";
}

TEST_F(Win32Test, BoxKeysStepTheUpDownAndEnterOrLeavingEndsTheEditing)
{
    ShowForm();
    form->DanE.SetFocus();
    // Starting from 5, thirty presses cannot go below the minimum of 3, and each extra press
    // changes nothing.
    for (int i = 0; i < 30; ++i)
        Key(HandleOf(form->DanE), VK_DOWN);
    EXPECT_EQ(form->DanUD.Position(), 3);
    Key(HandleOf(form->DanE), VK_UP);
    EXPECT_EQ(form->DanUD.Position(), 4);
    EXPECT_EQ(form->DanE.Text(), "4");

    // Typing goes to OnChange, so the position follows the typed number...
    SendMessageW(HandleOf(form->DanE), EM_SETSEL, 0, -1);
    for (wchar_t c : std::wstring(L"99"))
        PostMessageW(HandleOf(form->DanE), WM_CHAR, c, 1);
    Pump(50);
    // 99 is over the maximum, so the position is clamped to 30.
    EXPECT_EQ(form->DanUD.Position(), 30);
    EXPECT_EQ(form->DanE.Text(), "99") << "the box shows what was typed until editing ends";
    // ...and Enter ends the editing: the box shows the position again.
    Key(HandleOf(form->DanE), VK_RETURN);
    EXPECT_EQ(form->DanE.Text(), "30");

    form->TimeE.SetFocus();
    // Sent, not posted, so the text is in place before the focus moves.
    SendMessageW(HandleOf(form->TimeE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abc"));
    form->Button1.SetFocus();
    Pump(50);
    // The box goes back to the up-down's position, still 200 from start-up, instead of keeping
    // unreadable text.
    EXPECT_EQ(form->TimeE.Text(), "200") << "leaving the box ends the editing";
}

TEST_F(Win32Test, UpDownArrowsStepAndTheControlKeepsNoPositionOfItsOwn)
{
    ShowForm();
    HWND arrows = HandleOf(form->TimeUD);
    RECT area{};
    GetClientRect(arrows, &area);
    const struct {
        int y;
        int position;
    } clicks[] = {{area.bottom / 4, 201}, {area.bottom / 4, 202}, {area.bottom * 3 / 4, 201}};
    for (const auto& click : clicks) {
        const LPARAM at = MAKELPARAM(area.right / 2, click.y);
        PostMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(arrows, WM_LBUTTONUP, 0, at);
        Pump(80);
        EXPECT_EQ(form->TimeUD.Position(), click.position);
        EXPECT_EQ(form->TimeE.Text(), std::to_string(click.position));
        // The native control's own position stays the same after every click; the count lives only
        // in TimeUD.
        EXPECT_EQ(SendMessageW(arrows, UDM_GETPOS32, 0, 0), 50) << "the step was vetoed";
    }
}

TEST_F(Win32Test, EditBoxesNeverEngageTheInputMethod)
{
    for (TEdit* box : {&form->ShoyouE, &form->TimeE, &form->DanE}) {
        HIMC context = ImmGetContext(HandleOf(*box));
        EXPECT_EQ(context, nullptr);
        // The context is released only if one was wrongly obtained, to keep the failing case
        // balanced.
        if (context)
            ImmReleaseContext(HandleOf(*box), context);
    }
}

TEST_F(Win32Test, ImagesShowTheirPixelsAndRepaintOnlyWhatChanged)
{
    ShowForm();
    // Lets the instruction screen's paints finish before the screen is read back.
    Pump(200);
    HWND board = HandleOf(form->Image1);
    EXPECT_EQ(Grab(board, 360, 480), BoardImage()) << "the instruction screen as drawn";
    HWND picture = HandleOf(form->Image2);
    EXPECT_EQ(Grab(picture, 400, 299), form->Image2.Canvas().Pixels()) << "the title picture";

    // A tile drawn into one cell repaints that cell and nothing else.
    Pump(100);
    ResetPaintedArea();
    form->DrawTile(3, 5, LetterF, 1);
    // Forces the pending WM_PAINT to run now. The painted area must be one 29 by 29 cell, 841
    // pixels, which shows that only that cell was invalidated.
    UpdateWindow(board);
    EXPECT_EQ(PaintedArea(), 29 * 29);
    EXPECT_EQ(Grab(board, 360, 480), BoardImage());
}

TEST_F(Win32Test, LabelsFitTheirTextAndPaintTheFormsColourBehindIt)
{
    ShowForm();
    form->Label1.SetVisible(true);
    Pump(200);
    // The label's window lies over the board, its text red on the form's colour.
    const TPixels shown = Grab(HandleOf(form->Label1), form->Label1.Width(), form->Label1.Height());
    // Collects every colour the label window shows on screen.
    std::set<TPixel> colours(shown.Data(), shown.Data() + shown.Width() * shown.Height());
    EXPECT_TRUE(colours.count(ResolveColor(clBtnFace))) << "opaque in the form's colour";
    EXPECT_TRUE(colours.count(PixelOf(clRed))) << "red text";
    EXPECT_FALSE(colours.count(PixelOf(RGB(0, 0, 70)))) << "no board shows through";
    EXPECT_GT(form->Label1.Width(), 200);
    EXPECT_GE(form->Label1.Height(), 40);
    const int narrow = form->Label2.Width();
    form->Label2.SetCaption("祝！合格！！");
    // The start caption " 祝！入学！！" has a leading space that the new one lacks. The width follows
    // synchronously on SetCaption.
    EXPECT_LT(form->Label2.Width(), narrow) << "one space fewer, a narrower label";
}

TEST_F(Win32Test, TimersTickThroughTheMessageLoopUntilDisabled)
{
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
    int ticks = 0;
    form->Timer2.OnTimer = [&](TObject*) { ++ticks; };
    const auto enabled = Clock::now();
    form->Timer2.SetInterval(50);
    form->Timer2.SetEnabled(true);
    Pump(1030);
    // A stalled machine may make the timer skip periods, never add any.
    const double elapsed = since(enabled);
    EXPECT_GE(ticks, 5);
    // After about 1030 ms this allows at most 20 ticks. A late timer may miss a period, but must
    // never fire a burst to catch up.
    EXPECT_LE(ticks, int(elapsed / 50)) << "after " << elapsed << " ms";

    // Disabled, nothing comes, not even a tick already waiting in the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    form->Timer2.SetEnabled(false);
    const int stopped = ticks;
    Pump(300);
    EXPECT_EQ(ticks, stopped);

    // Enabling starts a full period: the first tick comes no sooner (a due
    // time left from the old period would bring one within 50 ms).
    double firstTick = 0;
    form->Timer2.SetInterval(200);
    const auto reenabled = Clock::now();
    form->Timer2.OnTimer = [&](TObject*) {
        // Only the first tick after re-enabling records its delay.
        if (ticks++ == stopped)
            firstTick = since(reenabled);
    };
    form->Timer2.SetEnabled(true);
    ASSERT_TRUE(Pump(3000, [&] { return ticks > stopped; }));
    // A tick due from the old 50 ms period would arrive far sooner than 190 ms. The 10 ms margin
    // leaves room for timer granularity.
    EXPECT_GE(firstTick, 190.0);
}

TEST_F(Win32Test, AnErrorBoxDuringAGameLeavesTheTimersRunning)
{
    // A handler's error is shown and the loop carries on: the next tick comes.
    form->Button1.OnClick = [](TObject*) { throw EResNotFound("JPEG7"); };
    // This is how Windows tells a parent that its button was clicked: WM_COMMAND with BN_CLICKED
    // and the button's handle. The click therefore takes the real dispatch path, and the throw is
    // caught there.
    PostMessageW(HandleOf(*form), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(HandleOf(form->Button1)));
    Pump(50);
    // The fixture records the shown error instead of opening a box that would block the test.
    ASSERT_EQ(errors, std::vector<std::string>{"JPEG7 リソースが見つかりません"});
    bool ticked = false;
    form->Timer1.OnTimer = [&](TObject*) { ticked = true; };
    form->Timer1.SetInterval(20);
    form->Timer1.SetEnabled(true);
    // A timer enabled after the error still ticks, so the loop survived the exception.
    EXPECT_TRUE(Pump(1000, [&] { return ticked; }));
}

TEST_F(Win32Test, ASmallerWindowScrollsItsControls)
{
    ShowForm();
    HWND window = HandleOf(*form);
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) << "the whole layout fits at first";
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, form->ClientWidth());
    EXPECT_EQ(client.bottom, form->ClientHeight());

    // An outer size of 500 by 400 is smaller than the layout, so both scroll bars must appear.
    SetWindowPos(window, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    Pump(50);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_HSCROLL);
    SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
    // For a horizontal bar SB_BOTTOM has the value of SB_RIGHT, so this scrolls fully right.
    SendMessageW(window, WM_HSCROLL, SB_BOTTOM, 0);
    Pump(50);
    GetClientRect(window, &client);
    RECT button{};
    GetWindowRect(HandleOf(form->Button2), &button);
    // Converts the button's screen rectangle into the form's client coordinates to compare with
    // the client area.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&button), 2);
    EXPECT_LE(button.right, client.right) << "the quit button scrolled into view";
    EXPECT_LE(button.bottom, client.bottom);
    // Scrolling moves the windows on screen but leaves each control's layout position unchanged.
    EXPECT_EQ(form->Button2.Left(), 720) << "the layout itself stays";
}
