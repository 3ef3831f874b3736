// The Qt backend's controls under real key events and its event loop.
#include "fixture.h"

#include "toolkit/qt/testing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Drives the Qt backend's controls with synthetic key events and signals, checking that an edit
// box and its up-down stay in step and that timers still fire after a handler throws. Press sends
// only a key-press to a widget through QApplication::sendEvent.
class QtToolkitTest : public GameTest {};

void Press(QWidget* receiver, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(receiver, &press);
}

} // namespace

TEST_F(QtToolkitTest, ArrowKeysInTheBoxStepItsUpDown)
{
    form->Show();
    QApplication::setActiveWindow(WindowOf(*form));
    form->DanE.SetFocus();
    // Thirty Down presses leave the position pinned at 3, and one Up then gives 4.
    for (int i = 0; i < 30; ++i)
        Press(LineEditOf(form->DanE), Qt::Key_Down);
    EXPECT_EQ(form->DanUD.Position(), 3);
    EXPECT_EQ(form->DanE.Text(), "3");
    Press(LineEditOf(form->DanE), Qt::Key_Up);
    EXPECT_EQ(form->DanUD.Position(), 4);
}

TEST_F(QtToolkitTest, TypingAndLeavingTheBoxKeepThePositionInRange)
{
    QLineEdit* edit = LineEditOf(form->TimeE);
    edit->setText(QStringLiteral("9999"));
    // setText does not emit textEdited, so the test raises the signal itself.
    emit edit->textEdited(edit->text());
    EXPECT_EQ(form->TimeUD.Position(), 500);
    emit edit->editingFinished();
    EXPECT_EQ(form->TimeE.Text(), "500");
}

TEST_F(QtToolkitTest, EventsStillFlowAfterAnErrorInAHandler)
{
    form->Button1.OnClick = [](TObject*) { throw EResNotFound("JPEG7"); };
    form->Button1.Click();
    ASSERT_EQ(errors.size(), 1u);
    bool ticked = false;
    form->Timer2.OnTimer = [&](TObject*) { ticked = true; };
    form->Timer2.SetInterval(1);
    form->Timer2.SetEnabled(true);
    QElapsedTimer waited;
    waited.start();
    // Waits at most two seconds for the 1 ms timer, blocking up to 50 ms per pass.
    while (!ticked && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(ticked);
}
