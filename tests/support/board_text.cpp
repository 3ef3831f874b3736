/*
 * Converts between the grid arrays CellKind and CellTurn and the text form of a board, with two
 * characters per cell. Rows builds a padded BoardText, and Text joins its rows. SetBoard loads a
 * BoardText into a form through the form's own EmptyCell and PutTile, so every cell is both
 * recorded and painted. PlacePiece sets the piece globals before calling DrawPiece, which reads
 * them.
 */
#include "board_text.h"

#include <sstream>

// Reads the grids x-major, as CellKind[x][y], but writes row by row. A letter cell prints its kind
// character followed by its turn digit, for example "F2".
std::string BoardToText()
{
    std::ostringstream out;
    for (int y = 0; y < BoardRows; ++y) {
        for (int x = 0; x < BoardColumns; ++x) {
            const int kind = CellKind[x][y];
            if (kind == Empty)
                out << ". ";
            else if (kind == Ring)
                out << "O ";
            else
                out << (kind == LetterR ? 'R' : 'F') << CellTurn[x][y];
        }
        out << '\n';
    }
    return out.str();
}

// Each row starts as BoardColumns copies of fill, and each given text then overwrites it from
// column 0. For example, {3, ". . O "} changes only the first three cells of row 3.
BoardText Rows(std::initializer_list<std::pair<int, std::string>> rows, const std::string& fill)
{
    BoardText board;
    for (auto& row : board)
        for (int x = 0; x < BoardColumns; ++x)
            row += fill;
    for (const auto& [y, text] : rows)
        board[y].replace(0, text.size(), text);
    return board;
}

std::string Text(const BoardText& board)
{
    std::string out;
    for (const auto& row : board)
        out += row + "\n";
    return out;
}

bool SetBoard(TForm1& form, const BoardText& rows)
{
    for (int y = 0; y < BoardRows; ++y) {
        // The length is checked row by row while painting goes on, so when false is returned,
        // earlier rows may already be on the board.
        if (rows[y].size() != 2u * BoardColumns)
            return false;
        for (int x = 0; x < BoardColumns; ++x) {
            const char k = rows[y][2 * x];
            if (k == '.') {
                form.EmptyCell(x, y);
                continue;
            }
            // Any character other than '.', 'O' or 'R' is read as LetterF. A ring's turn is forced
            // to 0, and a letter's turn is its second character minus '0'.
            const int kind = k == 'O' ? Ring : k == 'R' ? LetterR : LetterF;
            form.PutTile(x, y, kind, kind == Ring ? 0 : rows[y][2 * x + 1] - '0');
        }
    }
    return true;
}

void PlacePiece(TForm1& form, int x, int y, int kind, int baseTurn, int dir)
{
    PieceX = x;
    PieceY = y;
    PieceKind = kind;
    PieceBaseTurn = baseTurn;
    PieceDir = dir;
    form.DrawPiece();
}
