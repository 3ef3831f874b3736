/*
 * Gives each GameTest a new form, also published through the global Form1. The calendar and tick
 * sources are pointed at the fixture's calendar and ticks fields, so tests set the time, and
 * application exceptions are collected into errors. TearDown undoes this setup. The free helpers
 * render a tile as the board draws it and compare single cells. ExpectBoardShowsGrids uses them to
 * check that every cell's pixels match CellKind and CellTurn, and that the seams between cells
 * stay the background colour.
 */
#include "fixture.h"

#include "toolkit/runtime.h"

#include <sstream>

void GameTest::SetUp()
{
    // The lambdas capture this, so TearDown must clear these sources before the fixture goes away.
    SetCalendarSource([this] { return calendar; });
    SetTickSource([this] { return ticks; });
    Application->OnException = [this](const Exception& e) { errors.push_back(e.Message()); };
    form = std::make_unique<TForm1>(Application);
    Form1 = form.get();
}

void GameTest::TearDown()
{
    // The form is destroyed first, and only then are Form1 and the hooks cleared.
    form.reset();
    Form1 = nullptr;
    Application->OnException = nullptr;
    SetCalendarSource(nullptr);
    SetTickSource(nullptr);
}

void GameTest::Start(std::int64_t second)
{
    calendar = second;
    // Start sets the second the game will read, then calls the click handler directly.
    form->Button1Click(&form->Button1);
}

TPixels RenderedTile(TForm1& form, int kind, int turn)
{
    TBitmap scratch;
    scratch.SetSize(CellSide, CellSide);
    // Scales the TileSource-sized tile image down to one CellSide square, as a board cell shows
    // it.
    scratch.Canvas().CopyRect(Rect(0, 0, CellSide, CellSide), form.TileImage(kind, turn).Canvas(),
        Rect(0, 0, TileSource, TileSource));
    return scratch.Pixels();
}

bool CellEquals(const TPixels& board, int x, int y, const TPixels& expected)
{
    return board.Copy(CellRect(x, y)) == expected;
}

bool CellIsBlank(const TPixels& board, int x, int y)
{
    return CellEquals(board, x, y, TPixels(CellSide, CellSide, PixelOf(BackColor)));
}

void GameTest::ExpectBoardShowsGrids()
{
    const TPixels board = BoardImage();
    for (int x = 0; x < BoardColumns; ++x) {
        for (int y = 0; y < BoardRows; ++y) {
            const int kind = CellKind[x][y];
            if (kind == Empty) {
                // An empty cell must also have its turn reset to Empty.
                EXPECT_EQ(CellTurn[x][y], Empty) << "cell " << x << "," << y;
                EXPECT_TRUE(CellIsBlank(board, x, y)) << "cell " << x << "," << y << " should be blank\n"
                                                      << BoardToText();
            } else {
                EXPECT_TRUE(CellEquals(board, x, y, RenderedTile(*form, kind, CellTurn[x][y])))
                    << "cell " << x << "," << y << " does not show its tile\n"
                    << BoardToText();
            }
        }
    }
    const TPixel back = PixelOf(BackColor);
    // Vertical seams sit at columns CellSide, CellSide+CellPitch and so on, below 360, and are
    // checked down all 480 rows. The next loop checks the horizontal seams across the 360 columns.
    // ASSERT stops the check at the first wrong pixel.
    for (int p = 0; p < 480; ++p) {
        for (int s = CellSide; s < 360; s += CellPitch)
            ASSERT_EQ(board.At(s, p), back) << "seam column " << s << " row " << p;
    }
    for (int p = 0; p < 360; ++p) {
        for (int s = CellSide; s < 480; s += CellPitch)
            ASSERT_EQ(board.At(p, s), back) << "seam row " << s << " column " << p;
    }
}
