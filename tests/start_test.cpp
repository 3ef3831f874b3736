// Starting a game from every state, and quitting.
#include "fixture.h"

#include "toolkit/jpeg.h"
#include "toolkit/runtime.h"


#include <set>

namespace {

// Which picture ImageP1 holds: 1..10, or 0 for none of them.
int HiddenPictureNumber(TForm1& form)
{
    // The ten pictures are decoded once into a static. Index 0 stays empty so indexes match the
    // picture numbers.
    static std::vector<TPixels> pictures = [] {
        std::vector<TPixels> decoded(11);
        for (int i = 1; i <= 10; ++i) {
            TJPEGImage picture;
            TResourceStream stream(HInstance, "JPEG" + std::to_string(i), "JPEG");
            picture.LoadFromStream(stream);
            decoded[i] = picture.Pixels();
        }
        return decoded;
    }();
    // Compares ImageP1's canvas pixel for pixel with each picture and returns 0 when none matches.
    for (int i = 1; i <= 10; ++i)
        if (form.ImageP1.Canvas().Pixels() == pictures[i])
            return i;
    return 0;
}

class StartTest : public GameTest {
protected:
    void ExpectFreshGame()
    {
        EXPECT_FALSE(form->Label1.Visible());
        EXPECT_FALSE(form->Label2.Visible());
        EXPECT_TRUE(form->Timer1.Enabled());
        EXPECT_TRUE(form->Timer2.Enabled());
        // The interval is 550 minus the TimeUD position: 500 gives 50 and 50 gives 500, as the
        // first test checks.
        EXPECT_EQ(form->Timer1.Interval(), 550 - form->TimeUD.Position());
        EXPECT_EQ(form->ShoyouE.Text(), "");
        EXPECT_EQ(ClearCount, 0);
        // The start must record the tick source's value at the moment of the click.
        EXPECT_EQ(StartClock, ticks);
        EXPECT_EQ(PieceX, 6);
        EXPECT_EQ(PieceY, 14);
        // The picture area is blank and only the new piece is on the board.
        const TPixels shown = form->Image2.Canvas().Pixels();
        EXPECT_EQ(shown, TPixels(400, 299, PixelOf(BackColor)));
        int tiles = 0;
        for (int x = 0; x < BoardColumns; ++x)
            for (int y = 0; y < BoardRows; ++y)
                tiles += CellKind[x][y] != Empty;
        // Two tiles means the new piece's ring and letter, and nothing left from before.
        EXPECT_EQ(tiles, 2);
        EXPECT_NE(HiddenPictureNumber(*form), 0);
        ExpectBoardShowsGrids();
    }
};

} // namespace

TEST_F(StartTest, AStartFromEveryStateResetsEverything)
{
    // Before the first game.
    ticks = 123;
    Start(50);
    ExpectFreshGame();

    // While running, with tiles and part of the picture uncovered.
    SetBoard(Rows({{0, "R0O F1O O O "}, {1, "O "}}));
    PlacePiece(3, 8, LetterR, 2, DirRight);
    // Uncovering part of the picture and filling the elapsed text makes any missed reset visible.
    form->AdvanceProgress();
    form->ShoyouE.SetText("    0 分 7 秒");
    ticks = 9000;
    Start(51);
    ExpectFreshGame();

    // After a game over.
    form->ErasePiece();
    SetBoard(Rows({{14, ". . . . . . O "}}));
    // A ring on the spawn cell makes this spawn end the game.
    form->SpawnPiece();
    ASSERT_TRUE(form->Label1.Visible());
    Start(52);
    ExpectFreshGame();

    // After a win, at a new speed.
    form->DanUD.SetPosition(3);
    // With DanUD at 3, three advances are needed for the win label to appear.
    for (int i = 0; i < 3; ++i)
        form->AdvanceProgress();
    ASSERT_TRUE(form->Label2.Visible());
    form->TimeUD.SetPosition(500);
    Start(53);
    ExpectFreshGame();
    EXPECT_EQ(form->Timer1.Interval(), 50);
    form->TimeUD.SetPosition(50);
    Start(54);
    EXPECT_EQ(form->Timer1.Interval(), 500);
}

TEST_F(StartTest, RewardIsNeverTheTitleAndEveryRewardCanComeUp)
{
    std::set<int> seen;
    // The search stops early once nine pictures have been seen; since picture 1 is rejected, nine
    // means all of 2 to 10.
    for (std::int64_t second = 0; second < 200 && seen.size() < 9; ++second) {
        Start(second);
        const int number = HiddenPictureNumber(*form);
        ASSERT_GE(number, 2) << "second " << second;
        seen.insert(number);
    }
    EXPECT_EQ(seen.size(), 9u);
}

TEST_F(StartTest, TwoStartsInOneSecondChooseTheSamePictureAndFirstPiece)
{
    // The same second seeds the same draws, so the picture and the first piece repeat.
    Start(777);
    const int picture = HiddenPictureNumber(*form);
    const int kind = PieceKind, base = PieceBaseTurn, dir = PieceDir;
    Start(777);
    EXPECT_EQ(HiddenPictureNumber(*form), picture);
    EXPECT_EQ(PieceKind, kind);
    EXPECT_EQ(PieceBaseTurn, base);
    EXPECT_EQ(PieceDir, dir);
}

TEST_F(StartTest, FirstPieceKindIsTheOtherOfTheDrawnOne)
{
    std::set<int> kinds;
    for (std::int64_t second = 0; second < 30; ++second) {
        Start(second);
        // Replay the draws: the picture, then the kind the spawn flips.
        SeedRandom(std::uint32_t(second));
        NextRandom();
        const int drawn = NextRandom() % 2 + 1;
        EXPECT_EQ(PieceKind, drawn % 2 + 1) << "second " << second;
        kinds.insert(PieceKind);
    }
    EXPECT_EQ(kinds.size(), 2u);
}

TEST_F(StartTest, EveryStartMovesThePointer100PixelsDown)
{
    Mouse.SetCursorPos({200, 300});
    // Skipped where SetCursorPos leaves the pointer where it was.
    if (Mouse.CursorPos() != TPoint{200, 300})
        GTEST_SKIP() << "this platform does not move the pointer";
    Start();
    EXPECT_EQ(Mouse.CursorPos(), (TPoint{200, 400}));
    // The moves add up, so a second start ends 200 pixels below where the pointer began.
    form->Button1.Click();   // as the keyboard or a click would
    EXPECT_EQ(Mouse.CursorPos(), (TPoint{200, 500}));
}
