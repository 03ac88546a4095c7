/*
 * Replays the bindings stored by Register against the container passed in.
 */
#include "train/Resources/ServicesInstaller.h"

namespace Scripts::Resources {

void ServicesInstaller::Inject(engine::Container& container) {
    for (const auto& bind : _bindings) bind(container);
}

}  // namespace Scripts::Resources
