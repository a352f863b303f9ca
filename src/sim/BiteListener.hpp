// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/System/Vector2.hpp>

/// What the World tells of the bites it plays, for whatever keeps track of where humans were
/// bitten. It is told of every bite, silent or not, and changes nothing in the world. Tests plug
/// in a recorder.
class BiteListener
{
public:
    virtual ~BiteListener() = default;

    /// A zombie has bitten the human standing at the position, which turns into a zombie.
    virtual void humanBitten(sf::Vector2f position) = 0;
};
