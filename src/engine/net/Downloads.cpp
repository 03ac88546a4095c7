/*
 * Start numbers a request, files its completion in _pending, and then either refuses the address
 * or hands it to the worker. DeliverCompleted gathers refusals and worker results alike and
 * matches them to completions by number, so a bad address is reported as late as a real download.
 */
#include "engine/net/Downloads.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/net/DownloadWorker.h"
#include "engine/net/WebAddress.h"

#include <exception>
#include <string>
#include <utility>

namespace engine {

Downloads::Downloads(DownloadLimits limits) : _limits(limits) {}

Downloads::~Downloads() = default;

void Downloads::Download(const Component& owner, std::string_view url, Completion done) {
    Start(url, {std::move(done), &owner, owner.Life().Watch()});
}

void Downloads::Download(std::string_view url, Completion done) {
    Start(url, {std::move(done), nullptr, {}});
}

void Downloads::Start(std::string_view url, Pending pending) {
    const std::uint64_t id = _nextId++;
    // Filed before anything can fail, so that Deliver finds the completion on every path below.
    _pending.emplace(id, std::move(pending));
    if (auto problem = WebAddress::Problem(url)) {
        _refused.push_back({id, DownloadResult::Failure(std::move(*problem))});
        return;
    }
    try {
        // If the worker cannot be created, _worker stays null: this request fails and the next one
        // tries again.
        if (_worker == nullptr) _worker = std::make_unique<DownloadWorker>(_limits);
        _worker->Enqueue(id, std::string(url));
    } catch (const std::exception& error) {
        _refused.push_back({id, DownloadResult::Failure(error.what())});
    }
}

void Downloads::DeliverCompleted() {
    std::vector<FinishedDownload> finished = std::exchange(_refused, {});
    if (_worker != nullptr) {
        for (FinishedDownload& download : _worker->TakeFinished()) {
            finished.push_back(std::move(download));
        }
    }
    // Completions that start downloads add to the members, not to this list.
    for (const FinishedDownload& download : finished) Deliver(download);
}

void Downloads::Deliver(const FinishedDownload& finished) {
    const auto found = _pending.find(finished.id);
    if (found == _pending.end()) return;
    // Taken out of the map before it runs, because a completion may call Download, and the
    // insertion could invalidate the iterator.
    const Pending pending = std::move(found->second);
    _pending.erase(found);
    // The owner is tested first because an empty weak_ptr also counts as expired, which would drop
    // each completion that has no owner.
    if (pending.owner != nullptr && pending.ownerLife.expired()) return;
    const std::string_view name =
        pending.owner != nullptr ? std::string_view(pending.owner->GetObject().Name()) : "download";
    Guarded(name, "download completion", [&] { pending.done(finished.result); });
}

// Includes results whose owner is already gone; Deliver discards those without a call.
size_t Downloads::ReadyCount() const {
    return _refused.size() + (_worker != nullptr ? _worker->FinishedCount() : 0);
}

}  // namespace engine
