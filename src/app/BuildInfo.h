#pragma once

namespace app {

// Written at build time: the project's version and the commit the program was built from
// ("unknown" outside a git checkout, with "-dirty" when the tree had changes).
extern const char* const BuildVersion;
extern const char* const BuildCommit;

}  // namespace app
