// A top-level window. Its controls live in a client area of fixed layout;
// when the window is made smaller than its controls, scroll bars appear.
#pragma once

#include "events.h"
#include "graphics.h"
#include "types.h"

#include <initializer_list>
#include <memory>
#include <string>

class TApplication;
class TControl;

class TForm : public TObject {
public:
    explicit TForm(TApplication* owner);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Outer position and size of the window, frame included.
    void SetBounds(int left, int top, int outerWidth, int outerHeight);
    int ClientWidth() const;
    int ClientHeight() const;
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetColor(TColor colour);
    void SetFont(const TFont& font);
    const TFont& Font() const { return font_; }
    // Tab and Shift+Tab move the focus through these controls in this order.
    void SetTabOrder(std::initializer_list<TControl*> controls);

    // With key preview on, the form sees every typed character before the
    // control that has the focus, which still receives it.
    bool KeyPreview = false;
    TKeyPressEvent OnKeyPress;

    void Show();
    void Close();
    // Hands a typed character to the key preview, as typing it would.
    // Control characters are not typed characters and are passed over.
    void PreviewCharacter(char32_t key);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    TFont font_;
    friend struct TBackendAccess;
};
