// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

/// Weak handle to something that can be removed from elsewhere, such as a particle emitter.
///
/// Copies share the same target. Destroying a handle leaves the target alone; disconnecting
/// through any copy removes the target once, and does nothing when it is already gone.
class Connection
{
public:
    /// The remover is kept alive by the owner of the target for as long as the target exists.
    using Remover = std::function<void()>;

    /// An empty handle, connected to nothing.
    Connection() = default;

    /// A handle on the target whose remover is owned elsewhere.
    explicit Connection(const std::shared_ptr<Remover>& remover) : m_remover(remover) {}

    /// True while the target still exists.
    bool isConnected() const { return !m_remover.expired(); }

    /// Removes the target if it still exists.
    void disconnect()
    {
        // Hold the remover while it runs: running it usually destroys its owner's copy.
        if (std::shared_ptr<Remover> remover = m_remover.lock())
            (*remover)();
        m_remover.reset();
    }

private:
    std::weak_ptr<Remover> m_remover; ///< Expires when the target is removed
};
