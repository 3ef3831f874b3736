// The window as built at start-up: every control where the layout puts it,
// with its text, and the instruction screen and title picture drawn.
#include "fixture.h"

#include "toolkit/jpeg.h"

namespace {

// Needs nothing beyond the game fixture: each test reads the window that SetUp built.
class WindowTest : public GameTest {};

} // namespace

TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThem)
{
    const struct {
        const char* name;
        // References into the form built by SetUp, valid for the whole test.
        TControl& control;
        int left, top, width, height;
        bool visible;
    } expected[] = {
        {"Image1", form->Image1, 25, 24, 360, 480, true},
        {"ImageO", form->ImageO, 456, 296, 20, 20, false},
        {"ImageR1", form->ImageR1, 456, 328, 20, 20, false},
        {"ImageR4", form->ImageR4, 552, 328, 20, 20, false},
        {"ImageF4", form->ImageF4, 552, 368, 20, 20, false},
        {"ImageF1", form->ImageF1, 456, 368, 20, 20, false},
        {"Image2", form->Image2, 408, 125, 400, 299, true},
        {"ImageP1", form->ImageP1, 416, 133, 400, 299, false},
        {"Button1", form->Button1, 408, 72, 113, 33, true},
        {"ShoyouE", form->ShoyouE, 616, 72, 193, 35, true},
        {"Button2", form->Button2, 720, 472, 89, 33, true},
        {"TimeE", form->TimeE, 624, 472, 40, 24, true},
        {"DanE", form->DanE, 496, 472, 40, 24, true},
        {"TimeUD", form->TimeUD, 664, 472, 24, 24, true},
        {"DanUD", form->DanUD, 536, 472, 24, 24, true},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.control.Left(), e.left) << e.name;
        EXPECT_EQ(e.control.Top(), e.top) << e.name;
        EXPECT_EQ(e.control.Width(), e.width) << e.name;
        EXPECT_EQ(e.control.Height(), e.height) << e.name;
        EXPECT_EQ(e.control.Visible(), e.visible) << e.name;
    }
    // Labels size themselves to their text; only their corner is fixed.
    const struct {
        TLabel& label;
        int left, top;
        const char* caption;
        bool visible;
    } labels[] = {
        {form->Label1, 64, 152, "ＧＡＭＥ　ＯＶＥＲ", false},
        {form->Label2, 40, 152, " 祝！入学！！", false},
        {form->Label3, 408, 448, "難易度設定", true},
        {form->Label4, 576, 472, "スピード", true},
        {form->Label5, 412, 472, "クリアー目標値", true},
        {form->Label6, 560, 72, "所要時間", true},
        {form->Label7, 472, 16, "目指せ！　ＲＯＦＯ！", true},
    };
    for (const auto& l : labels) {
        EXPECT_EQ(l.label.Left(), l.left) << l.caption;
        EXPECT_EQ(l.label.Top(), l.top) << l.caption;
        EXPECT_EQ(l.label.Caption(), l.caption);
        EXPECT_EQ(l.label.Visible(), l.visible) << l.caption;
        EXPECT_GT(l.label.Width(), 0) << l.caption;
    }
}

TEST_F(WindowTest, TextsSettingsAndTimersAtStart)
{
    EXPECT_EQ(form->Caption(), "　目指せ！ＲＯＦＯ！  ( ver.1.1    '06.9.29   作：ＲＯＦＯ制作チーム )");
    EXPECT_EQ(form->Button1.Caption(), "スタート");
    EXPECT_EQ(form->Button2.Caption(), "終了");
    EXPECT_EQ(form->ShoyouE.Text(), "");
    EXPECT_EQ(form->TimeE.Text(), "200");
    EXPECT_EQ(form->DanE.Text(), "5");
    EXPECT_EQ(form->TimeUD.Position(), 200);
    // The limits bound what TimeE and DanE can set: 50 to 500 for speed and 3 to 30 for the
    // target.
    EXPECT_EQ(form->TimeUD.Min(), 50);
    EXPECT_EQ(form->TimeUD.Max(), 500);
    EXPECT_EQ(form->DanUD.Position(), 5);
    EXPECT_EQ(form->DanUD.Min(), 3);
    EXPECT_EQ(form->DanUD.Max(), 30);
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_FALSE(form->Timer2.Enabled());
    EXPECT_EQ(form->Timer1.Interval(), 350);
    EXPECT_EQ(form->Timer2.Interval(), 1000);
    EXPECT_TRUE(form->KeyPreview);
    for (int x = 0; x < BoardColumns; ++x)
        for (int y = 0; y < BoardRows; ++y)
            ASSERT_TRUE(CellKind[x][y] == Empty && CellTurn[x][y] == Empty) << x << "," << y;
}

TEST_F(WindowTest, ImagesHoldTheirTilesTheTitleAndA360By480Board)
{
    EXPECT_EQ(form->Image1.Picture.Bitmap().Width(), 360);
    EXPECT_EQ(form->Image1.Picture.Bitmap().Height(), 480);
    // The reward picture stays empty until the first game loads it.
    EXPECT_TRUE(form->ImageP1.Picture.Empty()) << "the reward picture comes with the first game";
    // Image n of each letter holds the tile turned n - 1 times, ImageF4 too.
    const struct {
        TImage& image;
        const char* resource;
    } tiles[] = {{form->ImageO, "BitmapO"}, {form->ImageR1, "BitmapR1"}, {form->ImageR2, "BitmapR2"},
        {form->ImageR3, "BitmapR3"}, {form->ImageR4, "BitmapR4"}, {form->ImageF1, "BitmapF1"},
        {form->ImageF2, "BitmapF2"}, {form->ImageF3, "BitmapF3"}, {form->ImageF4, "BitmapF4"}};
    for (const auto& t : tiles) {
        TBitmap expected;
        // The expected tile is decoded from the same resource by a fresh bitmap, so any difference
        // comes from how the image was filled.
        expected.LoadFromResourceName(HInstance, t.resource);
        EXPECT_EQ(t.image.Picture.Bitmap().Pixels(), expected.Pixels()) << t.resource;
    }
    TJPEGImage title;
    // The title picture is decoded the same way and compared pixel for pixel with what Image2
    // holds.
    TResourceStream stream(HInstance, "JPEG1", "JPEG");
    title.LoadFromStream(stream);
    EXPECT_EQ(form->Image2.Canvas().Pixels(), title.Pixels());
}

TEST_F(WindowTest, BoardIsNavyWithWhiteTextOnlyOnTheInstructionLines)
{
    const TPixels board = BoardImage();
    const TPixel back = PixelOf(BackColor);
    const TPixel white = PixelOf(RGB(255, 255, 255));
    const int lineTops[] = {90, 150, 175, 220, 265, 290, 315, 340};
    // A line's height is taken from the canvas's own text height, so the check follows the font
    // actually used.
    const int lineHeight = form->Image1.Canvas().TextHeight("Ｊ");
    int whiteOnLine[8] = {};
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            const TPixel p = board.At(x, y);
            // Any colour other than the two fails at once, which catches smoothed glyph edges.
            ASSERT_TRUE(p == back || p == white) << "pixel " << x << "," << y << " is neither navy nor white";
            if (p != white)
                continue;
            bool onLine = false;
            for (int i = 0; i < 8; ++i) {
                if (y >= lineTops[i] && y < lineTops[i] + lineHeight) {
                    onLine = true;
                    ++whiteOnLine[i];
                }
            }
            // A white pixel outside every line's band means text was drawn somewhere it should not
            // be.
            ASSERT_TRUE(onLine) << "white pixel off the lines at " << x << "," << y;
        }
    }
    // More than 100 white pixels shows that each instruction line actually drew its text.
    for (int i = 0; i < 8; ++i)
        EXPECT_GT(whiteOnLine[i], 100) << "line " << i + 1 << " shows no text";
    // The first line starts right of x = 75, the others right of x = 10.
    for (int y = 90; y < 90 + lineHeight; ++y)
        for (int x = 0; x < 75; ++x)
            ASSERT_EQ(board.At(x, y), back);
}
