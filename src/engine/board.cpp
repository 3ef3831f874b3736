// The game state and the two ways of painting one cell.
#include "engine/board.h"

#include "ROFOmain.h"
#include "toolkit/runtime.h"

// Indexed column first, [x][y]; an empty cell holds Empty in both grids, while a ring holds kind
// 0.
int CellKind[BoardColumns][BoardRows];
int CellTurn[BoardColumns][BoardRows];
int PieceX;
int PieceY;
int PieceKind;
int PieceBaseTurn;
int PieceDir;
int ClearCount;
int StartClock;
int NowClock;

void EmptyGrids()
{
    for (int x = 0; x < BoardColumns; ++x) {
        for (int y = 0; y < BoardRows; ++y) {
            CellTurn[x][y] = Empty;
            CellKind[x][y] = Empty;
        }
    }
}

bool PieceHasDirection() { return PieceDir >= DirUp && PieceDir <= DirLeft; }

bool PieceHasLetter()
{
    return PieceKind >= LetterR && PieceKind <= LetterF && PieceBaseTurn >= 1 && PieceBaseTurn <= 4
        && PieceHasDirection();
}

TRect CellRect(int x, int y)
{
    // Cell (2, 1) gives (60, 30, 89, 59): 29 pixels each way, with column 89 and row 59 left as
    // the seam before the next cell at 90 and 60.
    return Rect(CellPitch * x, CellPitch * y, CellPitch * x + CellSide, CellPitch * y + CellSide);
}

TPoint PieceLetterCell()
{
    switch (PieceDir) {
    case DirUp: return {PieceX, PieceY - 1};
    case DirRight: return {PieceX + 1, PieceY};
    case DirDown: return {PieceX, PieceY + 1};
    case DirLeft: return {PieceX - 1, PieceY};
    // An out-of-range direction puts the letter on the ring's own cell.
    default: return {PieceX, PieceY};
    }
}

// The seconds are cut to 32 bits for the seed.
void ReseedRandom() { SeedRandom(std::uint32_t(CalendarSeconds())); }

TImage& TForm1::TileImage(int kind, int turn)
{
    static TImage TForm1::* const rTiles[] = {&TForm1::ImageR1, &TForm1::ImageR2, &TForm1::ImageR3, &TForm1::ImageR4};
    static TImage TForm1::* const fTiles[] = {&TForm1::ImageF1, &TForm1::ImageF2, &TForm1::ImageF3, &TForm1::ImageF4};
    // Only the low two bits choose the image: turn 6 gives t = 2, ImageR3 or ImageF3, the tile
    // turned two quarter turns, and turn 4 wraps to image 1.
    const int t = turn & 3;
    if (kind == LetterR)
        return this->*rTiles[t];
    if (kind == LetterF)
        return this->*fTiles[t];
    // A ring and any other kind get the single O tile, which has one image for every turn.
    return ImageO;
}

// The tile's last pixel row and column never reach the board: the top-left
// 19 x 19 is stretched over the 29 x 29 cell.
void TForm1::DrawTile(int x, int y, int kind, int turn)
{
    Image1.Canvas().CopyRect(CellRect(x, y), TileImage(kind, turn).Canvas(), Rect(0, 0, TileSource, TileSource));
}

void TForm1::BlankCell(int x, int y)
{
    TCanvas& board = Image1.Canvas();
    board.Brush.Color = BackColor;
    board.FillRect(CellRect(x, y));
}

void TForm1::PutTile(int x, int y, int kind, int turn)
{
    DrawTile(x, y, kind, turn);
    CellKind[x][y] = kind;
    CellTurn[x][y] = turn;
}

void TForm1::EmptyCell(int x, int y)
{
    BlankCell(x, y);
    CellKind[x][y] = Empty;
    CellTurn[x][y] = Empty;
}
