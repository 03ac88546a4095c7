#pragma once

namespace Scripts::Input_Logic {

// FinishDragging: released in the previous frame, clean-up pending.
enum class DragState { Empty = 0, Busy = 1, FinishDragging = 2 };

}  // namespace Scripts::Input_Logic
