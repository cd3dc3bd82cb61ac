#include "platform/gui/CTextEdit.h"

#include "platform/gui/CFrame.h"

#include <cmath>
#include <cstring>

namespace
{
// Distance between the caret and the field's edge when the text is aligned to it.
constexpr CCoord kCaretWidth = 1;

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

std::size_t previousBoundary(const std::string& text, std::size_t position)
{
    if (position == 0)
        return 0;
    --position;
    while (position > 0 && isContinuation(text[position]))
        --position;
    return position;
}

std::size_t nextBoundary(const std::string& text, std::size_t position)
{
    if (position >= text.size())
        return text.size();
    ++position;
    while (position < text.size() && isContinuation(text[position]))
        ++position;
    return position;
}

std::string utf8Of(int32_t code)
{
    std::string out;
    const uint32_t c = static_cast<uint32_t>(code);
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    else if (c < 0x110000)
    {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}
} // namespace

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, int32_t tag, const char* text,
                     CBitmap* background, int32_t style)
    : CTextLabel(size, listener, tag, text, background, style)
{
}

CTextEdit::CTextEdit(const CTextEdit& other) : CTextLabel(other) {}

CCoord CTextEdit::textStart() const
{
    const CCoord width = getFont()->getStringWidth(editText.c_str());
    switch (getHoriAlign())
    {
    case kLeftText:
        return size.left;
    case kRightText:
        return size.right - width - kCaretWidth;
    default:
        return std::round(size.left + (size.getWidth() - width) / 2);
    }
}

std::size_t CTextEdit::caretFromPoint(CCoord x) const
{
    const CCoord start = textStart();
    std::size_t best = 0;
    CCoord bestDistance = std::fabs(x - start);
    for (std::size_t position = nextBoundary(editText, 0); position <= editText.size();
         position = nextBoundary(editText, position))
    {
        const CCoord edge = start + getFont()->getStringWidth(editText.substr(0, position).c_str());
        if (std::fabs(x - edge) < bestDistance)
        {
            bestDistance = std::fabs(x - edge);
            best = position;
        }
        if (position == editText.size())
            break;
    }
    return best;
}

CMouseEventResult CTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    if (editing)
    {
        allSelected = false;
        caret = caretFromPoint(where.x);
        invalid();
    }
    else if (CFrame* frame = getFrame())
        frame->setFocusView(this);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus()
{
    if (editing)
        return;
    editing = true;
    editText = getText();
    caret = editText.size();
    allSelected = true;
    invalid();
}

void CTextEdit::looseFocus()
{
    commit(false);
}

void CTextEdit::commit(bool always)
{
    if (!editing)
        return;
    editing = false;
    invalid();
    const bool changed = editText != getText();
    if (!changed && !always)
        return;
    const CKeepAlive keep(this);
    beginEdit();
    setText(editText.c_str());
    valueChanged();
    endEdit();
}

void CTextEdit::cancel()
{
    if (!editing)
        return;
    editing = false;
    invalid();
}

int32_t CTextEdit::onKeyDown(VstKeyCode& keyCode)
{
    if (!editing)
        return -1;
    CFrame* frame = getFrame();
    switch (keyCode.virt)
    {
    case VKEY_RETURN:
    case VKEY_ENTER:
    case VKEY_TAB:
    {
        const CKeepAlive keep(this);
        commit(true);
        if (frame && frame->getFocusView() == this)
            frame->setFocusView(nullptr);
        return 1;
    }
    case VKEY_ESCAPE:
        cancel();
        if (frame && frame->getFocusView() == this)
            frame->setFocusView(nullptr);
        return 1;
    case VKEY_BACK:
        if (allSelected)
            editText.clear(), caret = 0;
        else if (caret > 0)
        {
            const std::size_t start = previousBoundary(editText, caret);
            editText.erase(start, caret - start);
            caret = start;
        }
        break;
    case VKEY_DELETE:
        if (allSelected)
            editText.clear(), caret = 0;
        else if (caret < editText.size())
            editText.erase(caret, nextBoundary(editText, caret) - caret);
        break;
    case VKEY_LEFT:
        caret = allSelected ? 0 : previousBoundary(editText, caret);
        break;
    case VKEY_RIGHT:
        caret = allSelected ? editText.size() : nextBoundary(editText, caret);
        break;
    case VKEY_HOME:
        caret = 0;
        break;
    case VKEY_END:
        caret = editText.size();
        break;
    case 0:
        if (keyCode.character < 0x20 || keyCode.character == 0x7f ||
            (keyCode.modifier & (MODIFIER_CONTROL | MODIFIER_ALTERNATE)))
            return -1;
        if (allSelected)
            editText.clear(), caret = 0;
        {
            const std::string typed = utf8Of(keyCode.character);
            editText.insert(caret, typed);
            caret += typed.size();
        }
        break;
    default:
        return -1;
    }
    allSelected = false;
    invalid();
    return 1;
}

void CTextEdit::draw(CDrawContext* context)
{
    if (!editing)
    {
        CTextLabel::draw(context);
        return;
    }
    // An open field: its back colour, a frame, the typed text and the caret.
    context->setDrawMode(kAliasing);
    context->setFillColor(getBackColor());
    context->drawRect(size, kDrawFilled);
    context->setFrameColor(getFontColor());
    context->setLineWidth(1);
    context->drawRect(size, kDrawStroked);
    const CCoord start = textStart();
    const CCoord width = getFont()->getStringWidth(editText.c_str());
    if (allSelected && !editText.empty())
    {
        CColor selection = getFontColor();
        selection.alpha = 80;
        context->setFillColor(selection);
        context->drawRect(CRect(start, size.top + 1, start + width, size.bottom - 1), kDrawFilled);
    }
    context->setFont(getFont());
    context->setFontColor(getFontColor());
    context->drawString(editText.c_str(), CRect(start, size.top, size.right, size.bottom),
                        kLeftText, getAntialias());
    const CCoord caretX =
        std::round(start + getFont()->getStringWidth(editText.substr(0, caret).c_str()));
    context->setFrameColor(getFontColor());
    context->drawLine(CPoint(caretX, size.top + 2), CPoint(caretX, size.bottom - 2));
    setDirty(false);
}

bool CTextEdit::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CTextEdit") == 0) || CTextLabel::isTypeOf(name);
}
