// The controls a form holds: push buttons, labels, edit boxes, up-downs and
// image controls. Each is one native control of the platform, placed in its
// form's client area; the backend keeps that control behind Impl.
#pragma once

#include "events.h"
#include "graphics.h"
#include "types.h"

#include <memory>
#include <string>

class TForm;

class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    bool Visible() const;
    void SetVisible(bool visible);
    // A font of the control's own; without one it uses its form's.
    void SetFont(const TFont& font);
    bool Focused() const;
    void SetFocus();

    struct Impl;

protected:
    explicit TControl(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    friend struct TBackendAccess;
};

class TButton : public TControl {
public:
    explicit TButton(TForm* owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Clicks the button as a mouse click or the keyboard would.
    void Click();

    TNotifyEvent OnClick;
};

// A label sizes itself to its text and paints an opaque background in its
// form's colour.
class TLabel : public TControl {
public:
    explicit TLabel(TForm* owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetFont(const TFont& font);
};

class TEdit : public TControl {
public:
    explicit TEdit(TForm* owner);
    std::string Text() const;
    void SetText(const std::string& text);
    void SetTabStop(bool tabStop);

    // The player changed the text.
    TNotifyEvent OnChange;
    // Editing ended: the focus left the box, or Enter was pressed in it.
    TNotifyEvent OnExit;
    // A key pressed in the box, before the box acts on it.
    TKeyEvent OnKeyDown;
};

// Two arrows that step a position within Min..Max and show it in the edit
// box they are bound to. Whatever is typed into that box, Position stays in
// range: a number is taken (clamped), anything else leaves Position as it
// was, and the box shows Position again when editing ends. The up and down
// keys in the box step it too.
class TUpDown : public TControl {
public:
    explicit TUpDown(TForm* owner);

    void SetAssociate(TEdit* edit);
    void SetRange(int min, int max);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetPosition(int position);
    void Step(int delta);

private:
    void TakeTypedText();
    void ShowPosition();

    TEdit* associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

// Reads a whole number the way a person types one: surrounding spaces and
// full-width digits or signs are fine; a number beyond the int range
// saturates. Returns false for text that is no number at all.
bool ParseTypedNumber(const std::string& typed, long long& value);

// Shows its picture unscaled from its top-left corner. The picture is a
// retained bitmap: drawing on the canvas repaints only what changed.
class TImage : public TControl {
public:
    explicit TImage(TForm* owner);

    TPicture Picture;
    // The picture's canvas; on an empty picture it first makes a bitmap of
    // the control's current size.
    TCanvas& Canvas();
};
