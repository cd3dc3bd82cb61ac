#pragma once

// The drawing interface the views draw through, and the drawing state it carries: colours,
// line width, draw mode, font, global alpha, the offset of the view being drawn and a clip
// rectangle. Coordinates passed in are those of the view being drawn (the coordinates of its
// parent container); the context adds the offset that the containers above it set.
//
// This base keeps the state and draws nothing. CCairoDrawContext draws with cairo (and
// COffscreenContext into an image of its own); CRecordingDrawContext records every call.
// Every operation is virtual so that a test can stand in for any of them. Editor thread only;
// the drawing calls allocate nothing of their own except createGraphicsPath.

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CColor.h"
#include "platform/gui/CFontDesc.h"
#include "platform/gui/CRect.h"

#include <cstdint>
#include <vector>

class CBitmap;
class CGraphicsPath;

enum CDrawMode : int32_t
{
    kAliasing = 0,
    kAntiAliasing = 1
};

enum CDrawStyle : int32_t
{
    kDrawStroked = 0,
    kDrawFilled,
    kDrawFilledAndStroked
};

enum CHoriTxtAlign : int32_t
{
    kLeftText = 0,
    kCenterText,
    kRightText
};

class CDrawContext : public CBaseObject
{
public:
    enum PathDrawMode
    {
        kPathFilled,
        kPathFilledEvenOdd,
        kPathStroked
    };

    // surfaceRect: the device area the context draws on; it is also the initial clip.
    explicit CDrawContext(const CRect& surfaceRect);
    ~CDrawContext() override;
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    // Drawing state. Frame colour strokes lines and outlines, fill colour fills, font colour
    // draws text. The defaults: aliased, black frame, white fill, white text, width 1,
    // kNormalFont, alpha 1, offset (0, 0), clip = the surface.
    virtual void setDrawMode(CDrawMode mode) { drawMode = mode; }
    CDrawMode getDrawMode() const { return drawMode; }
    virtual void setFrameColor(const CColor& color) { frameColor = color; }
    const CColor& getFrameColor() const { return frameColor; }
    virtual void setFillColor(const CColor& color) { fillColor = color; }
    const CColor& getFillColor() const { return fillColor; }
    virtual void setFontColor(const CColor& color) { fontColor = color; }
    const CColor& getFontColor() const { return fontColor; }
    virtual void setLineWidth(CCoord width) { lineWidth = width; }
    CCoord getLineWidth() const { return lineWidth; }
    // Remembers the font; null keeps the current one.
    virtual void setFont(CFontRef newFont);
    CFontRef getFont() const { return font; }
    // Multiplies every colour's and bitmap's alpha; 0..1.
    virtual void setGlobalAlpha(float alpha);
    float getGlobalAlpha() const { return globalAlpha; }

    // Where the coordinates of the view being drawn start on the surface.
    virtual void setOffset(const CPoint& newOffset) { offset = newOffset; }
    const CPoint& getOffset() const { return offset; }
    // Clip in the coordinates of the view being drawn, limited to the surface.
    virtual void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    virtual void resetClipRect();

    // Lines: moveTo sets the pen, lineTo draws from the pen to the point and moves the pen.
    virtual void moveTo(const CPoint& point) { penPosition = point; }
    virtual void lineTo(const CPoint& point) { penPosition = point; }
    const CPoint& getPenPosition() const { return penPosition; }
    virtual void drawLine(const CPoint& start, const CPoint& end);
    // A stroked rectangle lies inside its rectangle.
    virtual void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    virtual void drawPolygon(const CPoint* points, int32_t count, CDrawStyle style = kDrawStroked);
    void drawPolygon(const std::vector<CPoint>& points, CDrawStyle style = kDrawStroked)
    {
        drawPolygon(points.data(), static_cast<int32_t>(points.size()), style);
    }
    // One line of text in the current font and font colour, centred vertically in rect and
    // clipped to it.
    virtual void drawString(const char* string, const CRect& rect,
                            CHoriTxtAlign align = kCenterText, bool antialias = true);
    // Width in pixels of the text in the current font.
    virtual CCoord getStringWidth(const char* string);
    // Draws the bitmap's pixels from offset (in the bitmap) on into dest, unscaled, clipped
    // to dest. CBitmap::draw comes here.
    virtual void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                            float alpha = 1.f);

    // A new empty path (the caller forgets it), or null when the context draws no paths.
    virtual CGraphicsPath* createGraphicsPath();
    // Filled with the fill colour, or stroked with the frame colour and line width.
    virtual void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled);
    // Off: createGraphicsPath answers null, as a back end without paths would.
    void setGraphicsPathSupport(bool on) { pathsSupported = on; }
    bool getGraphicsPathSupport() const { return pathsSupported; }

    const CRect& getSurfaceRect() const { return surfaceRect; }

protected:
    // The clip in surface coordinates.
    const CRect& getDeviceClip() const { return deviceClip; }

private:
    CRect surfaceRect;
    CRect deviceClip;
    CPoint offset;
    CPoint penPosition;
    CColor frameColor = kBlackCColor;
    CColor fillColor = kWhiteCColor;
    CColor fontColor = kWhiteCColor;
    CCoord lineWidth = 1;
    CDrawMode drawMode = kAliasing;
    CFontRef font = nullptr;
    float globalAlpha = 1.f;
    bool pathsSupported = true;
};
