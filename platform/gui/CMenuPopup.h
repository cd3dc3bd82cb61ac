#pragma once

// The open lists of a COptionMenu, drawn by the kit over the whole frame as its modal view:
// one column for the menu and one more for each open sub-menu, placed below the menu (above it
// when there is no room) and beside the entry a sub-menu opens from, kept inside the frame.
// COptionMenu::popup makes it; it closes itself, and tells the menu, on a choice or a click
// outside. Item rectangles are in frame coordinates, for tests that click on entries.
// Editor thread only.

#include "platform/gui/CView.h"

#include <vector>

class COptionMenu;

class CMenuPopup : public CView
{
public:
    // Height of one entry, in pixels.
    static constexpr CCoord kItemHeight = 18;

    // Remembers the menu. area: the frame's rectangle.
    CMenuPopup(COptionMenu* menu, const CRect& area);
    ~CMenuPopup() override;

    COptionMenu* getMenu() const { return menu; }
    int32_t getNbColumns() const { return static_cast<int32_t>(columns.size()); }
    COptionMenu* getColumnMenu(int32_t column) const;
    CRect getColumnRect(int32_t column) const;
    CRect getItemRect(int32_t column, int32_t index) const;
    // The entry under the pointer or the keyboard in a column, -1 for none.
    int32_t getHighlighted(int32_t column) const;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return nullptr; }

private:
    struct Column
    {
        COptionMenu* menu;
        CRect rect;
        int32_t highlighted;
    };

    void openColumn(COptionMenu* columnMenu, const CRect& anchor, bool beside);
    bool findItem(const CPoint& where, int32_t& column, int32_t& index) const;
    // Highlights an entry and opens its sub-menu, closing the columns beyond.
    void pointAt(int32_t column, int32_t index);
    void choose(int32_t column, int32_t index);
    void close();
    void invalidColumns();
    void moveHighlight(int32_t step);

    COptionMenu* menu;
    std::vector<Column> columns;
    bool awaitingFirstRelease = true;
    bool dragged = false;
};
