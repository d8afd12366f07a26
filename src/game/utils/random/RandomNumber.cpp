#include "utils/random/RandomNumber.h"

#include <cmath>
#include <limits>

#include "runtime/Runtime.h"

namespace {
// NaN and infinities become 0, and values outside the range clamp to the nearest limit, because
// casting them directly would be undefined.
std::int32_t toInt32(double v) {
    if (!std::isfinite(v)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (v < lo) return std::numeric_limits<std::int32_t>::min();
    if (v > hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

double draw(double min, double max) {
    double r = rt::Runtime::get().random().next();
    // The + 1 makes max reachable: for 1 to 6, r = 0.99 gives floor(5.94) + 1 = 6.
    return std::floor(r * (max - min + 1)) + min;
}
}  // namespace

RandomNumber::RandomNumber() : _min(0) {}

std::int32_t RandomNumber::randomNumWithin(double min, double max) { return toInt32(draw(min, max)); }

std::int32_t RandomNumber::randomRange(std::int32_t min, std::int32_t max) {
    _min = min;
    _max = max;
    return random();
}

std::int32_t RandomNumber::random() { return toInt32(draw(static_cast<double>(_min), static_cast<double>(_max))); }
