#pragma once

#include "castle/authoring/CastleFigures.h"
#include "engine/anim/AnimatorState.h"

#include <string_view>
#include <vector>

namespace castle::authoring {

// The animator states of a figure of that shape and height, in the order given (the first plays
// at the start): a person swings its legs and arms, a spider bobs and lunges, a toilet rocks.
std::vector<engine::AnimatorState> FigureStates(FigureShape shape, float height,
                                                const std::vector<std::string_view>& names);

}  // namespace castle::authoring
