// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ActionCallbacks.hpp"

// Appends callbacks to a list per identifier and runs that list on a trigger; an identifier
// without one does nothing.
void ActionCallbacks::connect(const std::string& actionId, Callback callback)
{
    m_callbacks[actionId].push_back(std::move(callback));
}

void ActionCallbacks::trigger(const ActionContext& context) const
{
    const auto found = m_callbacks.find(context.actionId);
    if (found == m_callbacks.end())
        return;
    // A callback must not connect to this same action: growing the list would invalidate the loop.
    for (const Callback& callback : found->second)
        callback(context);
}
