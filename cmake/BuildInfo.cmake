# Run at every build (cmake -P): writes the version and the current commit into OUTPUT, touching
# the file only when they change, so that a new commit relinks arcade and nothing else.
execute_process(
  COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12 --exclude=*
  OUTPUT_VARIABLE commit
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [[
#include "app/BuildInfo.h"

namespace app {

const char* const BuildVersion = "@VERSION@";
const char* const BuildCommit = "@commit@";

}  // namespace app
]] @ONLY)
