/*
 * Ties an up-down to an edit box. Typed text is read leniently (full-width digits and signs,
 * padding spaces) and clamped into the range. The arrow keys and Step move the position, and
 * ShowPosition writes the plain number back. TakeTypedText changes only position_, so the box
 * keeps what the player typed until a step, a range change or leaving the box rewrites it.
 */
#include "controls.h"

#include <algorithm>
#include <climits>

namespace {

// The next code point of UTF-8 text, or 0xFFFD for a broken sequence.
char32_t NextCodePoint(const std::string& text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80)
        return lead;
    // Bytes 0x80 to 0xBF cannot lead a sequence and give -1. A sequence cut off by the end of the
    // text gives 0xFFFD, and its remaining bytes are then read one at a time.
    const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (extra < 0 || at + extra > text.size())
        return 0xFFFD;
    // 0x3f >> extra keeps the lead's payload bits: 5, 4 or 3 of them. For example, 0xE3 & 0x0f
    // gives 3.
    char32_t c = lead & (0x3f >> extra);
    for (int i = 0; i < extra; ++i)
        c = (c << 6) | (byte(at++) & 0x3f);
    return c;
}

// Full-width digits and signs read as their ASCII forms; the ideographic
// space as a space.
char32_t Narrow(char32_t c)
{
    if (c >= U'０' && c <= U'９')
        return c - U'０' + U'0';
    if (c == U'＋')
        return U'+';
    if (c == U'－' || c == U'−')
        return U'-';
    if (c == U'　' || c == U'\t' || c == U'\n' || c == U'\r')
        return U' ';
    return c;
}

} // namespace

bool ParseTypedNumber(const std::string& typed, long long& value)
{
    std::u32string text;
    for (std::size_t at = 0; at < typed.size();)
        text += Narrow(NextCodePoint(typed, at));
    const auto first = text.find_first_not_of(U' ');
    if (first == std::u32string::npos)
        return false;
    // Trims the spaces at both ends, so " １２ " reads as 12.
    text = text.substr(first, text.find_last_not_of(U' ') - first + 1);

    std::size_t at = 0;
    bool negative = false;
    if (text[at] == U'+' || text[at] == U'-') {
        negative = text[at] == U'-';
        ++at;
    }
    if (at == text.size())
        return false;
    long long magnitude = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < U'0' || text[at] > U'9')
            return false;
        // Clamping at INT_MAX after each digit keeps long digit strings from overflowing; the
        // caller then clamps to the range.
        magnitude = std::min<long long>(magnitude * 10 + (text[at] - U'0'), INT_MAX);
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

void TUpDown::SetAssociate(TEdit* edit)
{
    associate_ = edit;
    // These assignments replace any handlers the edit box already had.
    edit->OnChange = [this](TObject*) { TakeTypedText(); };
    edit->OnExit = [this](TObject*) { ShowPosition(); };
    edit->OnKeyDown = [this](TObject*, int& key) {
        if (key == vkUp || key == vkDown) {
            Step(key == vkUp ? 1 : -1);
            // A zeroed key tells the edit box that the key was used up.
            key = 0;
        }
    };
    // The arrows sit against the right edge of the box.
    SetBounds(edit->Left() + edit->Width(), edit->Top(), Width(), edit->Height());
    ShowPosition();
}

void TUpDown::SetRange(int min, int max)
{
    min_ = min;
    max_ = max;
    // Re-clamps the current position into the new range. For example, 50 with a range of 0..10
    // becomes 10.
    SetPosition(position_);
}

void TUpDown::SetPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    ShowPosition();
}

void TUpDown::Step(int delta)
{
    // Reads the box first, so a step starts from what was typed: typing 7 and pressing up gives 8.
    TakeTypedText();
    SetPosition(position_ + delta);
}

void TUpDown::TakeTypedText()
{
    long long typed = 0;
    // Text that does not parse leaves position_ unchanged.
    if (associate_ && ParseTypedNumber(associate_->Text(), typed))
        position_ = int(std::clamp<long long>(typed, min_, max_));
}

void TUpDown::ShowPosition()
{
    if (!associate_)
        return;
    const std::string shown = std::to_string(position_);
    // When the box already shows the value, it is left as it is.
    if (associate_->Text() != shown)
        associate_->SetText(shown);
}
