/*
 * Sets only the time-point index; the other members start at their defaults.
 */
#include "sim/WorldState.hpp"

WorldState::WorldState(int index) : index(index) {}
