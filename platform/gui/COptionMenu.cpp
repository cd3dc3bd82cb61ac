#include "platform/gui/COptionMenu.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CMenuItem.h"
#include "platform/gui/CMenuPopup.h"

#include <cstring>

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, int32_t tag,
                         CBitmap* background, CBitmap* bgWhenClick, int32_t style)
    : CParamDisplay(size, listener, tag, background, style), bgWhenClick(bgWhenClick)
{
    if (bgWhenClick)
        bgWhenClick->remember();
    vmax = 0.f;
}

COptionMenu::COptionMenu(const COptionMenu& other)
    : CParamDisplay(other), entries(other.entries), bgWhenClick(other.bgWhenClick)
{
    for (CMenuItem* item : entries)
        item->remember();
    if (bgWhenClick)
        bgWhenClick->remember();
}

COptionMenu::~COptionMenu()
{
    removeAllEntry();
    if (bgWhenClick)
        bgWhenClick->forget();
}

void COptionMenu::updateRange()
{
    vmin = 0.f;
    vmax = entries.empty() ? 0.f : static_cast<float>(entries.size() - 1);
    if (value > vmax)
        value = vmax;
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index)
{
    if (!item)
        return nullptr;
    try
    {
        if (index < 0 || index > getNbEntries())
            entries.push_back(item);
        else
            entries.insert(entries.begin() + index, item);
    }
    catch (...)
    {
        item->forget();
        throw;
    }
    updateRange();
    setDirty(true);
    return item;
}

CMenuItem* COptionMenu::addEntry(const char* title, int32_t index, int32_t itemFlags)
{
    return addEntry(new CMenuItem(title, itemFlags), index);
}

CMenuItem* COptionMenu::addEntry(COptionMenu* submenu, const char* title)
{
    return addEntry(new CMenuItem(title, submenu));
}

bool COptionMenu::removeEntry(int32_t index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    CMenuItem* item = entries[static_cast<std::size_t>(index)];
    if (lastMenu && item->getSubmenu() == lastMenu)
        lastMenu = nullptr, lastResult = -1;
    entries.erase(entries.begin() + index);
    item->forget();
    updateRange();
    setDirty(true);
    return true;
}

bool COptionMenu::removeAllEntry()
{
    for (CMenuItem* item : entries)
        item->forget();
    entries.clear();
    lastMenu = nullptr;
    lastResult = -1;
    updateRange();
    setDirty(true);
    return true;
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    if (index < 0 || index >= getNbEntries())
        return nullptr;
    return entries[static_cast<std::size_t>(index)];
}

COptionMenu* COptionMenu::getSubMenu(int32_t index) const
{
    CMenuItem* item = getEntry(index);
    return item ? item->getSubmenu() : nullptr;
}

CMenuItem* COptionMenu::getCurrent() const
{
    return getEntry(getCurrentIndex());
}

int32_t COptionMenu::getCurrentIndex() const
{
    return static_cast<int32_t>(value);
}

bool COptionMenu::setCurrent(int32_t index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    setValue(static_cast<float>(index));
    setDirty(true);
    return true;
}

COptionMenu* COptionMenu::getLastItemMenu(int32_t& idxInMenu) const
{
    idxInMenu = lastMenu ? lastResult : -1;
    return lastMenu;
}

bool COptionMenu::popup()
{
    CFrame* frame = getFrame();
    if (!frame || entries.empty() || popupOpen)
        return false;
    popupOpen = true;
    invalid();
    frame->setModalView(new CMenuPopup(this, frame->getViewSize()));
    return true;
}

void COptionMenu::onItemChosen(COptionMenu* menu, int32_t index)
{
    if (!menu)
        return;
    const CKeepAlive keep(this);
    lastMenu = menu;
    lastResult = index;
    beginEdit();
    menu->setValue(static_cast<float>(index));
    menu->setDirty(true);
    invalid();
    valueChanged();
    endEdit();
}

void COptionMenu::onPopupClosed()
{
    popupOpen = false;
    invalid();
}

std::string COptionMenu::getDisplayText() const
{
    const CMenuItem* current = getCurrent();
    return current ? current->getTitle() : "";
}

void COptionMenu::draw(CDrawContext* context)
{
    if (popupOpen && bgWhenClick)
    {
        bgWhenClick->draw(context, size);
        drawText(context, getDisplayText().c_str());
        setDirty(false);
        return;
    }
    CParamDisplay::draw(context);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    popup();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool COptionMenu::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "COptionMenu") == 0) || CParamDisplay::isTypeOf(name);
}
