// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <string>

/// Whether the game's error output ends with its one "EXCEPTION: " line for the message: the
/// last line, starting a line of its own, with no empty line before it, and the only such line.
/// SFML may warn about the window's context before it.
inline ::testing::AssertionResult endsWithExceptionLine(const std::string& output, const std::string& message)
{
    const std::string line = "EXCEPTION: " + message + "\n";
    if (output.size() < line.size() || output.compare(output.size() - line.size(), line.size(), line) != 0)
        return ::testing::AssertionFailure() << "the output does not end with \"" << line << "\":\n" << output;
    const std::string before = output.substr(0, output.size() - line.size());
    if (!before.empty() && before.back() != '\n')
        return ::testing::AssertionFailure() << "the line does not start a line of its own:\n" << output;
    if (before == "\n" || (before.size() >= 2 && before.compare(before.size() - 2, 2, "\n\n") == 0))
        return ::testing::AssertionFailure() << "an empty line comes before it:\n" << output;
    if (output.find("EXCEPTION:") != output.size() - line.size())
        return ::testing::AssertionFailure() << "more than one EXCEPTION line:\n" << output;
    return ::testing::AssertionSuccess();
}
