// The start button begins a new game from any state; the quit button ends
// the program.
#include "ROFOmain.h"
#include "engine/board.h"
#include "toolkit/runtime.h"

#include <string>

// One of the nine reward pictures, never the title picture.
void TForm1::LoadRewardPicture(TJPEGImage& picture)
{
    ReseedRandom();
    const std::string name = "JPEG" + std::to_string(NextRandom() % 9 + 2);
    TResourceStream stream(HInstance, name, "JPEG");
    picture.LoadFromStream(stream);
}

void TForm1::Button1Click(TObject*)
{
    // The picture is loaded before anything else is touched, so a start that
    // cannot load it leaves the game as it was, consistent and untouched.
    TJPEGImage picture;
    LoadRewardPicture(picture);

    Label1.SetVisible(false);
    Label2.SetVisible(false);
    PaintBackColor(Image1);
    PaintBackColor(Image2);
    ImageP1.Canvas().Draw(0, 0, picture);
    EmptyGrids();
    ShoyouE.SetText("");
    Timer1.SetInterval(550 - TimeUD.Position());
    Timer1.SetEnabled(true);
    Timer2.SetEnabled(true);
    StartClock = TickCount();
    PieceKind = NextRandom() % 2 + 1;   // the first piece is the other kind
    ClearCount = 0;
    SpawnPiece();

    const TPoint pointer = Mouse.CursorPos();
    Mouse.SetCursorPos({pointer.X, pointer.Y + 100});
}

void TForm1::Button2Click(TObject*)
{
    Close();
}
