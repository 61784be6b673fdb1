#include "scene/galaxy_clock.h"

#include <cmath>

float galaxyTime(double seconds) {
    double wrapped = std::fmod(seconds, kGalaxyPeriodSeconds);  // exact; keeps the sign
    if (wrapped < 0.0) wrapped += kGalaxyPeriodSeconds;
    const auto time = static_cast<float>(wrapped);
    // Just below a period, the float may round up to it.
    return time < static_cast<float>(kGalaxyPeriodSeconds) ? time : 0.0f;
}
