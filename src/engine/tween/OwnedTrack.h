#pragma once

#include "engine/tween/TweenTrack.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

// A tween's track, made in room of its own when it fits, else on the heap. The room holds the
// tracks that the games make by the thousand (a colour, a position, a scale, a point on the
// screen), so that a frame finds the track beside the tween instead of behind a pointer.
template <size_t Room>
class OwnedTrack final {
public:
    OwnedTrack() = default;
    OwnedTrack(const OwnedTrack&) = delete;
    OwnedTrack& operator=(const OwnedTrack&) = delete;
    ~OwnedTrack() {
        if (_inRoom) {
            _track->~TweenTrack();
        } else {
            delete _track;
        }
    }

    template <typename Track, typename... Args>
    void Make(Args&&... args) {
        assert(_track == nullptr);
        if constexpr (sizeof(Track) <= Room && alignof(Track) <= alignof(TweenTrack*)) {
            _track = new (_room) Track(std::forward<Args>(args)...);
            _inRoom = true;
        } else {
            _track = new Track(std::forward<Args>(args)...);
        }
    }
    void Take(std::unique_ptr<TweenTrack> track) {
        assert(_track == nullptr);
        _track = track.release();
    }

    TweenTrack* operator->() const { return _track; }

private:
    bool _inRoom = false;
    TweenTrack* _track = nullptr;
    alignas(TweenTrack*) std::byte _room[Room];
};

}  // namespace engine
