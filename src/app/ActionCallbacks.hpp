// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ActionContext.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

/// The callbacks connected to each action, by action identifier.
class ActionCallbacks
{
public:
    /// A function run when its action is triggered.
    using Callback = std::function<void(ActionContext)>;

    /// Adds a callback for the action; callbacks of one action run in the order connected.
    void connect(const std::string& actionId, Callback callback);

    /// Runs every callback of the context's action once.
    void trigger(const ActionContext& context) const;

private:
    std::map<std::string, std::vector<Callback>> m_callbacks; ///< Callbacks by action identifier
};
