#pragma once

#include "engine/net/DownloadResult.h"

#include <cstdint>

namespace engine {

// A download's result on its way from the worker to the main thread, by request number.
struct FinishedDownload {
    std::uint64_t id;
    DownloadResult result;
};

}  // namespace engine
