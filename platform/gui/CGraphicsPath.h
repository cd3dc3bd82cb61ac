#pragma once

// An outline of straight and cubic Bezier segments, made by CDrawContext::createGraphicsPath
// and drawn by CDrawContext::drawGraphicsPath. The path only records its elements, so any
// context can draw or inspect it. Release it with forget(). Editor thread only.

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CRect.h"

#include <vector>

class CGraphicsPath : public CBaseObject
{
public:
    struct Element
    {
        enum Type
        {
            kBeginSubpath, // points[0]: the start
            kLine,         // points[0]: the end
            kBezierCurve,  // points[0], points[1]: the control points; points[2]: the end
            kCloseSubpath  // back to the start of the subpath
        } type;
        CPoint points[3];
    };

    void beginSubpath(const CPoint& start);
    void addLine(const CPoint& to);
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end);
    void closeSubpath();
    // A closed subpath around the rectangle.
    void addRect(const CRect& rect);

    const std::vector<Element>& getElements() const { return elements; }
    // The end of the last element; (0, 0) for an empty path.
    CPoint getCurrentPosition() const;

private:
    std::vector<Element> elements;
};
