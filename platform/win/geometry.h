/*
 * Gives the plain point, size and rectangle structs constructors, arithmetic and tests, without
 * adding any data to them. The conversions from the plain structs are implicit, so both kinds mix
 * freely in calls. Rectangle methods work in place and expect left <= right and top <= bottom;
 * NormalizeRect restores that order.
 */
#pragma once
// Geometry helpers over the plain POINT, SIZE and RECT of types.h, with the framework's names.
#include <algorithm>

#include "platform/win/types.h"

struct CPoint : POINT {
    constexpr CPoint() = default;
    constexpr CPoint(int x_, int y_) : POINT{x_, y_} {}
    constexpr CPoint(const POINT& p) : POINT(p) {}
    // Mouse messages carry the point in lParam.
    explicit constexpr CPoint(LPARAM lParam) : POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)} {}

    void Offset(int dx, int dy) { x += dx; y += dy; }
    CPoint operator+(const POINT& o) const { return {x + o.x, y + o.y}; }
    CPoint operator-(const POINT& o) const { return {x - o.x, y - o.y}; }
    CPoint operator-() const { return {-x, -y}; }
    CPoint& operator+=(const POINT& o) { x += o.x; y += o.y; return *this; }
    CPoint& operator-=(const POINT& o) { x -= o.x; y -= o.y; return *this; }
};

struct CSize : SIZE {
    constexpr CSize() = default;
    constexpr CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
    constexpr CSize(const SIZE& s) : SIZE(s) {}
};

struct CRect : RECT {
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    // Right and bottom are derived from the size: a corner of (10, 20) with size 30 by 5 gives 10,
    // 20, 40, 25.
    constexpr CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // Integer division drops the half: sides 0 and 5 give 2, sides -5 and 0 give -2.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Inverted sides count as empty too. 5, 5, 5, 5 is empty but not null, since IsRectNull wants
    // four zeros.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Right and bottom edges are outside, as on the home platform.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    // Shifts by the distance to the new corner, so width and height stay.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    // Each side moves, so the width grows by twice dx: 10 wide inflated by 3 is 16 wide.
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // False and an empty rectangle when they do not overlap.
    bool IntersectRect(const RECT& a, const RECT& b) {
        // Sides 0..10 and 5..20 give 5..10; sides 0..5 and 8..10 give 8..5, which counts as empty.
        // The four results are computed before SetRect stores them, so a or b may be this
        // rectangle itself.
        SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
        if (IsRectEmpty()) { SetRectEmpty(); return false; }
        return true;
    }
    bool UnionRect(const RECT& a, const RECT& b) {
        // An empty rectangle adds nothing, wherever it lies: the result is then the other one, not
        // a box stretched to its corner.
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty()) *this = rb;
        else if (rb.IsRectEmpty()) *this = ra;
        else SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
        // False only when both are empty.
        return !IsRectEmpty();
    }

    // Lets a rectangle be passed where a pointer is expected; the callee then writes into this
    // object.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};
