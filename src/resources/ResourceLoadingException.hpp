// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

/// Thrown when an asset file cannot be loaded.
class ResourceLoadingException : public std::runtime_error
{
public:
    explicit ResourceLoadingException(const std::string& message) : std::runtime_error(message) {}
};
