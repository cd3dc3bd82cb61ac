#pragma once

// The editor window opened on a null parent, as a host that shows no window has it: the whole
// view tree stands and draws offscreen, and the test plays the user through the frame's own
// input path (the mouse and key events a platform window would deliver). The editor's timer
// runs on the kit's manual clock, so a tick happens only when the test asks for one, and the
// host callback records what the host is told.

#include "editor/DuskmereEditor.h"
#include "editor/DuskmereEditorFactory.h"
#include "editor/EditorLayout.h"
#include "effect/Duskmere.h"
#include "platform/gui/CPlatformEvent.h"
#include "platform/gui/vstgui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the host heard: audioMasterAutomate index and value.
inline std::vector<std::pair<VstInt32, float>>& hostAutomation()
{
    static std::vector<std::pair<VstInt32, float>> events;
    return events;
}

// What the host heard of gestures and automation, in order: the opcode (audioMasterBeginEdit,
// audioMasterAutomate, audioMasterEndEdit) and the parameter index.
inline std::vector<std::pair<VstInt32, VstInt32>>& hostGestures()
{
    static std::vector<std::pair<VstInt32, VstInt32>> events;
    return events;
}

inline VstIntPtr windowTestHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*,
                                float opt)
{
    if (opcode == audioMasterAutomate)
        hostAutomation().emplace_back(index, opt);
    if (opcode == audioMasterAutomate || opcode == audioMasterBeginEdit ||
        opcode == audioMasterEndEdit)
        hostGestures().emplace_back(opcode, index);
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The keys the tests press.
constexpr unsigned char kKeyReturn = VKEY_RETURN;
constexpr unsigned char kKeyDown = VKEY_DOWN;
constexpr unsigned char kKeyRight = VKEY_RIGHT;

// Where the user clicks: anywhere on the credits page, the cover, the HIDE tab, the preset
// label (under the preset menu), the LOCK switch, the room picture (under the Type menu).
constexpr CPoint kOnCredits(492, 252);
constexpr CPoint kOnCover(492, 436);
constexpr CPoint kOnHideTab(972, 436);
constexpr CPoint kOnLogo(876, 32);
constexpr CPoint kOnPresetLabel(130, 82);
constexpr CPoint kOnLock(548, 194);
constexpr CPoint kOnRoomPicture(495, 300);

class EditorWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        CVSTGUITimer::useManualClock(true);
        installEditor();
        hostAutomation().clear();
        hostGestures().clear();
        effect = std::make_unique<Duskmere>(windowTestHost);
        editor = static_cast<DuskmereEditor*>(effect->getEditor());
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override
    {
        editor->close();
        effect.reset();
        CVSTGUITimer::useManualClock(false);
    }

    // Before the effect is made: the real editor and its bitmaps. A fixture that changes what
    // the kit finds installs its own lookup here, after these.
    virtual void installEditor() { installDuskmereEditor(); }

    void open()
    {
        ASSERT_TRUE(editor->open(nullptr));
        frame = editor->getFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_FALSE(frame->hasPlatformWindow());
    }
    void close()
    {
        editor->close();
        frame = nullptr;
    }
    // One timer interval; the window's tick runs in the host's next idle call.
    void tick()
    {
        CVSTGUITimer::advanceManualClock(DuskmereEditor::kTickMs);
        editor->idle();
    }

    void send(CPlatformEvent::Type type, const CPoint& where, int32_t button = kLButton,
              float wheel = 0, int32_t modifiers = 0)
    {
        CPlatformEvent e{};
        e.modifiers = modifiers;
        e.type = type;
        e.x = static_cast<int>(where.x);
        e.y = static_cast<int>(where.y);
        e.button = button;
        e.clickCount = 1;
        e.wheelDelta = wheel;
        frame->onPlatformEvent(e);
    }
    void click(const CPoint& where)
    {
        send(CPlatformEvent::kMouseDown, where);
        send(CPlatformEvent::kMouseUp, where);
    }
    // Press, move in ten steps, release; modifiers (kShift, ...) held throughout.
    void drag(const CPoint& from, const CPoint& to, int32_t modifiers = 0)
    {
        send(CPlatformEvent::kMouseDown, from, kLButton, 0, modifiers);
        for (int i = 1; i <= 10; ++i)
            send(CPlatformEvent::kMouseMove,
                 CPoint(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10),
                 kLButton, 0, modifiers);
        send(CPlatformEvent::kMouseUp, to, kLButton, 0, modifiers);
    }
    void wheel(const CPoint& where, float notches)
    {
        send(CPlatformEvent::kMouseWheel, where, 0, notches);
    }
    void key(unsigned char virtualKey, const char* text = "")
    {
        CPlatformEvent e{};
        e.type = CPlatformEvent::kKeyDown;
        e.virtualKey = virtualKey;
        std::strncpy(e.text, text, sizeof(e.text) - 1);
        frame->onPlatformEvent(e);
    }
    // Characters typed one by one (digits, letters, ".", "-", "%").
    void typeText(const char* text)
    {
        for (const char* c = text; *c; ++c)
        {
            const char one[2] = {*c, 0};
            key(0, one);
        }
    }
    // Click the value field of parameter i (its text is selected whole), type, press Return.
    void typeInto(int32_t i, const char* text)
    {
        CTextEdit* field = editor->valueEdits[i];
        ASSERT_NE(field, nullptr) << "parameter " << i << " has no value field";
        click(field->getViewSize().getCenter());
        typeText(text);
        key(kKeyReturn);
    }
    // Open a menu by a click and take entry `index` of its list with the keyboard.
    void chooseFromMenu(const CPoint& where, int32_t index)
    {
        click(where);
        for (int32_t n = 0; n <= index; ++n)
            key(kKeyDown);
        key(kKeyReturn);
    }
    // Factory preset p from the preset menu: its category, then its place in the category.
    void choosePreset(int32_t p)
    {
        const int32_t category = factoryPresetCategory[p];
        int32_t first = p;
        while (first > 0 && factoryPresetCategory[first - 1] == category)
            --first;
        click(kOnPresetLabel);
        for (int32_t n = 0; n <= category; ++n)
            key(kKeyDown);
        key(kKeyRight); // opens the category on its first preset
        for (int32_t n = first; n < p; ++n)
            key(kKeyDown);
        key(kKeyReturn);
    }
    void dismissCredits() { click(kOnCredits); }

    // The centre of knob `tag`.
    CPoint knobCentre(int32_t tag) const
    {
        return editor->controls[tag]->getViewSize().getCenter();
    }
    // The first control of the main page with this tag.
    CControl* mainPageControl(int32_t tag) const
    {
        for (int32_t i = 0; i < editor->mainPage->getNbViews(); ++i)
            if (CView* v = editor->mainPage->getView(i); v->isTypeOf("CControl"))
                if (static_cast<CControl*>(v)->getTag() == tag)
                    return static_cast<CControl*>(v);
        return nullptr;
    }
    std::string labelText() const { return editor->presetLabel->getText(); }
    bool labelIsBold() const
    {
        const CFontRef font = editor->presetLabel->getFont();
        return std::strcmp(font->getName(), "Arial") == 0 && font->getSize() == 14 &&
               font->getStyle() == kBoldFace;
    }
    bool labelIsNormal() const { return editor->presetLabel->getFont() == kNormalFontSmall; }

    std::unique_ptr<Duskmere> effect;
    DuskmereEditor* editor = nullptr;
    CFrame* frame = nullptr;
};

// The window open on its main page, after the first tick (which also takes the program change
// of construction).
class MainPageWindow : public EditorWindow
{
protected:
    void SetUp() override
    {
        EditorWindow::SetUp();
        open();
        dismissCredits();
        tick();
    }
};
