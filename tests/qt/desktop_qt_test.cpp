// At home on a Japanese desktop: input methods never compose in the game's
// boxes, committed text still reaches the keys, Enter clicks a focused
// button, and the start screen is the same whatever fonts the system has.
#include "fixture.h"

#include "toolkit/qt/testing.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

class DesktopTest : public GameTest {
protected:
    void ShowAndFocus(TControl& control)
    {
        // The window must be active for focus to land there. The assertion stops any test whose
        // input would go elsewhere.
        form->Show();
        QApplication::setActiveWindow(WindowOf(*form));
        control.SetFocus();
        ASSERT_TRUE(control.Focused());
    }
};

} // namespace

TEST_F(DesktopTest, TheBoxesDeclineInputMethodComposition)
{
    for (TEdit* box : {&form->ShoyouE, &form->TimeE, &form->DanE}) {
        // Both the input-method query and the widget attribute must report the input method as
        // disabled, so none composes in the box.
        EXPECT_FALSE(LineEditOf(*box)->inputMethodQuery(Qt::ImEnabled).toBool());
        EXPECT_FALSE(LineEditOf(*box)->testAttribute(Qt::WA_InputMethodEnabled));
    }
}

TEST_F(DesktopTest, TextAnInputMethodCommitsReachesTheKeys)
{
    Start();
    form->ErasePiece();
    SetBoard(Rows({}));
    PlacePiece(5, 8, LetterR, 1, DirUp);
    ShowAndFocus(form->TimeE);
    // A commit with no preedit text, as an input method sends once composing is done. It goes to
    // TimeE, and l must still move the piece from column 5 to 6.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("l"));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    EXPECT_EQ(PieceX, 6);
}

TEST_F(DesktopTest, EnterAndKeypadEnterClickAFocusedButton)
{
    for (const auto modifiers : {Qt::NoModifier, Qt::KeypadModifier}) {
        ShowAndFocus(form->Button1);
        // The rise timer is turned off first, so only a button click that starts a game can turn
        // it back on.
        form->Timer1.SetEnabled(false);
        QKeyEvent enter(QEvent::KeyPress, modifiers == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return,
            modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
        EXPECT_TRUE(form->Timer1.Enabled()) << "a game started";
    }
}

// Run once with the system's fonts (writing the reference), and again under
// font sets without the design's face (comparing with it): see
// tests/qt/CMakeLists.txt.
TEST_F(DesktopTest, TheStartScreenIsTheSameWhateverFontsTheSystemHas)
{
    const TPixels board = BoardImage();
    const TPixel white = PixelOf(clWhite);
    // Tops of the start screen's text lines. Each 16-pixel band is searched for its rightmost
    // white pixel.
    const int tops[] = {90, 150, 175, 220, 265, 290, 315, 340};
    for (int top : tops) {
        int right = 0;
        for (int y = top; y < top + 16; ++y)
            for (int x = 0; x < board.Width(); ++x)
                if (board.At(x, y) == white)
                    right = std::max(right, x);
        // The board is 360 wide, so white at x 356 or beyond means the line ran to the edge.
        EXPECT_LT(right, 356) << "the line at y = " << top << " runs to the board's edge";
    }
    const struct {
        TLabel& label;
        int width;
    } labels[] = {{form->Label1, 280}, {form->Label3, 60}, {form->Label4, 41}, {form->Label5, 78}, {form->Label6, 48},
        {form->Label7, 272}};
    // Allows two pixels of slack over each label's designed width.
    for (const auto& l : labels)
        EXPECT_LE(l.label.Width(), l.width + 2) << l.label.Caption() << " outgrows its box: " << l.label.Width();
    const QFont font = ClientOf(*form)->font();
    const QFontMetrics metrics(font);
    // Each character of the start screen's text must have a glyph in the form's font. The null at
    // the end of the literal is skipped.
    for (char32_t c : U"「目指せ！ＲＯＦＯ！」ゲームの遊び方スタート終了難易度設定クリアー目標値所要時間")
        if (c)
            EXPECT_TRUE(metrics.inFontUcs4(c)) << "no glyph for U+" << std::hex << std::uint32_t(c);

    // Without ROFO_START_SCREEN set, only the checks above run.
    const char* reference = std::getenv("ROFO_START_SCREEN");
    if (!reference)
        return;
    std::vector<char> pixels(reinterpret_cast<const char*>(board.Data()),
        reinterpret_cast<const char*>(board.Data() + board.Width() * board.Height()));
    // With ROFO_START_SCREEN_WRITE also set, the raw pixels become the reference file. Otherwise
    // they are compared with that file byte for byte.
    if (std::getenv("ROFO_START_SCREEN_WRITE")) {
        std::ofstream(reference, std::ios::binary).write(pixels.data(), std::streamsize(pixels.size()));
        return;
    }
    std::ifstream saved(reference, std::ios::binary);
    ASSERT_TRUE(saved) << "no reference board at " << reference;
    // Reads the whole reference file through stream iterators.
    const std::vector<char> expected{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_TRUE(pixels == expected) << "the board differs from the one drawn with the system's fonts ("
                                    << QFontInfo(font).family().toStdString() << ")";
}
