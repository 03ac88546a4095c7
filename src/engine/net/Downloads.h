#pragma once

#include "engine/net/DownloadLimits.h"
#include "engine/net/DownloadResult.h"
#include "engine/net/FinishedDownload.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class DownloadWorker;

// Picture downloads: fetched and decoded on a worker thread, bounded in time and size, http and
// https only (redirects too); each completion runs on the main thread in DeliverCompleted at the
// start of a later frame, never inside Download. Main thread only.
class Downloads final {
public:
    using Completion = std::function<void(const DownloadResult&)>;

    explicit Downloads(DownloadLimits limits = {});
    // Cancels the downloads in flight, without waiting for them; their completions never run.
    ~Downloads();
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

    // `done` gets the texture or an error text, unless `owner` is destroyed first: then it never
    // runs. What it throws is logged with the owner's name.
    void Download(const Component& owner, std::string_view url, Completion done);
    // The same for a completion that lives as long as the downloads.
    void Download(std::string_view url, Completion done);

    // Called by the frame loop as a frame begins: runs the completions of finished downloads.
    void DeliverCompleted();
    // Finished downloads whose completions wait for the next DeliverCompleted.
    size_t ReadyCount() const;

private:
    struct Pending {
        Completion done;
        const Component* owner;
        std::weak_ptr<const void> ownerLife;
    };

    void Start(std::string_view url, Pending pending);
    void Deliver(const FinishedDownload& finished);

    DownloadLimits _limits;
    std::unordered_map<std::uint64_t, Pending> _pending;
    // Refused addresses never reach the worker; they are delivered like any other result.
    std::vector<FinishedDownload> _refused;
    std::uint64_t _nextId = 1;
    std::unique_ptr<DownloadWorker> _worker;  // started by the first download
};

}  // namespace engine
