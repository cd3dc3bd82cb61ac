#include "platform/gui/CMenuItem.h"

#include "platform/gui/COptionMenu.h"

CMenuItem::CMenuItem(const char* title, int32_t flags) : title(title ? title : ""), flags(flags) {}

CMenuItem::CMenuItem(const char* title, COptionMenu* submenu)
    : title(title ? title : ""), flags(kNoFlags)
{
    setSubmenu(submenu);
}

CMenuItem::~CMenuItem()
{
    setSubmenu(nullptr);
}

bool CMenuItem::isSelectable() const
{
    return isEnabled() && !isTitle() && !isSeparator() && !submenu;
}

void CMenuItem::setSubmenu(COptionMenu* menu)
{
    if (menu == submenu)
        return;
    if (menu)
        menu->remember();
    if (submenu)
        submenu->forget();
    submenu = menu;
}
