// The next piece: settle the board, choose the piece, place it or end the game.
#include "ROFOmain.h"
#include "engine/board.h"
#include "toolkit/runtime.h"

void TForm1::SpawnPiece()
{
    FindWords();
    ReseedRandom();
    PieceKind = PieceKind % 2 + 1;   // R and F pieces alternate
    // Two draws, in this order: the base turn, then the direction.
    PieceBaseTurn = NextRandom() % 4 + 1;
    PieceDir = NextRandom() % 4;
    PieceX = SpawnX;
    PieceY = SpawnY;
    // Only the ring's cell is tested; the letter goes over whatever it finds.
    if (CellKind[SpawnX][SpawnY] != Empty) {
        Timer1.SetEnabled(false);
        Timer2.SetEnabled(false);
        Label1.SetVisible(true);
        return;
    }
    DrawPiece();
}

void TForm1::DrawPiece()
{
    PutTile(PieceX, PieceY, Ring, 0);
    if (!PieceHasLetter())
        return;
    const TPoint letter = PieceLetterCell();
    // The letter turns with the piece.
    PutTile(letter.X, letter.Y, PieceKind, (PieceBaseTurn - 1 + PieceDir) % 4);
}
