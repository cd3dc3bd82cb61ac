#pragma once

// A text field the user can type into. A left click starts editing (the field takes the
// frame's keyboard focus, shows its back colour, a caret, and its whole text selected so that
// typing replaces it); a click inside while editing moves the caret. Return or Enter commits:
// the text becomes the typed one and the listener hears valueChanged. Escape cancels and keeps
// the old text. Losing the focus (a click elsewhere, the window losing the keyboard, the field
// hidden) commits too, telling the listener only if the text changed. While editing, setText
// changes the committed text but not what the user is typing. Editor thread only.

#include "platform/gui/CTextLabel.h"

class CTextEdit : public CTextLabel
{
public:
    CTextEdit(const CRect& size, CControlListener* listener, int32_t tag,
              const char* text = nullptr, CBitmap* background = nullptr, int32_t style = 0);
    CTextEdit(const CTextEdit& other);

    bool isEditing() const { return editing; }
    // What the user has typed so far (the text itself while not editing).
    const char* getEditText() const { return editing ? editText.c_str() : getText(); }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    bool wantsFocus() const override { return true; }
    void takeFocus() override;
    void looseFocus() override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new CTextEdit(*this); }

private:
    void commit(bool always);
    void cancel();
    // Where the edited text starts, as drawString lays it out in the field.
    CCoord textStart() const;
    std::size_t caretFromPoint(CCoord x) const;

    std::string editText;
    std::size_t caret = 0; // byte offset into editText, on a code point boundary
    bool editing = false;
    bool allSelected = false;
};
