// Shared test fixtures: a freshly built window, boards written as text, and
// the check that the board image shows exactly what the grids hold.
#pragma once

#include "board_text.h"

#include "ROFOmain.h"
#include "engine/board.h"
#include "toolkit/pixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a game with the calendar frozen at `second`.
    void Start(std::int64_t second = 1000);
    // Replaces the board with the given one, painting every cell, and puts
    // the moving piece nowhere (a board with no piece on it).
    void SetBoard(const BoardText& rows) { ASSERT_TRUE(::SetBoard(*form, rows)); }
    // Places the moving piece and draws it, as the game would.
    void PlacePiece(int x, int y, int kind, int baseTurn, int dir) { ::PlacePiece(*form, x, y, kind, baseTurn, dir); }
    // Fails the test where the board image and the grids disagree.
    void ExpectBoardShowsGrids();
    TPixels BoardImage() const { return form->Image1.Canvas().Pixels(); }

    std::unique_ptr<TForm1> form;
    std::int64_t calendar = 1000;
    std::int32_t ticks = 0;
    std::vector<std::string> errors;
};

// A reference rendering of one tile in a 29 x 29 cell.
TPixels RenderedTile(TForm1& form, int kind, int turn);
// Whether the cell's 29 x 29 pixels on `board` equal `expected`.
bool CellEquals(const TPixels& board, int x, int y, const TPixels& expected);
bool CellIsBlank(const TPixels& board, int x, int y);
