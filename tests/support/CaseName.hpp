// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <string>

/// Names each case of a parameterised test after the case's own name field, so that the test
/// lists show "Suite/Test/ThatName" instead of a dump of the case's bytes.
struct CaseName
{
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};
