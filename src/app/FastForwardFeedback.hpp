// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/System/Time.hpp>

/// When a forward jump's fast-forward starts answering the window, and how often it does then.
struct FastForwardFeedback
{
    sf::Time after = sf::seconds(0.25f);      ///< Time into the fast-forward before the first answer
    sf::Time every = sf::seconds(1.f / 30.f); ///< Time between answers from then on
};
