#pragma once

#include "castle/LevelOneController.h"

// The second road controller of the scene: the same two followers as LevelOneController.
class LevelTwoController final : public LevelOneController {};
