// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timeline/DefeatOutlook.hpp"

#include <string>
#include <vector>

/// What the defeat banner says while every human is lost: its heading "Every human is lost",
/// then the entries a jump back still finds humans alive in and its price, or that none can be
/// paid for, and the seconds until the game ends.
std::vector<std::string> defeatBannerLines(const DefeatOutlook& outlook);
