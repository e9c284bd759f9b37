#pragma once

namespace tw {

// A point or displacement in character cells; y grows downwards.
class Vector {
public:
    // Cells to the right.
    float x = 0.0f;
    // Cells downwards; row 0 is the top row.
    float y = 0.0f;

    Vector() = default;
    // The point or displacement (x, y).
    Vector(float across, float down) : x(across), y(down) {}

    // The Euclidean length.
    float length() const;

    // The sum, component by component.
    Vector operator+(const Vector& other) const { return Vector(x + other.x, y + other.y); }
    // Both components scaled by the factor.
    Vector operator*(float factor) const { return Vector(x * factor, y * factor); }
    // Equal when both components are.
    bool operator==(const Vector& other) const { return x == other.x && y == other.y; }
    // Different when either component is.
    bool operator!=(const Vector& other) const { return !(*this == other); }
};

}  // namespace tw
