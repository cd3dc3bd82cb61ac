#include "editor/CReverbCurve.h"

#include "editor/TruncToInt.h"
#include "platform/gui/CDrawContext.h"

#include <cmath>
#include <cstring>

namespace
{
const CColor kTailFrameColor(255, 255, 255, 180);
const CColor kTailFillColor(255, 255, 255, 120);
const CColor kLeftTapColor(0, 0, 0, 255);
const CColor kRightTapColor(70, 70, 70, 255);

float shownGain(float gain)
{
    return gain > 0.0f ? gain : 0.0f;
}
} // namespace

CReverbCurve::CReverbCurve(const CRect& size, CControlListener* listener, int32_t tag,
                           CBitmap* background)
    : CControl(size, listener, tag, background)
{
}

CReverbCurve::CReverbCurve(const CReverbCurve& other) = default;

CReverbCurve::~CReverbCurve() = default;

bool CReverbCurve::isTypeOf(const char* name) const
{
    return (name && std::strcmp(name, "CReverbCurve") == 0) || CControl::isTypeOf(name);
}

CView* CReverbCurve::newCopy() const
{
    return new CReverbCurve(*this);
}

void CReverbCurve::setEarlyTaps(const double (&leftSeconds)[kCurveTaps],
                                const double (&rightSeconds)[kCurveTaps], float erLevel,
                                float typeGain, const float (&gainSettings)[kCurveTaps])
{
    curveTaps(leftSeconds, erLevel, typeGain, gainSettings, tapMs[0], tapGain[0]);
    curveTaps(rightSeconds, erLevel, typeGain, gainSettings, tapMs[1], tapGain[1]);
    for (auto& side : tapGain)
        for (float& gain : side)
            gain = shownGain(gain);
}

void CReverbCurve::setTail(int32_t startMs, float level)
{
    tailStartMs = startMs;
    tailLevel = std::isnan(level) ? 0.0f : level;
}

void CReverbCurve::draw(CDrawContext* context)
{
    const CRect& r = getViewSize();
    const double width = r.right - r.left;
    const int32_t h = truncToInt(r.bottom - r.top);

    context->setDrawMode(kAntiAliasing);
    context->setFrameColor(kTailFrameColor);
    context->setFillColor(kTailFillColor);
    context->setLineWidth(2);

    for (int k = 0; k < kCurveTaps; ++k)
    {
        context->setFrameColor(kLeftTapColor);
        const double leftX = curveTapX(r.left, width, tapMs[0][k], 2);
        context->moveTo(CPoint(leftX, r.top + h));
        context->lineTo(CPoint(leftX, r.top + curveTapTop(h, tapGain[0][k])));

        context->setFrameColor(kRightTapColor);
        const double rightX = curveTapX(r.left, width, tapMs[1][k], 1);
        context->moveTo(CPoint(rightX, r.top + h));
        context->lineTo(CPoint(rightX, r.top + curveTapTop(h, tapGain[1][k])));
    }

    const CurveTail tail = curveTail(r.left, r.top, r.right, r.bottom, tailStartMs, tailLevel);
    if (tail.visible)
    {
        context->setFrameColor(kTailFrameColor);
        const CPoint triangle[3] = {CPoint(tail.startX, r.bottom), CPoint(tail.apexX, tail.apexY),
                                    CPoint(tail.endX, r.bottom)};
        context->drawPolygon(triangle, 3, kDrawFilledAndStroked);
    }

    setDirty(false);
}
