/*
 * One thread drives all transfers through a single curl multi handle. A job waits in _queued until
 * Run takes it, lives in _transfers under its easy handle while curl works on it, and leaves its
 * result in _finished for TakeFinished. The mutex guards only the two lists and the stop flag;
 * curl's work and the decoding happen outside it, so callers do not wait for the network. While
 * the thread runs, waking the multi handle is the one curl call made on it from outside.
 */
#include "engine/net/DownloadWorker.h"

#include "engine/util/Log.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// The longest the thread sleeps between looks at its queue; new jobs and shutdown wake it.
constexpr int PollMilliseconds = 1000;
constexpr long MaxConnections = 8;

// A thread must not end on an exception: an allocation that fails while decoding fails only
// that download.
DownloadResult FinishSafely(const HttpTransfer& transfer, CURLcode code) {
    try {
        return transfer.Finish(code);
    } catch (const std::exception& error) {
        return DownloadResult::Failure(error.what());
    }
}

}  // namespace

DownloadWorker::DownloadWorker(const DownloadLimits& limits)
    : _limits(limits), _curl(CurlLibrary::Get()) {
    if (_curl.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        throw std::runtime_error("curl cannot be initialised");
    }
    _multi = _curl.MultiInit();
    if (_multi == nullptr) {
        // The destructor does not run when a constructor throws, so the global initialisation is
        // undone by hand.
        _curl.GlobalCleanup();
        throw std::runtime_error("curl cannot be initialised");
    }
    _curl.MultiSetopt(_multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, MaxConnections);
    // Run uses _multi at once, so the thread starts only when the handle is ready.
    _thread = std::thread([this] { Run(); });
}

DownloadWorker::~DownloadWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // The flag is set before the wake-up: the other way round, the thread could wake, see no stop
    // and sleep for up to another second.
    _curl.MultiWakeup(_multi);
    // The join comes before the cleanup because Run destroys its transfers on the way out, and
    // their destructors still use the multi handle.
    _thread.join();
    _curl.MultiCleanup(_multi);
    _curl.GlobalCleanup();
}

void DownloadWorker::Enqueue(std::uint64_t id, std::string url) {
    {
        std::lock_guard lock(_mutex);
        _queued.push_back({id, std::move(url)});
    }
    // curl remembers a wake-up sent while the thread is not polling and lets the next poll return
    // at once, so the job does not wait out the poll time.
    _curl.MultiWakeup(_multi);
}

std::vector<FinishedDownload> DownloadWorker::TakeFinished() {
    std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

size_t DownloadWorker::FinishedCount() const {
    std::lock_guard lock(_mutex);
    return _finished.size();
}

void DownloadWorker::Run() {
    while (true) {
        std::vector<Job> jobs;
        {
            std::lock_guard lock(_mutex);
            // Jobs still queued at this point are dropped without a result.
            if (_stopping) break;
            jobs = std::exchange(_queued, {});
        }
        StartTransfers(std::move(jobs));
        int running = 0;
        // CURLM_OK is zero, so only a failure is logged, and the loop goes on. This call moves the
        // data and produces the messages that CollectDone reads next.
        if (const CURLMcode code = _curl.MultiPerform(_multi, &running)) {
            Log::Error("downloads: {}", _curl.MultiStrerror(code));
        }
        CollectDone();
        _curl.MultiPoll(_multi, nullptr, 0, PollMilliseconds, nullptr);
    }
    _transfers.clear();  // cancels whatever is still in flight
}

void DownloadWorker::StartTransfers(std::vector<Job> jobs) {
    for (Job& job : jobs) {
        try {
            // Held by pointer because curl keeps the transfer's own address, which must not change
            // when the map does.
            auto transfer = std::make_unique<HttpTransfer>(_multi, job.id, job.url, _limits);
            CURL* handle = transfer->Handle();
            _transfers.emplace(handle, std::move(transfer));
        } catch (const std::exception& error) {
            // A transfer that could not be set up still posts a result, so its request does not
            // stay unanswered.
            Post(job.id, DownloadResult::Failure(error.what()));
        }
    }
}

void DownloadWorker::CollectDone() {
    int left = 0;
    while (CURLMsg* message = _curl.MultiInfoRead(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto found = _transfers.find(message->easy_handle);
        if (found == _transfers.end()) continue;
        // Read the message before the handle goes: removing it invalidates the message.
        const CURLcode code = message->data.result;
        // The local owner keeps the easy handle alive through Finish, which may query it; the
        // handle leaves the multi handle at the end of this turn.
        const std::unique_ptr<HttpTransfer> transfer = std::move(found->second);
        _transfers.erase(found);
        Post(transfer->Id(), FinishSafely(*transfer, code));
    }
}

void DownloadWorker::Post(std::uint64_t id, DownloadResult result) {
    std::lock_guard lock(_mutex);
    _finished.push_back({id, std::move(result)});
}

}  // namespace engine
