#pragma once
#include <cstdint>

// Random integers in an inclusive range, drawn from the runtime's uniform source.
class RandomNumber {
public:
    RandomNumber();
    // floor(r * (max - min + 1)) + min, with r uniform in [0, 1).
    static std::int32_t randomNumWithin(double min, double max);
    // Keeps the range and draws from it.
    std::int32_t randomRange(std::int32_t min, std::int32_t max);
    // A draw from the kept range; 0 before any randomRange.
    std::int32_t random();

private:
    std::int32_t _min = 0;
    std::int32_t _max = 0;
};
