// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

/// Ends a fuzzer's run on a finding: the problem goes to the error stream and the process
/// aborts, so that libFuzzer keeps the input that caused it. An empty problem is no finding.
inline void stopOnFinding(const std::string& problem)
{
    if (problem.empty())
        return;
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
}
