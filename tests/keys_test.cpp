// The player's keys: each move or turn happens only into free cells on the
// board; a refused key changes nothing at all, not even the image.
#include "fixture.h"

namespace {

// One key press: the piece's direction and ring cell, the rings set around it, and whether the
// move or turn should happen.
struct KeyCase {
    const char* name;
    char32_t key;
    int dir;
    int x, y;
    std::vector<TPoint> tiles;   // rings placed around the piece
    bool accepted;
};

class KeysTest : public GameTest {
protected:
    void SetUp() override
    {
        // Start and then ErasePiece leave a running game, so the handler's timer check passes,
        // with the spawned piece taken off the board; each case places its own.
        GameTest::SetUp();
        Start();
        form->ErasePiece();
    }

    void Press(char32_t key)
    {
        // The handler takes the character by reference, so a copy lets the test see that it comes
        // back unchanged.
        char32_t k = key;
        form->FormKeyPress(form.get(), k);
        EXPECT_EQ(k, key) << "the character is never changed";
    }

    struct Snapshot {
        TPixels board;
        std::string grids;
        int x, y, kind, base, dir;
        // Defaulted equality compares the image, the grids as text and all five piece values. A
        // refused key must therefore leave each of them as it was.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() { return {BoardImage(), BoardToText(), PieceX, PieceY, PieceKind, PieceBaseTurn, PieceDir}; }

    void Check(const KeyCase& c)
    {
        SCOPED_TRACE(c.name);
        SetBoard(Rows({}));
        // Each ring goes into both the image and the grids, so the final check that the image
        // shows the grids holds before the key as well.
        for (const TPoint& t : c.tiles) {
            form->DrawTile(t.X, t.Y, Ring, 0);
            CellKind[t.X][t.Y] = Ring;
            CellTurn[t.X][t.Y] = 0;
        }
        // The piece is an R with base turn 2, which the letter-turn table below assumes.
        PlacePiece(c.x, c.y, LetterR, 2, c.dir);
        form->Image1.Canvas();   // the image exists before the snapshot
        const Snapshot before = Take();
        Press(c.key);
        if (!c.accepted) {
            EXPECT_TRUE(Take() == before) << "a refused key changed something";
            return;
        }
        const bool turn = c.key == U'k' || c.key == U'K';
        // j moves by -1, l by +1 and k keeps the column. None of them changes the row.
        const int dx = turn ? 0 : (c.key == U'j' || c.key == U'J') ? -1 : 1;
        EXPECT_EQ(PieceX, c.x + dx);
        EXPECT_EQ(PieceY, c.y);
        EXPECT_EQ(PieceDir, turn ? (c.dir + 1) % 4 : c.dir);
        // The piece's base turn is 2: the letter's turn by direction.
        const int letterTurn[4] = {1, 2, 3, 0};
        // DrawPiece gives the letter turn (base - 1 + direction) % 4. With base 2, direction right
        // (1) gives 2 and left (3) gives 0.
        const TPoint letter = PieceLetterCell();
        EXPECT_EQ(CellTurn[letter.X][letter.Y], letterTurn[PieceDir]) << "the letter turns with the piece";
        for (const TPoint& t : c.tiles)
            EXPECT_EQ(CellKind[t.X][t.Y], Ring) << "a tile around the piece was disturbed";
        ExpectBoardShowsGrids();
    }
};

} // namespace

TEST_F(KeysTest, MoveLeft)
{
    // Facing up, the piece covers the ring and the cell above it, so moving left needs both cells
    // at x - 1. Facing down, it needs the ring's row and the row below. Facing right or left, it
    // needs one cell past the leftmost tile. The row-0 and row-1 cases put the top tile on row 0
    // and must still move.
    const KeyCase cases[] = {
        {"up: free", U'j', DirUp, 5, 8, {{4, 9}}, true},
        {"up: column 0", U'j', DirUp, 0, 8, {}, false},
        {"up: beside the ring", U'j', DirUp, 5, 8, {{4, 8}}, false},
        {"up: beside the letter", U'J', DirUp, 5, 8, {{4, 7}}, false},
        {"right: needs only the cell beside the ring", U'j', DirRight, 5, 8, {{4, 7}, {4, 9}}, true},
        {"right: column 0", U'j', DirRight, 0, 8, {}, false},
        {"right: blocked", U'J', DirRight, 5, 8, {{4, 8}}, false},
        {"down: free, a tile above does not matter", U'j', DirDown, 5, 8, {{4, 7}}, true},
        {"down: beside the letter", U'j', DirDown, 5, 8, {{4, 9}}, false},
        {"left: column 1", U'j', DirLeft, 1, 8, {}, false},
        {"left: column 2", U'J', DirLeft, 2, 8, {}, true},
        {"left: blocked", U'j', DirLeft, 5, 8, {{3, 8}}, false},
        {"right: ring on row 0", U'j', DirRight, 5, 0, {}, true},
        {"down: ring on row 0", U'j', DirDown, 5, 0, {}, true},
        {"left: ring on row 0", U'j', DirLeft, 5, 0, {}, true},
        {"up: ring on row 1", U'j', DirUp, 5, 1, {}, true},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST_F(KeysTest, MoveRight)
{
    // Facing right, the letter sits at x + 1, so column 9 is the last from which the piece can
    // move right. Facing up, down or left, it can still move right from column 10.
    const KeyCase cases[] = {
        {"up: free", U'l', DirUp, 5, 8, {{6, 9}}, true},
        {"up: column 11", U'L', DirUp, 11, 8, {}, false},
        {"up: beside the letter", U'l', DirUp, 5, 8, {{6, 7}}, false},
        {"up: beside the ring", U'l', DirUp, 5, 8, {{6, 8}}, false},
        {"right: column 10", U'l', DirRight, 10, 8, {}, false},
        {"right: column 9", U'L', DirRight, 9, 8, {}, true},
        {"right: blocked", U'l', DirRight, 5, 8, {{7, 8}}, false},
        {"down: beside the letter", U'l', DirDown, 5, 8, {{6, 9}}, false},
        {"down: column 11", U'l', DirDown, 11, 8, {}, false},
        {"left: needs only the cell beside the ring", U'l', DirLeft, 5, 8, {{6, 7}, {6, 9}}, true},
        {"left: blocked", U'L', DirLeft, 5, 8, {{6, 8}}, false},
        {"left: column 11", U'l', DirLeft, 11, 8, {}, false},
        {"up: column 10", U'l', DirUp, 10, 8, {}, true},
        {"down: column 10", U'L', DirDown, 10, 8, {}, true},
        {"left: column 10", U'l', DirLeft, 10, 8, {}, true},
        {"right: ring on row 0", U'l', DirRight, 5, 0, {}, true},
        {"down: ring on row 0", U'l', DirDown, 5, 0, {}, true},
        {"up: ring on row 1", U'l', DirUp, 5, 1, {}, true},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST_F(KeysTest, TurnClockwise)
{
    // A turn tests only the cell the letter turns into: right of the ring for up to right, below
    // for right to down, left for down to left, and above for left to up. That last one is refused
    // on row 0.
    const KeyCase cases[] = {
        {"up to right", U'k', DirUp, 5, 8, {}, true},
        {"up to right: column 11", U'k', DirUp, 11, 8, {}, false},
        {"up to right: blocked", U'K', DirUp, 5, 8, {{6, 8}}, false},
        {"right to down", U'k', DirRight, 5, 8, {}, true},
        {"right to down onto row 15", U'K', DirRight, 5, 14, {}, true},
        {"right to down: blocked", U'k', DirRight, 5, 14, {{5, 15}}, false},
        {"down to left: column 0", U'k', DirDown, 0, 8, {}, false},
        {"down to left: blocked", U'k', DirDown, 5, 8, {{4, 8}}, false},
        {"down to left", U'k', DirDown, 5, 8, {}, true},
        {"left to up: row 0", U'k', DirLeft, 5, 0, {}, false},
        {"left to up: blocked", U'k', DirLeft, 5, 8, {{5, 7}}, false},
        {"left to up", U'K', DirLeft, 5, 8, {}, true},
        {"left to up: ring on row 1, letter onto row 0", U'k', DirLeft, 5, 1, {}, true},
        {"right to down: ring on row 0", U'k', DirRight, 5, 0, {}, true},
        {"down to left: ring on row 0", U'k', DirDown, 5, 0, {}, true},
        {"up to right: column 10", U'k', DirUp, 10, 8, {}, true},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST_F(KeysTest, FourTurnsBringThePieceBack)
{
    SetBoard(Rows({}));
    PlacePiece(5, 8, LetterF, 3, DirRight);
    const TPixels before = BoardImage();
    const std::string grids = BoardToText();
    // At (5, 8) on an empty board every one of the four turns is allowed, so the piece ends where
    // it began and the image matches pixel for pixel.
    for (int i = 0; i < 4; ++i)
        Press(U'k');
    EXPECT_EQ(PieceDir, DirRight);
    EXPECT_EQ(BoardToText(), grids);
    EXPECT_EQ(BoardImage(), before);
}

TEST_F(KeysTest, OtherCharactersChangeNothing)
{
    SetBoard(Rows({}));
    PlacePiece(5, 8, LetterF, 3, DirRight);
    const TPixels before = BoardImage();
    // The literal's closing null is skipped by the if. The full-width forms of j, K and l must do
    // nothing too, since only the ASCII letters in either case are matched.
    for (char32_t c : U"aAhHiIzZ 1;.ｊＫｌ")
        if (c)
            Press(c);
    EXPECT_EQ(BoardImage(), before);
    EXPECT_EQ(PieceX, 5);
    EXPECT_EQ(PieceDir, DirRight);
}

TEST_F(KeysTest, KeysOutsideARunningGameChangeNothing)
{
    // Records the image, the grids and the piece's position and direction. It then presses all six
    // keys and expects each of them unchanged.
    const auto expectInert = [this](const char* state) {
        const TPixels board = BoardImage();
        const std::string grids = BoardToText();
        const int x = PieceX, y = PieceY, dir = PieceDir;
        for (char32_t c : U"jJlLkK")
            if (c)
                Press(c);
        EXPECT_EQ(BoardImage(), board) << state;
        EXPECT_EQ(BoardToText(), grids) << state;
        EXPECT_TRUE(PieceX == x && PieceY == y && PieceDir == dir) << state;
    };
    // Before the first game: the piece state names a letter cell off the board.
    TearDown();
    // This builds a fresh fixture without Start. The zeroed state has direction 0, which is up, so
    // the ring sits at (0, 0) and the letter cell would be row -1.
    GameTest::SetUp();
    PieceX = PieceY = PieceKind = PieceBaseTurn = PieceDir = 0;
    expectInert("before the first game");

    // After a game over the ring's cell holds the tile that blocked it.
    Start();
    form->ErasePiece();
    // Row 14 gets an F tile in column 6, the cell SpawnPiece tests for the next ring, so the spawn
    // fails and the game-over label shows.
    SetBoard(Rows({{14, ". . . . . . F1"}}));
    form->SpawnPiece();
    ASSERT_TRUE(form->Label1.Visible());
    expectInert("after a game over");

    // After a win the last piece stays put.
    Start();
    // Target 3 and three counted words give the win, which shows Label2 and stops the timers.
    form->DanUD.SetPosition(3);
    for (int i = 0; i < 3; ++i)
        form->AdvanceProgress();
    ASSERT_TRUE(form->Label2.Visible());
    expectInert("after a win");
}
