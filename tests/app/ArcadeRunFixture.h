#pragma once

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace app::testing {

// A data directory of the test's own for runs of the arcade binary.
class ArcadeRunFixture : public ::testing::Test {
protected:
    // The option that points a run at it, with a space on either side.
    std::string DataArgument() const { return " --data-dir '" + dataDirectory.string() + "' "; }

    const support::TempDir data;
    const std::filesystem::path& dataDirectory = data.Path();
};

}  // namespace app::testing
