// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

/// Thrown when the memory one part of the game needs cannot be had: the message names that part,
/// so that a map too large for the machine says what ran short instead of a bare allocation failure.
class OutOfMemory : public std::runtime_error
{
public:
    /// "Not enough memory for " + what + ".", such as "the map's world".
    explicit OutOfMemory(const std::string& what) : std::runtime_error("Not enough memory for " + what + ".") {}
};
