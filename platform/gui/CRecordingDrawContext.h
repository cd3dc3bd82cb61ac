#pragma once

// A draw context that draws nothing and records every drawing call with its exact arguments
// and the drawing state it was made in, for tests that check what a view draws where. Text is
// measured with the real fonts, so layouts come out as on screen. Setting up paths can be
// switched off (setGraphicsPathSupport(false)) to act as a back end without paths.
// Editor thread only; every call allocates its record.

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <string>
#include <vector>

struct CDrawCall
{
    enum Kind
    {
        kLine,    // points: from, to (moveTo/lineTo and drawLine alike)
        kRect,    // rect, style
        kPolygon, // points, style
        kString,  // text, rect, align, font
        kBitmap,  // bitmap, rect (dest), bitmapOffset, alpha
        kPath,    // path (a copy of its elements), pathMode
        kClip     // rect: the new clip (coordinates as passed)
    };

    Kind kind;
    std::vector<CPoint> points;
    CRect rect;
    int32_t style = 0; // CDrawStyle, CHoriTxtAlign or CDrawContext::PathDrawMode
    std::string text;
    const CBitmap* bitmap = nullptr;
    CPoint bitmapOffset;
    float alpha = 1.f;
    std::vector<CGraphicsPath::Element> path;
    // The state at the time of the call.
    CPoint offset;
    CColor frameColor;
    CColor fillColor;
    CColor fontColor;
    CCoord lineWidth = 1;
    CDrawMode drawMode = kAliasing;
    std::string fontName;
    CCoord fontSize = 0;
    int32_t fontStyle = 0;
    float globalAlpha = 1.f;
};

class CRecordingDrawContext : public CDrawContext
{
public:
    explicit CRecordingDrawContext(const CRect& surfaceRect = CRect(0, 0, 10000, 10000));

    void setClipRect(const CRect& clip) override;
    void lineTo(const CPoint& point) override;
    void drawLine(const CPoint& start, const CPoint& end) override;
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked) override;
    void drawPolygon(const CPoint* points, int32_t count, CDrawStyle style = kDrawStroked) override;
    void drawString(const char* string, const CRect& rect, CHoriTxtAlign align = kCenterText,
                    bool antialias = true) override;
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                    float alpha = 1.f) override;
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled) override;

    const std::vector<CDrawCall>& getCalls() const { return calls; }
    // The recorded calls of one kind, in order.
    std::vector<CDrawCall> callsOf(CDrawCall::Kind kind) const;
    void clearCalls() { calls.clear(); }

private:
    CDrawCall& record(CDrawCall::Kind kind);

    std::vector<CDrawCall> calls;
};
