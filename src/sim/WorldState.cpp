// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/WorldState.hpp"

// Sets only the index; the other members keep their defaults.
WorldState::WorldState(int index) : index(index) {}
