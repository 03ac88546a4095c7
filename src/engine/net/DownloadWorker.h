#pragma once

#include "engine/net/CurlLibrary.h"
#include "engine/net/DownloadLimits.h"
#include "engine/net/FinishedDownload.h"
#include "engine/net/HttpTransfer.h"


#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// The thread that runs every picture download at once on one curl multi handle and decodes
// what arrives. Jobs go in and results come out under a lock; destroying the worker cancels
// the transfers in flight and joins the thread without waiting for any of them.
class DownloadWorker final {
public:
    // Throws std::runtime_error when curl cannot be loaded or started.
    explicit DownloadWorker(const DownloadLimits& limits);
    ~DownloadWorker();
    DownloadWorker(const DownloadWorker&) = delete;
    DownloadWorker& operator=(const DownloadWorker&) = delete;

    void Enqueue(std::uint64_t id, std::string url);
    std::vector<FinishedDownload> TakeFinished();
    size_t FinishedCount() const;

private:
    struct Job {
        std::uint64_t id;
        std::string url;
    };

    void Run();
    // Worker thread: start queued jobs, collect finished transfers.
    void StartTransfers(std::vector<Job> jobs);
    void CollectDone();
    void Post(std::uint64_t id, DownloadResult result);

    DownloadLimits _limits;
    const CurlLibrary& _curl;
    CURLM* _multi = nullptr;
    std::map<CURL*, std::unique_ptr<HttpTransfer>> _transfers;  // worker thread only

    mutable std::mutex _mutex;
    std::vector<Job> _queued;
    std::vector<FinishedDownload> _finished;
    bool _stopping = false;

    std::thread _thread;  // last: it starts once everything above is ready
};

}  // namespace engine
