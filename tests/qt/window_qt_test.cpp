// The Qt backend: focus, Tab, real key events, scroll bars, fonts and
// closing, as a player meets them through Qt's widgets.
#include "fixture.h"

#include "toolkit/qt/testing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Checks the Qt backend as a player meets it: the client's font family and glyph coverage, Tab
// order, scroll bars when the window is smaller than its controls, key preview of typed
// characters, and quitting. The tests reach the underlying Qt widgets through the testing helpers
// WindowOf, ClientOf, WidgetOf and LineEditOf. They send events straight to widgets with
// QApplication::sendEvent. Tests that depend on focus show and activate the window before setting
// it.
class QtWindowTest : public GameTest {};

} // namespace

// Boxes instead of glyphs would mean no Japanese face was found.
TEST_F(QtWindowTest, FontsResolveToAJapaneseGothicFace)
{
    const std::string family = ResolvedFamily(form->Font());
    EXPECT_TRUE(family.find("Gothic") != std::string::npos || family.find("ゴシック") != std::string::npos
        || family.find("CJK") != std::string::npos)
        << family;
    const QFontMetrics metrics(ClientOf(*form)->font());
    // A range-for over a U"" literal also visits its terminating null, which the if skips.
    for (const char32_t c : U"目指せ遊び方移動回転ＲＯＦＯ")
        if (c)
            EXPECT_TRUE(metrics.inFontUcs4(c)) << std::hex << uint32_t(c);
    EXPECT_EQ(ClientOf(*form)->font().pixelSize(), 12);
}

TEST_F(QtWindowTest, TabMovesBetweenTheTwoButtonsOnly)
{
    form->Show();
    QApplication::setActiveWindow(WindowOf(*form));
    form->Button1.SetFocus();
    ASSERT_TRUE(form->Button1.Focused());
    std::vector<QWidget*> visited;
    // Four Tabs from Button1 must alternate Button2, Button1, Button2, Button1, so no other
    // control takes focus in the cycle.
    for (int i = 0; i < 4; ++i) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited[0], WidgetOf(form->Button2));
    EXPECT_EQ(visited[1], WidgetOf(form->Button1));
    EXPECT_EQ(visited[2], WidgetOf(form->Button2));
    EXPECT_EQ(visited[3], WidgetOf(form->Button1));
}

TEST_F(QtWindowTest, AWindowSmallerThanItsControlsScrolls)
{
    form->Show();
    auto* area = static_cast<QScrollArea*>(WindowOf(*form));
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    area->resize(500, 300);
    // Lets the resize and the scroll area's layout take effect before the bars are checked.
    QApplication::processEvents();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(form->Image1.Left(), 25) << "controls keep their client-area places";
}

// Key preview: the window sees the character first, and the focused box
// still receives it.
TEST_F(QtWindowTest, TypedCharactersReachTheWindowAndStillTheFocusedBox)
{
    Start();
    form->ErasePiece();
    SetBoard(Rows({}));
    PlacePiece(5, 8, LetterR, 1, DirUp);
    form->Show();
    QApplication::setActiveWindow(WindowOf(*form));
    form->DanE.SetFocus();
    ASSERT_TRUE(form->DanE.Focused());
    LineEditOf(form->DanE)->clear();
    for (const char* text : {"l", "x"}) {
        // The l moves the piece from column 5 to 6 through the window's key preview, and both
        // characters still land in the box cleared above.
        QKeyEvent press(QEvent::KeyPress, text[0] == 'l' ? Qt::Key_L : Qt::Key_X, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    EXPECT_EQ(PieceX, 6) << "l moved the piece";
    EXPECT_EQ(form->DanE.Text(), "lx") << "and both characters reached the box";
}

TEST_F(QtWindowTest, QuitClosesTheWindowEvenDuringAGame)
{
    form->Show();
    Start();
    ASSERT_TRUE(WindowOf(*form)->isVisible());
    // Button2 must hide the window even after Start has begun a game.
    form->Button2.Click();
    EXPECT_FALSE(WindowOf(*form)->isVisible());
}
