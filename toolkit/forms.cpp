/*
 * Passes printable typed characters to the form's OnKeyPress preview, inside the handler guard.
 */
#include "forms.h"

void TForm::PreviewCharacter(char32_t key)
{
    if (!KeyPreview || !OnKeyPress || key < 0x20 || key == 0x7f)
        return;
    InvokeHandler([this, key] {
        char32_t typed = key;
        OnKeyPress(this, typed);
    });
}
