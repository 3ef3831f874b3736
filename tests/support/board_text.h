// Boards written as text, for tests and benchmarks: 16 rows of 12 cells, two
// characters a cell: ". " empty, "O " ring, "R0".."R3" and "F0".."F3"
// letters with their turn.
#pragma once

#include "ROFOmain.h"
#include "engine/board.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

using BoardText = std::array<std::string, BoardRows>;

// The grids as text.
std::string BoardToText();
// A board from the rows given; the other cells hold `fill` (empty unless
// told otherwise).
BoardText Rows(std::initializer_list<std::pair<int, std::string>> rows, const std::string& fill = ". ");
std::string Text(const BoardText& board);

// Replaces the board with the given one, painting and recording every cell
// as the game does; the moving piece is nowhere on it. False when a row is
// not 24 characters long.
bool SetBoard(TForm1& form, const BoardText& rows);
// Places the moving piece and draws it, as the game would.
void PlacePiece(TForm1& form, int x, int y, int kind, int baseTurn, int dir);
