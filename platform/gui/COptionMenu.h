#pragma once

// A pop-up menu. It shows the title of its current entry (value = entry index; the range is
// 0 .. entries - 1) and opens on a left click: the kit draws the list inside the frame, over
// everything (CMenuPopup). An entry with a sub-menu opens that sub-menu's list beside it when
// pointed at or clicked. Choosing an entry closes all lists, sets the value of the menu that
// holds the entry to its index, records that menu and index (getLastItemMenu), and tells this
// menu's listener (valueChanged with this menu, also for an entry of a sub-menu). A click
// outside every list, Escape, or the window losing the keyboard closes the lists without a
// choice. Up, Down, Right, Left and Return work the lists from the keyboard. kCheckStyle marks
// the current entry of each list. Editor thread only.

#include "platform/gui/CParamDisplay.h"

#include <vector>

class CMenuItem;

enum COptionMenuStyle : int32_t
{
    kCheckStyle = 1 << 8
};

class COptionMenu : public CParamDisplay
{
public:
    COptionMenu(const CRect& size, CControlListener* listener, int32_t tag,
                CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, int32_t style = 0);
    // Shares the entries (and their sub-menus) with the original.
    COptionMenu(const COptionMenu& other);
    ~COptionMenu() override;

    // Takes over the caller's reference of item; index -1 appends. Returns the item. When
    // memory runs out it releases the item and throws std::bad_alloc.
    CMenuItem* addEntry(CMenuItem* item, int32_t index = -1);
    CMenuItem* addEntry(const char* title, int32_t index = -1,
                        int32_t itemFlags = 0 /* CMenuItem::kNoFlags */);
    // An entry that opens submenu. The entry remembers the sub-menu: the caller still holds
    // its own reference and releases it (forget) when done with it.
    CMenuItem* addEntry(COptionMenu* submenu, const char* title);
    bool removeEntry(int32_t index);
    bool removeAllEntry();
    int32_t getNbEntries() const { return static_cast<int32_t>(entries.size()); }
    CMenuItem* getEntry(int32_t index) const;
    COptionMenu* getSubMenu(int32_t index) const;

    // The entry the value selects (index = the value truncated), null without entries.
    CMenuItem* getCurrent() const;
    int32_t getCurrentIndex() const;
    bool setCurrent(int32_t index);

    // The menu that held the last chosen entry (this one or a sub-menu) and the entry's index
    // in it; null and -1 before any choice.
    COptionMenu* getLastItemMenu(int32_t& idxInMenu) const;
    int32_t getLastResult() const { return lastResult; }

    // Opens the lists; false without a frame or without entries.
    bool popup();
    bool isPopupOpen() const { return popupOpen; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    bool isTypeOf(const char* name) const override;
    CView* newCopy() const override { return new COptionMenu(*this); }

    // Kit internal, from the open lists: an entry of menu (this or one of its sub-menus) was
    // chosen, or the lists closed.
    void onItemChosen(COptionMenu* menu, int32_t index);
    void onPopupClosed();

protected:
    std::string getDisplayText() const override;

private:
    void updateRange();

    std::vector<CMenuItem*> entries;
    CBitmap* bgWhenClick = nullptr;
    COptionMenu* lastMenu = nullptr;
    int32_t lastResult = -1;
    bool popupOpen = false;
};
