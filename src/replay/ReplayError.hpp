// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

/// A replay file that cannot be played: what is wrong with it, in a few words.
class ReplayError : public std::runtime_error
{
public:
    explicit ReplayError(const std::string& reason) : std::runtime_error(reason) {}
};
