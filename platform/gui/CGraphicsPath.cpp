#include "platform/gui/CGraphicsPath.h"

void CGraphicsPath::beginSubpath(const CPoint& start)
{
    elements.push_back({Element::kBeginSubpath, {start, CPoint(), CPoint()}});
}

void CGraphicsPath::addLine(const CPoint& to)
{
    elements.push_back({Element::kLine, {to, CPoint(), CPoint()}});
}

void CGraphicsPath::addBezierCurve(const CPoint& control1, const CPoint& control2,
                                   const CPoint& end)
{
    elements.push_back({Element::kBezierCurve, {control1, control2, end}});
}

void CGraphicsPath::closeSubpath()
{
    elements.push_back({Element::kCloseSubpath, {CPoint(), CPoint(), CPoint()}});
}

void CGraphicsPath::addRect(const CRect& rect)
{
    beginSubpath(CPoint(rect.left, rect.top));
    addLine(CPoint(rect.right, rect.top));
    addLine(CPoint(rect.right, rect.bottom));
    addLine(CPoint(rect.left, rect.bottom));
    closeSubpath();
}

CPoint CGraphicsPath::getCurrentPosition() const
{
    CPoint start;
    CPoint current;
    for (const Element& element : elements)
    {
        switch (element.type)
        {
        case Element::kBeginSubpath:
            start = current = element.points[0];
            break;
        case Element::kLine:
            current = element.points[0];
            break;
        case Element::kBezierCurve:
            current = element.points[2];
            break;
        case Element::kCloseSubpath:
            current = start;
            break;
        }
    }
    return current;
}
