/*
 * A plain value type of two doubles with the usual vector arithmetic. The compound operators
 * change the vector in place, and the free operators take their vector operand by value and reuse
 * them. Comparison comes in two kinds: == is exact, while isEqualTo and isZeroLength allow a
 * tolerance.
 */
#pragma once
// A two-dimensional vector of the host's geometry library.
#include <cmath>

class AcGeVector2d {
public:
    double x = 0.0;
    double y = 0.0;

    constexpr AcGeVector2d() = default;
    constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    // Only declared here, because the class is still incomplete at this point; the constexpr
    // definitions follow after it.
    static const AcGeVector2d kIdentity;  // the zero vector
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    AcGeVector2d& set(double xx, double yy) {
        x = xx;
        y = yy;
        return *this;
    }
    // hypot avoids the overflow and underflow that squaring very large or very small components
    // can cause in lengthSqrd.
    double length() const { return std::hypot(x, y); }
    double lengthSqrd() const { return x * x + y * y; }
    bool isZeroLength(double tol = 1e-10) const { return length() <= tol; }
    // The unit vector in this direction; the zero vector stays zero.
    AcGeVector2d normal() const {
        // The test is against exact zero, not the tolerance of isZeroLength: a vector of length
        // 1e-12 counts as zero length there but still gets a unit vector here.
        double l = length();
        return l > 0 ? AcGeVector2d(x / l, y / l) : AcGeVector2d();
    }
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    // Angle from the x axis, 0 to 2 pi.
    double angle() const {
        // atan2 gives -pi to pi, so the lower half plane is shifted by a full turn: (0, -1) gives
        // -pi/2 and returns 3 pi/2.
        double a = std::atan2(y, x);
        return a < 0 ? a + 2 * M_PI : a;
    }
    bool isEqualTo(const AcGeVector2d& v, double tol = 1e-10) const {
        // Each component is compared by itself, so the distance between two equal vectors can
        // slightly exceed tol.
        return std::fabs(x - v.x) <= tol && std::fabs(y - v.y) <= tol;
    }

    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d& operator+=(const AcGeVector2d& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    AcGeVector2d& operator-=(const AcGeVector2d& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    AcGeVector2d& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    friend AcGeVector2d operator+(AcGeVector2d a, const AcGeVector2d& b) { return a += b; }
    friend AcGeVector2d operator-(AcGeVector2d a, const AcGeVector2d& b) { return a -= b; }
    friend AcGeVector2d operator*(AcGeVector2d a, double s) { return a *= s; }
    friend AcGeVector2d operator*(double s, AcGeVector2d a) { return a *= s; }
    friend bool operator==(const AcGeVector2d& a, const AcGeVector2d& b) = default;
};

inline constexpr AcGeVector2d AcGeVector2d::kIdentity{0.0, 0.0};
inline constexpr AcGeVector2d AcGeVector2d::kXAxis{1.0, 0.0};
inline constexpr AcGeVector2d AcGeVector2d::kYAxis{0.0, 1.0};
