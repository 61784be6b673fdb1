#pragma once

// Every term of the galaxy's fragment stage turns at a whole multiple of its SPEED,
// 0.1 rad/s, and only inside cos and sin: the picture repeats every 20π seconds.
inline constexpr double kGalaxyPeriodSeconds = 20.0 * 3.14159265358979323846;

// The shader's time for `seconds` of clock: wrapped into [0, kGalaxyPeriodSeconds) in
// double, so that after any uptime a float still tells frames apart and the shader's
// angles stay as small as in the first minute.
float galaxyTime(double seconds);
