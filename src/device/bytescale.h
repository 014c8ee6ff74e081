#pragma once

#include <cmath>

// How a spin box shows a parameter byte: shown = zero + byte x step.
//
// A shown value goes back to the byte by rounding down to the processor's
// step (a typed -10.3 dB is the -10.5 dB step), or to the nearest step for
// the delays in tenths of a millisecond (a typed 0.7 ms is 7). The small
// tolerance keeps binary fractions such as 3.7 s from falling a step short.
struct ByteScale
{
    enum class Rounding { Down, Nearest };

    double zero = 0.0;
    double step = 1.0;
    Rounding rounding = Rounding::Down;

    static constexpr ByteScale identity() { return ByteScale{}; }
    static constexpr ByteScale linear(double zero, double step)
    {
        return ByteScale{zero, step, Rounding::Down};
    }
    static constexpr ByteScale nearest(double zero, double step)
    {
        return ByteScale{zero, step, Rounding::Nearest};
    }

    double shown(int byte) const { return zero + byte * step; }

    int byteOf(double shownValue) const
    {
        const double steps = (shownValue - zero) / step;
        if (rounding == Rounding::Nearest)
            return int(std::lround(steps));
        return int(std::floor(steps + kTolerance));
    }

private:
    static constexpr double kTolerance = 1e-6;
};
