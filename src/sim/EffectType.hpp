// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Kinds of particle effect the simulation asks for.
enum EffectType : int
{
    Trail = 0,
    Death = 1,
    Infection = 2,
    Impact = 3,
    Explosion = 4
};
