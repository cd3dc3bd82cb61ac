#include "platform/gui/CMenuPopup.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CMenuItem.h"
#include "platform/gui/COptionMenu.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr CCoord kBorder = 1;
constexpr CCoord kTextLeft = 18;   // room for the check mark
constexpr CCoord kArrowSpace = 16; // room for the sub-menu arrow
constexpr CCoord kMinColumnWidth = 80;

constexpr CColor kListBack(246, 246, 246, 255);
constexpr CColor kListBorder(96, 96, 96, 255);
constexpr CColor kListText(0, 0, 0, 255);
constexpr CColor kListDisabledText(150, 150, 150, 255);
constexpr CColor kListHighlight(52, 101, 164, 255);
constexpr CColor kListHighlightText(255, 255, 255, 255);

bool canPoint(const CMenuItem* item)
{
    return item && item->isEnabled() && !item->isSeparator() && !item->isTitle();
}
} // namespace

CMenuPopup::CMenuPopup(COptionMenu* menu, const CRect& area) : CView(area), menu(menu)
{
    menu->remember();
    openColumn(menu, menu->getFrameRect(), false);
}

CMenuPopup::~CMenuPopup()
{
    menu->onPopupClosed();
    menu->forget();
}

void CMenuPopup::openColumn(COptionMenu* columnMenu, const CRect& anchor, bool beside)
{
    CFontRef font = kNormalFont;
    CCoord width = kMinColumnWidth;
    if (!beside)
        width = std::max(width, anchor.getWidth());
    for (int32_t i = 0; i < columnMenu->getNbEntries(); ++i)
        width = std::max(width, font->getStringWidth(columnMenu->getEntry(i)->getTitle()) +
                                    kTextLeft + kArrowSpace + 2 * kBorder);
    width = std::ceil(width);
    const CCoord height = columnMenu->getNbEntries() * kItemHeight + 2 * kBorder;

    CCoord x;
    CCoord y;
    if (beside)
    {
        x = anchor.right + kBorder;
        if (x + width > size.right)
            x = anchor.left - kBorder - width;
        y = anchor.top - kBorder;
        if (y + height > size.bottom)
            y = size.bottom - height;
    }
    else
    {
        x = anchor.left;
        y = anchor.bottom;
        if (y + height > size.bottom)
            y = anchor.top - height >= size.top ? anchor.top - height : size.bottom - height;
    }
    x = std::max(size.left, std::min(x, size.right - width));
    y = std::max(size.top, y);
    columns.push_back({columnMenu, CRect(x, y, x + width, y + height), -1});
    invalidColumns();
}

COptionMenu* CMenuPopup::getColumnMenu(int32_t column) const
{
    return column >= 0 && column < getNbColumns() ? columns[column].menu : nullptr;
}

CRect CMenuPopup::getColumnRect(int32_t column) const
{
    return column >= 0 && column < getNbColumns() ? columns[column].rect : CRect();
}

CRect CMenuPopup::getItemRect(int32_t column, int32_t index) const
{
    if (column < 0 || column >= getNbColumns())
        return CRect();
    const CRect& rect = columns[column].rect;
    const CCoord top = rect.top + kBorder + index * kItemHeight;
    return CRect(rect.left + kBorder, top, rect.right - kBorder, top + kItemHeight);
}

int32_t CMenuPopup::getHighlighted(int32_t column) const
{
    return column >= 0 && column < getNbColumns() ? columns[column].highlighted : -1;
}

bool CMenuPopup::findItem(const CPoint& where, int32_t& column, int32_t& index) const
{
    // The deepest column wins where columns overlap.
    for (int32_t c = getNbColumns() - 1; c >= 0; --c)
    {
        const CRect& rect = columns[c].rect;
        if (!rect.pointInside(where))
            continue;
        column = c;
        index = static_cast<int32_t>((where.y - rect.top - kBorder) / kItemHeight);
        if (index < 0 || index >= columns[c].menu->getNbEntries())
            index = -1;
        return true;
    }
    return false;
}

void CMenuPopup::invalidColumns()
{
    for (const Column& column : columns)
        invalidRect(column.rect);
}

void CMenuPopup::pointAt(int32_t column, int32_t index)
{
    CMenuItem* item = columns[column].menu->getEntry(index);
    if (!canPoint(item))
        index = -1;
    invalidColumns();
    columns[column].highlighted = index;
    COptionMenu* submenu = index >= 0 ? item->getSubmenu() : nullptr;
    const bool alreadyOpen =
        submenu && getNbColumns() > column + 1 && columns[column + 1].menu == submenu;
    if (!alreadyOpen)
    {
        columns.resize(static_cast<std::size_t>(column + 1));
        if (submenu && submenu->getNbEntries() > 0)
            openColumn(submenu, getItemRect(column, index), true);
    }
    invalidColumns();
}

void CMenuPopup::close()
{
    if (CFrame* frame = getFrame())
        if (frame->getModalView() == this)
            frame->setModalView(nullptr);
}

void CMenuPopup::choose(int32_t column, int32_t index)
{
    COptionMenu* owner = menu;
    COptionMenu* chosenIn = columns[column].menu;
    const CKeepAlive keepOwner(owner);
    const CKeepAlive keepChosenIn(chosenIn);
    close();
    owner->onItemChosen(chosenIn, index);
}

CMouseEventResult CMenuPopup::onMouseDown(CPoint& where, const CButtonState&)
{
    int32_t column = -1;
    int32_t index = -1;
    const CKeepAlive keep(this);
    if (!findItem(where, column, index))
        close();
    else if (index >= 0)
        pointAt(column, index);
    return kMouseEventHandled;
}

CMouseEventResult CMenuPopup::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    int32_t column = -1;
    int32_t index = -1;
    if (findItem(where, column, index) && index >= 0)
    {
        if (buttons.isLeftButton())
            dragged = true;
        if (columns[column].highlighted != index)
            pointAt(column, index);
    }
    return kMouseEventHandled;
}

CMouseEventResult CMenuPopup::onMouseUp(CPoint& where, const CButtonState&)
{
    // The release of the click that opened the lists chooses nothing, unless the pointer was
    // dragged onto an entry first.
    const bool openingRelease = awaitingFirstRelease && !dragged;
    awaitingFirstRelease = false;
    int32_t column = -1;
    int32_t index = -1;
    if (!findItem(where, column, index) || index < 0)
        return kMouseEventHandled;
    CMenuItem* item = columns[column].menu->getEntry(index);
    const CKeepAlive keep(this);
    if (item->getSubmenu())
        pointAt(column, index);
    else if (!openingRelease && item->isSelectable())
        choose(column, index);
    return kMouseEventHandled;
}

void CMenuPopup::moveHighlight(int32_t step)
{
    const int32_t column = getNbColumns() - 1;
    COptionMenu* columnMenu = columns[column].menu;
    const int32_t count = columnMenu->getNbEntries();
    int32_t index = columns[column].highlighted;
    for (int32_t tries = 0; tries < count; ++tries)
    {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : index + step;
        if (index < 0 || index >= count)
            return;
        if (canPoint(columnMenu->getEntry(index)))
        {
            // Keep the keyboard in this column: open no sub-menu column beyond it yet.
            invalidColumns();
            columns[column].highlighted = index;
            invalidColumns();
            return;
        }
    }
}

int32_t CMenuPopup::onKeyDown(VstKeyCode& keyCode)
{
    const CKeepAlive keep(this);
    const int32_t column = getNbColumns() - 1;
    const int32_t index = columns[column].highlighted;
    CMenuItem* item = index >= 0 ? columns[column].menu->getEntry(index) : nullptr;
    int32_t result = 1;
    switch (keyCode.virt)
    {
    case VKEY_ESCAPE:
        close();
        break;
    case VKEY_DOWN:
        moveHighlight(1);
        break;
    case VKEY_UP:
        moveHighlight(-1);
        break;
    case VKEY_LEFT:
        if (column > 0)
        {
            invalidColumns();
            columns.pop_back();
        }
        break;
    case VKEY_RIGHT:
    case VKEY_RETURN:
    case VKEY_ENTER:
        if (item && item->getSubmenu())
        {
            pointAt(column, index);
            if (getNbColumns() > column + 1)
                moveHighlight(1);
        }
        else if (item && item->isSelectable() && keyCode.virt != VKEY_RIGHT)
            choose(column, index);
        break;
    default:
        result = -1;
        break;
    }
    return result;
}

void CMenuPopup::draw(CDrawContext* context)
{
    CFontRef font = kNormalFont;
    context->setFont(font);
    for (int32_t c = 0; c < getNbColumns(); ++c)
    {
        const Column& column = columns[c];
        context->setDrawMode(kAliasing);
        context->setFillColor(kListBack);
        context->drawRect(column.rect, kDrawFilled);
        context->setFrameColor(kListBorder);
        context->setLineWidth(1);
        context->drawRect(column.rect, kDrawStroked);
        const bool checkStyle = (column.menu->getStyle() & kCheckStyle) != 0;
        for (int32_t i = 0; i < column.menu->getNbEntries(); ++i)
        {
            const CMenuItem* item = column.menu->getEntry(i);
            const CRect itemRect = getItemRect(c, i);
            context->setDrawMode(kAliasing);
            if (item->isSeparator())
            {
                const CCoord y = std::floor((itemRect.top + itemRect.bottom) / 2);
                context->setFrameColor(kListDisabledText);
                context->drawLine(CPoint(itemRect.left + 4, y), CPoint(itemRect.right - 4, y));
                continue;
            }
            const bool highlighted = i == column.highlighted;
            if (highlighted)
            {
                context->setFillColor(kListHighlight);
                context->drawRect(itemRect, kDrawFilled);
            }
            const CColor text = highlighted         ? kListHighlightText
                                : item->isEnabled() ? kListText
                                                    : kListDisabledText;
            context->setFontColor(text);
            context->setFillColor(text);
            context->drawString(item->getTitle(),
                                CRect(itemRect.left + kTextLeft, itemRect.top,
                                      itemRect.right - kArrowSpace, itemRect.bottom),
                                kLeftText, true);
            context->setDrawMode(kAntiAliasing);
            const CCoord middle = (itemRect.top + itemRect.bottom) / 2;
            if (item->isChecked() || (checkStyle && i == column.menu->getCurrentIndex()))
            {
                const CPoint check[] = {CPoint(itemRect.left + 5, middle),
                                        CPoint(itemRect.left + 8, middle + 4),
                                        CPoint(itemRect.left + 14, middle - 4)};
                context->setFrameColor(text);
                context->setLineWidth(2);
                context->drawLine(check[0], check[1]);
                context->drawLine(check[1], check[2]);
                context->setLineWidth(1);
            }
            if (item->getSubmenu())
            {
                const CPoint arrow[] = {CPoint(itemRect.right - 11, middle - 4),
                                        CPoint(itemRect.right - 6, middle),
                                        CPoint(itemRect.right - 11, middle + 4)};
                context->drawPolygon(arrow, 3, kDrawFilled);
            }
        }
    }
    setDirty(false);
}

bool CMenuPopup::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CMenuPopup") == 0) || CView::isTypeOf(name);
}
