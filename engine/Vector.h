#pragma once

namespace tw {

// A point or displacement in character cells; y grows downwards.
class Vector {
public:
    float x = 0.0f;
    float y = 0.0f;

    Vector() = default;
    Vector(float x, float y) : x(x), y(y) {}

    float length() const;

    Vector operator+(const Vector& other) const { return Vector(x + other.x, y + other.y); }
    Vector operator*(float factor) const { return Vector(x * factor, y * factor); }
    bool operator==(const Vector& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Vector& other) const { return !(*this == other); }
};

}  // namespace tw
