// Toolkit behaviour the game leans on, on any backend: the up-down's
// position under any typing, errors raised by handlers, the application
// title and the shared pixel work.
#include "fixture.h"

#include "toolkit/pixels.h"
#include "toolkit/tick_grid.h"

#include <algorithm>

namespace {

class ToolkitTest : public GameTest {
protected:
    // Text as the player would leave it in the box: typed, then done.
    void Type(TEdit& box, const std::string& text)
    {
        box.SetText(text);
        if (box.OnChange)
            box.OnChange(&box);
    }
    void FinishEditing(TEdit& box)
    {
        if (box.OnExit)
            box.OnExit(&box);
    }
};

} // namespace

TEST_F(ToolkitTest, UpDownPositionStaysInRangeWhateverIsTyped)
{
    const struct {
        std::string typed;
        int position;
    } cases[] = {
        {"", 200}, {"abc", 200}, {"-", 200}, {"+", 200}, {"  ", 200}, {"12a", 200}, {"0", 50}, {"49", 50},
        {"501", 500}, {"-7", 50}, {"99999999999", 500}, {std::string(100000, '9'), 500}, {"３００", 300},
        {" 250 ", 250}, {"4\n5", 200}, {"+120", 120}, {"　１２０　", 120}, {"－５", 50}, {"\xff\xfe", 200},
    };
    for (const auto& c : cases) {
        form->TimeUD.SetPosition(200);
        Type(form->TimeE, c.typed);
        EXPECT_EQ(form->TimeUD.Position(), c.position) << "typed '" << c.typed.substr(0, 20) << "'";
        FinishEditing(form->TimeE);
        EXPECT_EQ(form->TimeE.Text(), std::to_string(c.position)) << "the box shows the position again";
    }
}

TEST_F(ToolkitTest, UpDownStepsAndKeysStopAtTheEndsWithoutWrapping)
{
    form->DanUD.SetPosition(29);
    form->DanUD.Step(1);
    form->DanUD.Step(1);
    EXPECT_EQ(form->DanUD.Position(), 30);
    EXPECT_EQ(form->DanE.Text(), "30");
    for (int i = 0; i < 30; ++i) {
        int key = vkDown;
        form->DanE.OnKeyDown(&form->DanE, key);
        EXPECT_EQ(key, 0) << "the box does not act on the arrow itself";
    }
    EXPECT_EQ(form->DanUD.Position(), 3);
    EXPECT_EQ(form->DanE.Text(), "3");
    // A number typed but not yet confirmed is where a step starts from.
    Type(form->DanE, "10");
    int up = vkUp;
    form->DanE.OnKeyDown(&form->DanE, up);
    EXPECT_EQ(form->DanUD.Position(), 11);
}

TEST_F(ToolkitTest, AnErrorInAHandlerIsShownAndTheFormGoesOn)
{
    form->Button1.OnClick = [](TObject*) { throw EResNotFound("JPEG7"); };
    form->Button1.Click();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "JPEG7 リソースが見つかりません");
    form->OnKeyPress = [](TObject*, char32_t&) { throw std::runtime_error("boom"); };
    form->PreviewCharacter(U'j');
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "boom");
}

TEST_F(ToolkitTest, KeyPreviewPassesOverControlCharacters)
{
    std::u32string seen;
    form->OnKeyPress = [&](TObject*, char32_t& key) { seen += key; };
    for (char32_t c : {U'j', U'\r', U'\x01', U'\x7f', U'\t', U'ｊ', U' '})
        form->PreviewCharacter(c);
    EXPECT_EQ(seen, U"jｊ ");
    form->KeyPreview = false;
    form->PreviewCharacter(U'k');
    EXPECT_EQ(seen, U"jｊ ") << "without key preview the form sees nothing";
}

TEST(ApplicationTitle, FileNameUpToTheFirstDotRestLowerCase)
{
    EXPECT_EQ(ApplicationTitleFor("/usr/games/rofo"), "rofo");
    EXPECT_EQ(ApplicationTitleFor("build/ROFO.exe"), "Rofo");
    EXPECT_EQ(ApplicationTitleFor("My.Game.bin"), "My");
    EXPECT_EQ(ApplicationTitleFor("C:\\Games\\ROFO.EXE"), "Rofo");
    EXPECT_EQ(Application->Title(), "rofo");
}

TEST(TickGrid, LateTicksAreMadeUpOnceAndWholeMissedPeriodsDropped)
{
    // The deadline just reached is 100, the period 50: where the next one lies
    // for a wake-up at `now`.
    const struct {
        double now, next;
    } cases[] = {
        {100, 150},     // on time
        {149.9, 150},   // late, the next still ahead
        {170, 150},     // the next is behind by less than a period: at once
        {199.9, 150},
        {200, 250},     // a whole period missed: dropped, never a burst
        {361, 400},     // four missed; 400 is the first deadline ahead
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextDeadline(100.0, c.now, 50.0), c.next) << "woken at " << c.now;
    // Performance-counter ticks: large integers stay exact.
    const long long start = 9'000'000'000'000'000LL, period = 500'000;
    EXPECT_EQ(NextDeadline(start, start + 3 * period + 7, period), start + 4 * period);
}

TEST(TickGrid, LateWakeUpsNeverShiftTheTicksAfterThem)
{
    // 200 ticks, each woken up to 45 ms late: the 200th deadline is still
    // exactly 200 periods after the start, none dropped.
    double deadline = 1000, now = 0;
    for (int tick = 1; tick <= 200; ++tick) {
        now = std::max(now, deadline) + (tick * 37 % 46);
        deadline = NextDeadline(deadline, now, 50.0);
    }
    EXPECT_EQ(deadline, 1000 + 200 * 50.0);
}

// A source whose every pixel differs: row * 256 + column, to see which one lands where.
TPixels Numbered(int width, int height)
{
    TPixels p(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.Row(y)[x] = OpaqueBlack | TPixel(y * 256 + x);
    return p;
}

TEST(Pixels, StretchPicksTheSourcePixelUnderEachCentre)
{
    const TPixels source = Numbered(4, 3);
    TPixels dest(6, 3, 0);
    StretchPixels(dest, Rect(0, 0, 6, 3), source, Rect(0, 0, 4, 3));
    // Six columns over four: centres 0.5..5.5 fall on 0, 1, 1, 2, 3, 3 (scaled by 4/6).
    const int expected[] = {0, 1, 1, 2, 3, 3};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(dest.At(x, 1), OpaqueBlack | TPixel(256 + expected[x])) << x;
}

TEST(Pixels, NineteenSourcePixelsOverTwentyNine)
{
    const TPixels source = Numbered(20, 20);
    TPixels dest(29, 29, 0);
    StretchPixels(dest, Rect(0, 0, 29, 29), source, Rect(0, 0, 19, 19));
    std::vector<int> used;
    for (int x = 0; x < 29; ++x) {
        const int sx = int(dest.At(x, 0) & 0xff);
        if (used.empty() || used.back() != sx)
            used.push_back(sx);
    }
    EXPECT_EQ(used.size(), 19u) << "every source column shows, and never the 20th";
    EXPECT_EQ(dest.At(28, 28), OpaqueBlack | TPixel(18 * 256 + 18));
}

TEST(Pixels, OperationsClipToTheBufferAndSayWhatChanged)
{
    TPixels dest(10, 10, 0);
    EXPECT_EQ(FillPixels(dest, Rect(-5, 8, 3, 20), 7u), Rect(0, 8, 3, 10));
    EXPECT_EQ(dest.At(2, 9), 7u);
    EXPECT_EQ(dest.At(3, 9), 0u);
    EXPECT_EQ(CopyPixels(dest, 8, -1, Numbered(4, 3)), Rect(8, 0, 10, 2));
    EXPECT_EQ(dest.At(8, 0), OpaqueBlack | 256u) << "the source's second row lands on the first";
    EXPECT_EQ(StretchPixels(dest, Rect(20, 20, 30, 30), Numbered(2, 2), Rect(0, 0, 2, 2)), TRect{});
    // A source rectangle partly outside its buffer writes only what exists.
    TPixels small(4, 4, 0);
    StretchPixels(small, Rect(0, 0, 4, 4), Numbered(2, 2), Rect(0, 0, 4, 4));
    EXPECT_EQ(small.At(0, 0), OpaqueBlack);
    EXPECT_EQ(small.At(3, 3), 0u) << "nothing came from outside the source";
}
