#include "Sine.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tw {

namespace {

// Minimax polynomials for sin and cos on [-pi/4, pi/4], and pi/2 in three parts of 33
// bits each with their tails, so that n * part is exact for n below 2^20.
constexpr double S1 = -0x1.5555555555549p-3;
constexpr double S2 = 0x1.111111110f8a6p-7;
constexpr double S3 = -0x1.a01a019c161d5p-13;
constexpr double S4 = 0x1.71de357b1fe7dp-19;
constexpr double S5 = -0x1.ae5e68a2b9cebp-26;
constexpr double S6 = 0x1.5d93a5acfd57cp-33;
constexpr double C1 = 0x1.555555555554cp-5;
constexpr double C2 = -0x1.6c16c16c15177p-10;
constexpr double C3 = 0x1.a01a019cb159p-16;
constexpr double C4 = -0x1.27e4f809c52adp-22;
constexpr double C5 = 0x1.1ee9ebdb4b1c4p-29;
constexpr double C6 = -0x1.8fae9be8838d4p-37;
constexpr double TWO_OVER_PI = 0x1.45f306dc9c883p-1;
constexpr double PIO2_1 = 0x1.921fb544p+0;
constexpr double PIO2_1T = 0x1.0b4611a626331p-34;
constexpr double PIO2_2 = 0x1.0b4611a6p-34;
constexpr double PIO2_2T = 0x1.3198a2e037073p-69;
constexpr double PIO2_3 = 0x1.3198a2ep-69;
constexpr double PIO2_3T = 0x1.b839a252049c1p-104;
// Adding and taking away 1.5 * 2^52 rounds a double to the nearest integer.
constexpr double TO_INTEGER = 0x1.8p52;
constexpr double LARGEST_REDUCED = 0x1p20 * 1.5707963267948966;

double sinPolynomial(double z) {
    return S2 + z * (S3 + z * S4) + z * (z * z) * (S5 + z * S6);
}

// sin(x) for |x| <= pi/4.
double sinOfSmall(double x) {
    const double z = x * x;
    return x + z * x * (S1 + z * sinPolynomial(z));
}

// sin(x + tail) for |x| <= pi/4, tail a small correction of x.
double sinOfReduced(double x, double tail) {
    const double z = x * x;
    const double v = z * x;
    return x - ((z * (0.5 * tail - v * sinPolynomial(z)) - tail) - v * S1);
}

// cos(x + tail) for |x| <= pi/4.
double cosOfReduced(double x, double tail) {
    const double z = x * x;
    const double w = z * z;
    const double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    const double half = 0.5 * z;
    const double one_less = 1.0 - half;
    return one_less + (((1.0 - one_less) - half) + (z * r - x * tail));
}

// The biased exponent, as stored.
int exponentOf(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<int>((bits >> 52) & 0x7ff);
}

// The reduction so far, r - w, less n times one more part of pi/2 with its tail.
void takeAway(double n, double part, double part_tail, double& r, double& w, double& head) {
    const double before = r;
    w = n * part;
    r = before - w;
    w = n * part_tail - ((before - r) - w);
    head = r - w;
}

// x less the nearest multiple n of pi/2, as head + tail; n modulo 4.
int reduce(double x, double& head, double& tail) {
    const double n = (x * TWO_OVER_PI + TO_INTEGER) - TO_INTEGER;
    double r = x - n * PIO2_1;
    double w = n * PIO2_1T;
    head = r - w;
    // Where x lies near a multiple of pi/2, the subtraction cancelled bits that the
    // next parts of pi/2 give back.
    if (exponentOf(x) - exponentOf(head) > 16) {
        takeAway(n, PIO2_2, PIO2_2T, r, w, head);
        if (exponentOf(x) - exponentOf(head) > 49) {
            takeAway(n, PIO2_3, PIO2_3T, r, w, head);
        }
    }
    tail = (r - head) - w;
    return static_cast<int>(n) & 3;
}

}  // namespace

double sine(double x) {
    const double size = std::fabs(x);
    if (size <= 0x1.921fb54442d18p-1) {
        // Tiny values are their own sine; this keeps -0 and gives no underflow.
        return size < 0x1p-26 ? x : sinOfSmall(x);
    }
    if (!(size < LARGEST_REDUCED)) {
        return std::sin(x);
    }
    double head = 0;
    double tail = 0;
    switch (reduce(x, head, tail)) {
        case 0:
            return sinOfReduced(head, tail);
        case 1:
            return cosOfReduced(head, tail);
        case 2:
            return -sinOfReduced(head, tail);
        default:
            return -cosOfReduced(head, tail);
    }
}

}  // namespace tw
