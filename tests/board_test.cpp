// Painting one cell: exactly its 29 x 29 pixels, never the seams, and only
// the top-left 19 x 19 of the tile.
#include "fixture.h"

#include <algorithm>

namespace {

// Each test starts from a board painted in one colour, RGB(1, 2, 3), that no cell operation uses,
// so every pixel an operation touches, seams included, shows against it.
class BoardTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Repaint();
    }

    // A board of one colour that no cell operation uses.
    void Repaint()
    {
        TCanvas& board = form->Image1.Canvas();
        board.Brush.Color = RGB(1, 2, 3);
        // 360 x 480 is twelve columns and sixteen rows of 30-pixel steps, the whole board.
        board.FillRect(Rect(0, 0, 360, 480));
    }

    // The bounding box of pixels that differ from the untouched board.
    TRect Changed() const
    {
        const TPixels board = BoardImage();
        // The box starts inverted: left and top at the far edge, right and bottom at 0. The first
        // changed pixel therefore sets it. If nothing changed, it stays inverted and can equal no
        // cell's rectangle.
        TRect box{board.Width(), board.Height(), 0, 0};
        for (int y = 0; y < board.Height(); ++y) {
            for (int x = 0; x < board.Width(); ++x) {
                if (board.At(x, y) == PixelOf(RGB(1, 2, 3)))
                    continue;
                // Right and bottom are kept one past the last changed pixel, so the box matches
                // Rect's end-exclusive corners.
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
            }
        }
        return box;
    }
};

} // namespace

TEST_F(BoardTest, EachOperationPaintsExactlyTheCellAndNotItsSeam)
{
    const struct {
        int x, y;
    } cells[] = {{0, 0}, {11, 15}, {6, 14}, {5, 0}, {0, 15}};
    for (const auto& c : cells) {
        for (int op = 0; op < 3; ++op) {
            Repaint();
            if (op == 0)
                form->BlankCell(c.x, c.y);
            else
                form->DrawTile(c.x, c.y, op == 1 ? Ring : LetterF, 3);
            // Cells sit 30 pixels apart and cover 29. Cell (11, 15) is x 330 to 358 and y 450 to
            // 478, which leaves column 359 and row 479 as seam.
            const TRect expected = Rect(30 * c.x, 30 * c.y, 30 * c.x + 29, 30 * c.y + 29);
            EXPECT_EQ(Changed(), expected) << "cell " << c.x << "," << c.y << " operation " << op;
        }
    }
}

TEST_F(BoardTest, CornerCellsCoverTheirTabulatedPixels)
{
    form->BlankCell(0, 0);
    form->BlankCell(11, 15);
    const TPixels board = BoardImage();
    const TPixel back = PixelOf(BackColor);
    EXPECT_EQ(board.At(0, 0), back);
    EXPECT_EQ(board.At(28, 28), back);
    // The pixel one past the cell in each direction is seam and keeps the repainted colour, not
    // BackColor.
    EXPECT_NE(board.At(29, 28), back);
    EXPECT_NE(board.At(28, 29), back);
    EXPECT_EQ(board.At(330, 450), back);
    EXPECT_EQ(board.At(358, 478), back);
    EXPECT_NE(board.At(359, 478), back);
    EXPECT_NE(board.At(358, 479), back);
    // Column 329 is the seam between columns 10 and 11.
    EXPECT_NE(board.At(329, 450), back);
}

TEST_F(BoardTest, TheTilesLastRowAndColumnNeverReachTheBoard)
{
    form->DrawTile(3, 3, LetterR, 2);
    const TPixels before = BoardImage();
    TCanvas& tile = form->ImageR3.Canvas();
    tile.Brush.Color = RGB(255, 255, 0);
    // The tile's last column and last row, index 19, turn yellow. If the board is unchanged after
    // the redraw, only the top-left 19 x 19 was copied.
    tile.FillRect(Rect(19, 0, 20, 20));
    tile.FillRect(Rect(0, 19, 20, 20));
    form->DrawTile(3, 3, LetterR, 2);
    EXPECT_EQ(BoardImage(), before);
}

TEST_F(BoardTest, LettersUseTheImageOfTheirTurnAndRingsAlwaysImageO)
{
    // Rings use ImageO whatever the turn. Letters take the R or F image numbered one more than the
    // turn, so turns 0 to 3 give images 1 to 4.
    EXPECT_EQ(&form->TileImage(Ring, 0), &form->ImageO);
    TImage* const r[] = {&form->ImageR1, &form->ImageR2, &form->ImageR3, &form->ImageR4};
    TImage* const f[] = {&form->ImageF1, &form->ImageF2, &form->ImageF3, &form->ImageF4};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(&form->TileImage(LetterR, t), r[t]);
        EXPECT_EQ(&form->TileImage(LetterF, t), f[t]);
    }
}
