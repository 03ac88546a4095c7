#pragma once

#include "engine/render/Picture.h"

namespace castle::authoring {

// Pictures drawn in code, white where they are meant to take the widget's colour.
engine::Picture Disc();
// A switch: a green track with the knob at the right, or a grey one with the knob at the left.
engine::Picture Switch(bool on);

}  // namespace castle::authoring
