// The editor window: built whole at every open from the embedded bitmaps, taken down whole at
// every close. Between the two the editor keeps only the preset label's text and whether the
// workshop strip was covered.
#include "BuildInfo.h"
#include "editor/CFFTGraph.h"
#include "editor/CReverbCurve.h"
#include "editor/DuskmereEditor.h"
#include "editor/EditorLayout.h"
#include "editor/PresetLabel.h"
#include "effect/Duskmere.h"
#include "effect/ValueMapping.h"
#include "platform/gui/vstgui.h"

#include <cstring>

namespace
{
// Value fields: white text (black on the mix field) at this alpha.
constexpr uint8_t kFieldTextAlpha = 200;
constexpr uint8_t kPresetLabelAlpha = 150;
constexpr uint8_t kSyncTextAlpha = 230;

constexpr CColor kEarlyCurveColor(255, 0, 0, 255);
constexpr CColor kLateCurveColor(0, 0, 183, 255);
// The preset menu's and the Type menu's own texts stay invisible: the label and the room
// picture under them show what they hold.
constexpr CColor kInvisibleText(0, 0, 0, 0);

constexpr CRect toRect(const CLayoutRect& r)
{
    return CRect(r.left, r.top, r.right, r.bottom);
}

constexpr int kNumMeters = layout::kNumMeters;
constexpr int kMeterLeds = layout::kMeterHeight; // one per pixel row

constexpr CRect kMainPageRect(0, 0, layout::kWindowWidth, layout::kWindowHeight);
constexpr CPoint kCoverOrigin(0, layout::kStripTop);
constexpr CRect kLockRect = toRect(layout::kMixLock);
constexpr CRect kCurveRect = toRect(layout::kCurve);
constexpr CRect kSpectrumRect = toRect(layout::kSpectrum);
constexpr CRect kRoomPictureRect = toRect(layout::kRoomPicture);
constexpr int32_t kRoomFrames = layout::kRoomFrames;
constexpr CCoord kRoomFrameHeight = layout::kRoomFrameHeight;
constexpr float kRoomPictureMiddle = 0.5f; // until the first tick shows the Type value
constexpr CRect kPresetLabelRect = toRect(layout::kPresetLabel);
constexpr CRect kPresetMenuRect = toRect(layout::kPresetMenu);
constexpr CRect kTypeMenuRect = toRect(layout::kTypeMenu);
constexpr CRect kSyncMenuRect = toRect(layout::kSyncMenu);
constexpr CRect kCreditsShowRect = toRect(layout::kLogo);
constexpr CRect kWorkshopHideRect = toRect(layout::kHideTab);
constexpr CRect kCreditsHideRect = kMainPageRect;
constexpr CRect kVersionRect = toRect(layout::kVersionLabel);

constexpr CCoord kTypeFontSize = 20;
// CAnimKnob counts the frames of its strip itself; the count it is built with is not used.
constexpr int32_t kUnusedKnobFrameCount = 1000;
// With the fine-adjust modifier a drag moves five times more slowly.
constexpr float kKnobZoomFactor = 5.0f;
// One wheel notch moves a tenth of the range.
constexpr float kKnobWheelInc = 0.1f;

CRect bitmapRect(const CPoint& origin, const CBitmap* bitmap)
{
    return CRect(origin, CPoint(bitmap->getWidth(), bitmap->getHeight()));
}

// The text views and menus draw no background behind their text.
void makeTransparentText(CParamDisplay* view, CFontRef font, const CColor& color)
{
    if (font)
        view->setFont(font);
    view->setFontColor(color);
    view->setTransparency(true);
    view->setAntialias(true);
}

// A font the window makes itself: the view remembers it, the window lets go of it at once.
void setOwnFont(CParamDisplay* view, const char* name, CCoord size, int32_t style)
{
    CFontDesc* font = new CFontDesc(name, size, style);
    view->setFont(font);
    font->forget();
}

// What open holds while it builds the window: the frame until the editor stores it, the
// bitmaps until the views hold them, the value fields until their page does. Whatever is still
// held when open ends is let go, so a window whose building ran out of memory leaves nothing.
struct CWindowParts
{
    CFrame* frame = nullptr;
    CBitmap* bitmaps[layout::kNumBitmaps] = {}; // every bitmap of the layout, once
    CTextEdit* fields[kNumParams] = {};

    CWindowParts() = default;
    CWindowParts(const CWindowParts&) = delete;
    CWindowParts& operator=(const CWindowParts&) = delete;
    ~CWindowParts()
    {
        for (CTextEdit* field : fields)
            if (field)
                field->forget();
        if (frame)
            frame->forget();
        for (CBitmap* bitmap : bitmaps)
            if (bitmap)
                bitmap->forget();
    }
};

void addPresetSubmenus(COptionMenu* presetMenu, CControlListener* listener)
{
    // The entries hold the sub-menus; the references taken here are let go at the end, also
    // when memory runs out half-way.
    struct CSubmenus
    {
        COptionMenu* menus[kNumFactoryCategories] = {};
        ~CSubmenus()
        {
            for (COptionMenu* submenu : menus)
                if (submenu)
                    submenu->forget();
        }
    } held;
    COptionMenu*(&categories)[kNumFactoryCategories] = held.menus;
    int32_t category = -1;
    for (int32_t j = 0; j < kNumFactoryPresets; ++j)
    {
        if (factoryPresetCategory[j] > category && category + 1 < kNumFactoryCategories)
        {
            ++category;
            // The tag is that of the category's first preset, so a choice's preset index is
            // the sub-menu's tag plus the item's position, less kTagPresetSubmenu.
            categories[category] =
                new COptionMenu(kPresetMenuRect, listener, kTagPresetSubmenu + j);
            presetMenu->addEntry(categories[category], factoryCategoryNames[category]);
        }
        if (category >= 0)
            categories[category]->addEntry(factoryPresetNames[j]);
    }
}
} // namespace

bool DuskmereEditor::buildWindow(void* parent)
{
    Duskmere& fx = *duskmere();

    // Nothing of an earlier window is reachable any more.
    opened = false;
    for (int32_t i = 0; i < kNumParams; ++i)
    {
        controls[i] = nullptr;
        valueEdits[i] = nullptr;
    }
    mainPage = creditsPage = workshopCover = nullptr;
    for (CVuMeter*& meter : meters)
        meter = nullptr;
    roomPicture = nullptr;
    reverbCurve = nullptr;
    earlyGraph = lateGraph = nullptr;
    presetLabel = nullptr;
    presetMenu = nullptr;
    currentPreset = -1;

    // Each view remembers the bitmaps it uses; the references taken here are let go when
    // open ends (the pixels are decoded once per process, at their first drawing).
    CWindowParts parts;
    CBitmap** held = parts.bitmaps;
    CBitmap* background = *held++ = new CBitmap(kBackgroundBitmap);
    CBitmap* credits = *held++ = new CBitmap(kCreditsBitmap);
    CBitmap* cover = *held++ = new CBitmap(kCoverBitmap);
    CBitmap* meterBitmap = *held++ = new CBitmap(kMeterBitmap);
    CBitmap* lockBitmap = *held++ = new CBitmap(kLockSwitchBitmap);
    CBitmap* roomBitmap = *held++ = new CBitmap(kRoomPictureBitmap);
    CBitmap* strips[kNumKnobStrips];
    for (int k = 0; k < kNumKnobStrips; ++k)
        strips[k] = *held++ = new CBitmap(knobStrips[k].resource);

    // The frame, with a window of its own only inside a real parent. A frame that got no
    // image to draw into, or no window inside the parent it was given, opens nothing.
    const CRect frameRect = bitmapRect(CPoint(0, 0), background);
    CFrame* newFrame = parts.frame = new CFrame(frameRect, parent, this);
    if (!newFrame->hasImage() || (parent && !newFrame->hasPlatformWindow()))
        return false;

    // The three pages, the credits page on top.
    mainPage = new CViewContainer(kMainPageRect, background);
    newFrame->addView(mainPage);
    workshopCover = new CViewContainer(bitmapRect(kCoverOrigin, cover), cover);
    newFrame->addView(workshopCover);
    creditsPage = new CViewContainer(frameRect, credits);
    newFrame->addView(creditsPage);

    // Every open starts on the credits page.
    creditsShown = true;
    creditsPage->setVisible(true);
    mainPage->setVisible(false);
    workshopCover->setVisible(coverVisible);
    mainPage->invalid();
    workshopCover->invalid();
    creditsPage->invalid();

    // Meters, in the order of the effect's peak levels.
    for (int k = 0; k < kNumMeters; ++k)
    {
        const CPoint corner(layout::kMeterLeft[k], layout::kMeterTop);
        CVuMeter* meter = new CVuMeter(bitmapRect(corner, meterBitmap), meterBitmap, nullptr,
                                       kMeterLeds, kVertical);
        meter->setValue(0.0f);
        meter->setTransparency(false);
        mainPage->addView(meter);
        meters[k] = meter;
    }

    // Knobs, the LOCK switch after the mix knob; the value fields are added later, above
    // everything they could overlap.
    CTextEdit** fields = parts.fields;
    for (const CKnobRow& k : knobTable)
    {
        const CStripInfo& strip = knobStrips[static_cast<int>(k.strip)];
        CAnimKnob* knob =
            new CAnimKnob(toRect(k.knob), this, k.tag, kUnusedKnobFrameCount, strip.frameHeight,
                          strips[static_cast<int>(k.strip)], CPoint(0, 0));
        knob->setValue(fx.getParameter(k.tag));
        knob->setTransparency(false);
        knob->setZoomFactor(kKnobZoomFactor);
        knob->setWheelInc(kKnobWheelInc);
        mainPage->addView(knob);
        controls[k.tag] = knob;
        if (k.hasField)
            fields[k.tag] = new CTextEdit(toRect(k.field), this, kTagValueEdit + k.tag, "");

        if (k.tag == kParamDryWet)
        {
            // The lock is shown as the user left it: mixLocked outlives the window.
            const bool locked = fx.mixLocked.load(std::memory_order_relaxed);
            COnOffButton* lock = new COnOffButton(kLockRect, this, kTagMixLock, lockBitmap);
            lock->setValue(locked ? 1.0f : 0.0f);
            knob->setMouseEnabled(!locked);
            mainPage->addView(lock);
        }
    }

    // The decay curve; its data comes with updateReverbCurve at the end.
    reverbCurve = new CReverbCurve(kCurveRect, this, -1, nullptr);
    reverbCurve->setTransparency(true);
    mainPage->addView(reverbCurve);

    // The two spectra in one place, the late one drawn over the early one.
    earlyGraph = new CFFTGraph(kSpectrumRect, this, kEarlyCurveColor);
    mainPage->addView(earlyGraph);
    lateGraph = new CFFTGraph(kSpectrumRect, this, kLateCurveColor);
    mainPage->addView(lateGraph);

    // The room picture; the tick brings it to the Type value.
    roomPicture = new CMovieBitmap(kRoomPictureRect, this, kTagRoomPicture, kRoomFrames,
                                   kRoomFrameHeight, roomBitmap, CPoint(0, 0));
    roomPicture->setValue(kRoomPictureMiddle);
    mainPage->addView(roomPicture);

    // The preset label, under the preset menu.
    presetLabel = new CTextLabel(kPresetLabelRect);
    presetLabel->setText(kNoPresetText);
    makeTransparentText(presetLabel, kNormalFontSmall, CColor(0, 0, 0, kPresetLabelAlpha));
    mainPage->addView(presetLabel);

    // The preset menu over it: a click on the label opens the categories.
    presetMenu = new COptionMenu(kPresetMenuRect, this, kTagPresetMenu);
    mainPage->addView(presetMenu);
    makeTransparentText(presetMenu, nullptr, kInvisibleText);
    addPresetSubmenus(presetMenu, this);
    presetMenu->setValue(0.0f);

    // The label names the preset the values match. A text kept from the last window
    // comes back only where it can still be true: no preset matches (it names a modified
    // preset, or no preset) and no program has been applied since it was kept. This open
    // matches the values as they are, so it takes the program change flag the tick would
    // otherwise match again.
    const bool programApplied = fx.programChanged.exchange(false, std::memory_order_acquire);
    matchFactoryPreset();
    if (savedPresetLabel[0] != '\0' && currentPreset < 0 && !programApplied)
    {
        setPresetLabelFont(presetLabel, false);
        presetLabel->setText(savedPresetLabel);
    }

    // The menus hold item indexes, not normalized values.
    COptionMenu* typeMenu = new COptionMenu(kTypeMenuRect, this, kParamType);
    mainPage->addView(typeMenu);
    setOwnFont(typeMenu, "Arial", kTypeFontSize, kBoldFace);
    makeTransparentText(typeMenu, nullptr, kInvisibleText);
    for (int32_t k = 0; k < kNumSizes; ++k)
        typeMenu->addEntry(sizeNames[k]);
    typeMenu->setValue(static_cast<float>(valueToSizeIndex(fx.getParameter(kParamType))));
    controls[kParamType] = typeMenu;

    COptionMenu* syncMenu = new COptionMenu(kSyncMenuRect, this, kParamLrSync);
    mainPage->addView(syncMenu);
    makeTransparentText(syncMenu, kNormalFontVerySmall, CColor(0, 0, 0, kSyncTextAlpha));
    for (int32_t k = 0; k < kNumSyncChoices; ++k)
        syncMenu->addEntry(syncNames[k]);
    syncMenu->setValue(static_cast<float>(valueToSyncIndex(fx.getParameter(kParamLrSync))));
    controls[kParamLrSync] = syncMenu;

    // The logo brings the credits back; the HIDE tab covers the workshop strip.
    mainPage->addView(new CKickButton(kCreditsShowRect, this, kTagCreditsShow, nullptr));
    mainPage->addView(new CKickButton(kWorkshopHideRect, this, kTagWorkshopHide, nullptr));

    // The value fields, in parameter order.
    for (int32_t i = 0; i < kNumParams; ++i)
    {
        CTextEdit* field = fields[i];
        if (!field)
            continue;
        char text[kValueTextLength + 1];
        getValueText(i, text);
        field->setText(text);
        if (i == kParamDryWet)
        {
            makeTransparentText(field, kNormalFontSmall, CColor(0, 0, 0, kFieldTextAlpha));
            field->setBackColor(CColor(255, 255, 255, 255));
        }
        else
        {
            makeTransparentText(field, kNormalFontSmall, CColor(255, 255, 255, kFieldTextAlpha));
        }
        fields[i] = nullptr; // the page holds it from here on
        mainPage->addView(field);
        valueEdits[i] = field;
    }

    // A click anywhere on the credits page, or on the cover, takes it away.
    creditsPage->addView(new CKickButton(kCreditsHideRect, this, kTagCreditsHide, nullptr));
    workshopCover->addView(
        new CKickButton(bitmapRect(CPoint(0, 0), cover), this, kTagWorkshopShow, nullptr));

    // The version of this build, on both pages.
    for (CViewContainer* page : {creditsPage, mainPage})
    {
        CTextLabel* version = new CTextLabel(kVersionRect, kVersionText);
        version->setHoriAlign(kLeftText);
        makeTransparentText(version, kNormalFontSmaller, CColor(0, 0, 0, 255));
        page->addView(version);
    }

    // Knobs follow straight mouse travel.
    setKnobMode(kLinearMode);

    // What the controls show now is the reference a change is measured against.
    for (CControl* control : controls)
        if (control)
            control->setDefaultValue(control->getValue());

    // The views hold their bitmaps now; open's own references go when `parts` does.

    // Only now may the tick and the controls' handler touch the window.
    parts.frame = nullptr;
    frame = newFrame;
    opened = true;
    updateReverbCurve();
    return true;
}

void DuskmereEditor::takeDownWindow()
{
    opened = false;
    if (!frame)
        return;
    std::strncpy(savedPresetLabel, presetLabel ? presetLabel->getText() : "",
                 sizeof(savedPresetLabel) - 1);
    savedPresetLabel[sizeof(savedPresetLabel) - 1] = '\0';
    coverVisible = workshopCover && workshopCover->isVisible();
    // Releasing the frame releases every page, view, bitmap and font in it.
    CFrame* oldFrame = frame;
    frame = nullptr;
    oldFrame->forget();
}
