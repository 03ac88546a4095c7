#include "engine/core/SceneManager.h"

#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

// The heap keeps the pages a scene freed, spread among those still used, and the next scene
// settles elsewhere: a level's crowd left several megabytes resident. They go back to the system
// between scenes, when nothing is being played.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

SceneManager::SceneManager(Time& time, Builder prepare)
    : _time(time), _prepare(std::move(prepare)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
    _builders.insert_or_assign(std::move(name), std::move(builder));
}

bool SceneManager::Has(std::string_view name) const {
    return _builders.contains(name);
}

Scene& SceneManager::Load(std::string_view name) {
    const Builder& builder = BuilderOf(name);
    _active.reset();  // the old scene's objects go first, with their callbacks
    ReturnFreedMemory();
    _active = std::make_unique<Scene>(std::string(name), _time);
    _active->GetContainer().Bind<SceneManager>(*this);
    try {
        Scene::BuildScope build(*_active);
        if (_prepare) _prepare(*_active);
        builder(*_active);
    } catch (...) {
        _active.reset();  // a scene that failed to build is not played
        throw;
    }
    _active->StartPending();
    return *_active;
}

void SceneManager::LoadAtEndOfFrame(std::string_view name) {
    BuilderOf(name);
    _pendingName = name;
    _pendingLoad.reset();
    _hasPending = true;
}

void SceneManager::ReloadActive() {
    if (_active) LoadAtEndOfFrame(_active->Name());
}

std::shared_ptr<const SceneLoad> SceneManager::LoadAsync(std::string_view name) {
    LoadAtEndOfFrame(name);
    // Must follow LoadAtEndOfFrame, which clears this handle.
    _pendingLoad = std::make_shared<SceneLoad>();
    return _pendingLoad;
}

std::shared_ptr<const SceneLoad> SceneManager::ReloadActiveAsync() {
    if (!_active) return nullptr;
    return LoadAsync(_active->Name());
}

void SceneManager::ApplyPendingLoad() {
    if (!_hasPending) return;
    if (_pendingLoad && _pendingLoad->_progress == 0.0f) {
        _pendingLoad->_progress = 0.9f;  // one frame passes between the request and the swap
        return;
    }
    // Cleared before Load, so a request made by the builder stays queued for the next call.
    _hasPending = false;
    const std::shared_ptr<SceneLoad> load = std::move(_pendingLoad);
    Load(std::exchange(_pendingName, {}));
    if (load) {
        load->_progress = 1.0f;
        load->_done = true;
    }
}

const SceneManager::Builder& SceneManager::BuilderOf(std::string_view name) const {
    const auto builder = _builders.find(name);
    if (builder == _builders.end())
        throw std::invalid_argument("no scene named '" + std::string(name) + "'");
    return builder->second;
}

}  // namespace engine
