// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the settings reader: any bytes are read as a settings file; every value
// read must be one the game can use, and the settings must come back the same once written and
// read again (see settingsProblem). A crash, a sanitizer report or a problem is a finding; every
// finding is kept in tests/fuzz/settings-regressions/, which test_fuzz replays.

#include "fuzz/FuzzFinding.hpp"
#include "fuzz/SettingsCheck.hpp"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = settingsProblem(std::string_view(reinterpret_cast<const char*>(data), size));
    stopOnFinding(problem.empty() ? problem : "settings problem: " + problem);
    return 0;
}
