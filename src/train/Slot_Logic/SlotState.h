/*
 * Tells whether a slot is free or holds a turret.
 */
#pragma once

namespace Scripts::Slot_Logic {

enum class SlotState { Empty = 0, Busy = 1 };

}  // namespace Scripts::Slot_Logic
