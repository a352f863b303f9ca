// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Headings are degrees; the trigonometry works in radians. Every conversion goes through these
// single-precision factors, so that a heading comes out to the same bit wherever it is worked out.

/// Degrees in one radian.
constexpr float DegreesPerRadian = 57.295776f;

/// Radians in one degree.
constexpr float RadiansPerDegree = 0.017453292f;

/// A whole turn in degrees: new creatures and turrets get a random heading below it.
constexpr float FullTurn = 360.f;
