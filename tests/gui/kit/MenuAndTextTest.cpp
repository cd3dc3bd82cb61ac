#include "KitTestSupport.h"

#include "platform/gui/CFrame.h"
#include "platform/gui/CMenuItem.h"
#include "platform/gui/CMenuPopup.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CTextEdit.h"

#include <gtest/gtest.h>

namespace
{
CPoint centreOf(const CRect& rect)
{
    return rect.getCenter();
}

void clickAt(CFrame* frame, const CPoint& where)
{
    click(frame, static_cast<int>(where.x), static_cast<int>(where.y));
}

CMenuPopup* openPopup(CFrame* frame)
{
    return dynamic_cast<CMenuPopup*>(frame->getModalView());
}
} // namespace

// A preset menu as the editor builds it: top-level entries that are sub-menus with tags of
// their own, and a plain menu whose value is the entry index.
class OptionMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CFrame(CRect(0, 0, 400, 300), nullptr, nullptr);
        presets = new COptionMenu(CRect(50, 62, 210, 103), &log, 2008);
        const char* categories[] = {"Classic Spaces", "Ac. Guitar", "Piano"};
        const int firstPreset[] = {0, 12, 16};
        for (int c = 0; c < 3; ++c)
        {
            auto* submenu = new COptionMenu(CRect(50, 62, 210, 103), &log, 3000 + firstPreset[c]);
            for (int j = 0; j < 4; ++j)
                submenu->addEntry(("Preset " + std::to_string(firstPreset[c] + j)).c_str());
            presets->addEntry(submenu, categories[c]);
            submenu->forget();
        }
        presets->setValue(0);
        frame->addView(presets);

        sizes = new COptionMenu(CRect(250, 20, 340, 60), &log, 24);
        for (const char* name : {"XXS", "XS", "S", "M", "L", "XL", "XXL", "XXXL", "XTREM"})
            sizes->addEntry(name);
        sizes->setValue(4);
        frame->addView(sizes);
    }
    void TearDown() override
    {
        if (frame)
            frame->forget();
    }

    CListenerLog log;
    CFrame* frame = nullptr;
    COptionMenu* presets = nullptr;
    COptionMenu* sizes = nullptr;
};

TEST_F(OptionMenu, ValueIsTheEntryIndexWithinTheEntries)
{
    EXPECT_EQ(sizes->getMax(), 8.f);
    EXPECT_EQ(sizes->getCurrentIndex(), 4);
    EXPECT_STREQ(sizes->getCurrent()->getTitle(), "L");
    sizes->setValue(12);
    EXPECT_EQ(sizes->getCurrentIndex(), 8);
    int32_t index = 0;
    EXPECT_EQ(sizes->getLastItemMenu(index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(OptionMenu, ChoosingInASubMenuReportsThatSubMenuAndIndex)
{
    clickAt(frame, CPoint(100, 80));
    CMenuPopup* popup = openPopup(frame);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.changes.empty());            // the click that opens chooses nothing
    EXPECT_GE(popup->getColumnRect(0).top, 103); // below the menu

    // Point at "Ac. Guitar": its list opens beside it; click its third entry.
    const CPoint category = centreOf(popup->getItemRect(0, 1));
    frame->onPlatformEvent(
        mouseMove(static_cast<int>(category.x), static_cast<int>(category.y), 0));
    ASSERT_EQ(popup->getNbColumns(), 2);
    EXPECT_EQ(popup->getColumnMenu(1)->getTag(), 3012);
    clickAt(frame, centreOf(popup->getItemRect(1, 2)));

    EXPECT_EQ(frame->getModalView(), nullptr); // closed
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].tag, 2008); // the listener hears of the top menu
    int32_t index = -1;
    COptionMenu* submenu = presets->getLastItemMenu(index);
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->getTag(), 3012);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(submenu->getTag() + index - 3000, 14); // the preset the editor loads
    EXPECT_EQ(presets->getCurrentIndex(), 0);        // the top menu's own value stays
}

TEST_F(OptionMenu, ChoosingAPlainEntrySetsTheValue)
{
    clickAt(frame, CPoint(290, 40));
    CMenuPopup* popup = openPopup(frame);
    ASSERT_NE(popup, nullptr);
    clickAt(frame, centreOf(popup->getItemRect(0, 7)));
    EXPECT_EQ(sizes->getCurrentIndex(), 7);
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].tag, 24);
    EXPECT_EQ(log.changes[0].value, 7.f);
    int32_t index = -1;
    EXPECT_EQ(sizes->getLastItemMenu(index), sizes);
    EXPECT_EQ(index, 7);

    // Press on the menu, drag onto an entry, release: chosen in one gesture.
    frame->onPlatformEvent(mouseDown(290, 40));
    popup = openPopup(frame);
    ASSERT_NE(popup, nullptr);
    const CPoint entry = centreOf(popup->getItemRect(0, 2));
    frame->onPlatformEvent(mouseMove(static_cast<int>(entry.x), static_cast<int>(entry.y)));
    frame->onPlatformEvent(mouseUp(static_cast<int>(entry.x), static_cast<int>(entry.y)));
    EXPECT_EQ(sizes->getCurrentIndex(), 2);
    EXPECT_EQ(frame->getModalView(), nullptr);
}

TEST_F(OptionMenu, OutsideClickEscapeOrFocusLossCloseWithoutAChoice)
{
    const std::vector<std::function<void()>> closers = {
        [&] { click(frame, 5, 295); },
        [&] { frame->onPlatformEvent(keyDown(kKeyEscape)); },
        [&] { frame->onPlatformEvent(focusLost()); },
    };
    for (const auto& close : closers)
    {
        clickAt(frame, CPoint(290, 40));
        ASSERT_NE(openPopup(frame), nullptr);
        EXPECT_TRUE(sizes->isPopupOpen());
        close();
        EXPECT_EQ(frame->getModalView(), nullptr);
        EXPECT_FALSE(sizes->isPopupOpen());
    }
    EXPECT_TRUE(log.changes.empty());
    EXPECT_EQ(sizes->getCurrentIndex(), 4);
}

TEST_F(OptionMenu, KeyboardWalksIntoASubMenuAndChooses)
{
    clickAt(frame, CPoint(100, 80));
    ASSERT_NE(openPopup(frame), nullptr);
    for (unsigned key : {kKeyDown, kKeyDown, kKeyReturn, kKeyDown, kKeyReturn})
        frame->onPlatformEvent(keyDown(key));
    ASSERT_EQ(log.changes.size(), 1u);
    int32_t index = -1;
    COptionMenu* submenu = presets->getLastItemMenu(index);
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->getTag(), 3012);
    EXPECT_EQ(index, 1);
}

TEST_F(OptionMenu, ListsStayInsideTheFrame)
{
    // A menu at the bottom edge opens upwards, one at the right edge shifts left.
    auto* low = new COptionMenu(CRect(360, 280, 400, 300), &log, 27);
    for (int i = 0; i < 12; ++i)
        low->addEntry(("1/" + std::to_string(i)).c_str());
    frame->addView(low);
    clickAt(frame, CPoint(380, 290));
    CMenuPopup* popup = openPopup(frame);
    ASSERT_NE(popup, nullptr);
    const CRect column = popup->getColumnRect(0);
    EXPECT_LE(column.bottom, 280);
    EXPECT_LE(column.right, 400);
    EXPECT_GE(column.top, 0);
    EXPECT_EQ(column.getHeight(), 12 * CMenuPopup::kItemHeight + 2);
    frame->onPlatformEvent(keyDown(kKeyEscape));
}

TEST_F(OptionMenu, ReleasingTheFrameWithAnOpenListReleasesEverything)
{
    presets->remember();
    clickAt(frame, CPoint(100, 80));
    ASSERT_NE(openPopup(frame), nullptr);
    frame->forget();
    frame = nullptr;
    EXPECT_EQ(presets->getNbReference(), 1);
    EXPECT_FALSE(presets->isPopupOpen());
    presets->forget();
}

// A value field as the editor uses one.
class TextEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CFrame(CRect(0, 0, 300, 100), nullptr, nullptr);
        field = new CTextEdit(CRect(57, 255 - 230, 117, 266 - 230), &log, 5018, "250Hz");
        frame->addView(field);
    }
    void TearDown() override { frame->forget(); }

    CListenerLog log;
    CFrame* frame = nullptr;
    CTextEdit* field = nullptr;
};

TEST_F(TextEdit, ClickTypeAndEnterCommitsAndNotifies)
{
    click(frame, 80, 30);
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(frame->getFocusView(), field);
    typeText(frame, "1200"); // the whole text was selected: typing replaces it
    frame->onPlatformEvent(keyDown(kKeyBackSpace));
    typeText(frame, "5");
    EXPECT_STREQ(field->getEditText(), "1205");
    EXPECT_STREQ(field->getText(), "250Hz"); // not yet committed
    EXPECT_TRUE(log.changes.empty());

    frame->onPlatformEvent(keyDown(kKeyReturn));
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_STREQ(field->getText(), "1205");
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].tag, 5018);

    // Enter without a change still commits: the listener hears of it again.
    click(frame, 80, 30);
    frame->onPlatformEvent(keyDown(kKeyReturn));
    EXPECT_EQ(log.changes.size(), 2u);
}

TEST_F(TextEdit, EscapeCancels)
{
    click(frame, 80, 30);
    typeText(frame, "abc");
    frame->onPlatformEvent(keyDown(kKeyEscape));
    EXPECT_FALSE(field->isEditing());
    EXPECT_STREQ(field->getText(), "250Hz");
    EXPECT_TRUE(log.changes.empty());
    // Keys after the edit ended go nowhere.
    typeText(frame, "9");
    EXPECT_STREQ(field->getText(), "250Hz");
}

TEST_F(TextEdit, LosingTheFocusCommitsAChangedText)
{
    const std::vector<std::function<void()>> loseFocus = {
        [&] { click(frame, 250, 80); },               // a click elsewhere
        [&] { frame->onPlatformEvent(focusLost()); }, // the window loses the keyboard
        [&] { field->setVisible(false); },            // the field is hidden
    };
    int expectedChanges = 0;
    for (const auto& lose : loseFocus)
    {
        field->setVisible(true);
        click(frame, 80, 30);
        typeText(frame, std::to_string(expectedChanges + 40).c_str());
        lose();
        ++expectedChanges;
        EXPECT_FALSE(field->isEditing());
        EXPECT_STREQ(field->getText(), std::to_string(expectedChanges + 39).c_str());
        EXPECT_EQ(log.changes.size(), static_cast<std::size_t>(expectedChanges));
    }
    // Without a change, losing the focus tells nobody.
    field->setVisible(true);
    click(frame, 80, 30);
    click(frame, 250, 80);
    EXPECT_EQ(log.changes.size(), static_cast<std::size_t>(expectedChanges));
}

TEST_F(TextEdit, EditingKeepsMultibyteCharactersWhole)
{
    click(frame, 80, 30);
    typeText(frame, "-5\xc2\xb5"); // "-5µ"
    frame->onPlatformEvent(keyDown(kKeyBackSpace));
    typeText(frame, "\xe2\x82\xac"); // "€"
    frame->onPlatformEvent(keyDown(kKeyReturn));
    EXPECT_STREQ(field->getText(), "-5\xe2\x82\xac");
}

// The lists are drawn by the kit into the frame, over the views beneath them.
TEST_F(OptionMenu, OpenListsAreDrawnOverTheFrame)
{
    frame->setBackgroundColor(kWhiteCColor);
    clickAt(frame, CPoint(100, 80));
    CMenuPopup* popup = openPopup(frame);
    ASSERT_NE(popup, nullptr);
    const CPoint category = centreOf(popup->getItemRect(0, 2));
    frame->onPlatformEvent(
        mouseMove(static_cast<int>(category.x), static_cast<int>(category.y), 0));
    ASSERT_EQ(popup->getNbColumns(), 2);
    frame->idle();
    const std::string path = std::string(DUSKMERE_KIT_RENDER_DIR) + "/kit-menu.png";
    EXPECT_TRUE(frame->saveOffscreenPng(path.c_str()));

    const CRect plain = popup->getItemRect(1, 3);
    const CRect pointed = popup->getItemRect(0, 2);
    const CColor listBack = frame->getOffscreenPixel(static_cast<int>(plain.right) - 3,
                                                     static_cast<int>(plain.top) + 2);
    const CColor highlight = frame->getOffscreenPixel(static_cast<int>(pointed.left) + 3,
                                                      static_cast<int>(pointed.top) + 2);
    EXPECT_NE(listBack, kWhiteCColor);
    EXPECT_NE(highlight, listBack);
    EXPECT_GE(popup->getColumnRect(1).left, popup->getColumnRect(0).right); // beside its entry

    frame->onPlatformEvent(keyDown(kKeyEscape));
    frame->idle();
    EXPECT_COLOR_NEAR(frame->getOffscreenPixel(static_cast<int>(plain.right) - 3,
                                               static_cast<int>(plain.top) + 2),
                      kWhiteCColor);
}
