#include "platform/gui/CRecordingDrawContext.h"

CRecordingDrawContext::CRecordingDrawContext(const CRect& surfaceRect) : CDrawContext(surfaceRect)
{
}

CDrawCall& CRecordingDrawContext::record(CDrawCall::Kind kind)
{
    calls.emplace_back();
    CDrawCall& call = calls.back();
    call.kind = kind;
    call.offset = getOffset();
    call.frameColor = getFrameColor();
    call.fillColor = getFillColor();
    call.fontColor = getFontColor();
    call.lineWidth = getLineWidth();
    call.drawMode = getDrawMode();
    call.fontName = getFont()->getName();
    call.fontSize = getFont()->getSize();
    call.fontStyle = getFont()->getStyle();
    call.globalAlpha = getGlobalAlpha();
    return call;
}

void CRecordingDrawContext::setClipRect(const CRect& clip)
{
    CDrawContext::setClipRect(clip);
    record(CDrawCall::kClip).rect = clip;
}

void CRecordingDrawContext::lineTo(const CPoint& point)
{
    const CPoint start = getPenPosition(); // drawLine moves the pen
    drawLine(start, point);
}

void CRecordingDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    CDrawContext::moveTo(end);
    record(CDrawCall::kLine).points = {start, end};
}

void CRecordingDrawContext::drawRect(const CRect& rect, CDrawStyle style)
{
    CDrawCall& call = record(CDrawCall::kRect);
    call.rect = rect;
    call.style = style;
}

void CRecordingDrawContext::drawPolygon(const CPoint* points, int32_t count, CDrawStyle style)
{
    CDrawCall& call = record(CDrawCall::kPolygon);
    if (points && count > 0)
        call.points.assign(points, points + count);
    call.style = style;
}

void CRecordingDrawContext::drawString(const char* string, const CRect& rect, CHoriTxtAlign align,
                                       bool)
{
    CDrawCall& call = record(CDrawCall::kString);
    call.text = string ? string : "";
    call.rect = rect;
    call.style = align;
}

void CRecordingDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset,
                                       float alpha)
{
    CDrawCall& call = record(CDrawCall::kBitmap);
    call.bitmap = bitmap;
    call.rect = dest;
    call.bitmapOffset = offset;
    call.alpha = alpha;
}

void CRecordingDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode)
{
    CDrawCall& call = record(CDrawCall::kPath);
    if (path)
        call.path = path->getElements();
    call.style = mode;
}

std::vector<CDrawCall> CRecordingDrawContext::callsOf(CDrawCall::Kind kind) const
{
    std::vector<CDrawCall> result;
    for (const CDrawCall& call : calls)
        if (call.kind == kind)
            result.push_back(call);
    return result;
}
