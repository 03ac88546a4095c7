#include "engine/net/Downloads.h"

namespace engine {

void Downloads::DeliverCompleted() {}

}  // namespace engine
