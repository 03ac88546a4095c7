#pragma once

#include <memory>
#include <unordered_map>

namespace engine {

// GPU copies of shared, immutable CPU objects (meshes, pictures), made on first use and freed
// once nobody holds the original. Keyed by address; the weak reference tells a new object at
// a dead one's address from the old one.
template <typename Source, typename Gpu>
class GlCache final {
public:
    const Gpu& Get(const std::shared_ptr<const Source>& source) {
        Entry& entry = _entries[source.get()];
        if (entry.gpu == nullptr || entry.source.expired()) {
            entry.source = source;
            entry.gpu = std::make_unique<Gpu>(*source);
        }
        return *entry.gpu;
    }

    // Frees the copies whose originals are gone.
    void Collect() {
        std::erase_if(_entries, [](const auto& item) { return item.second.source.expired(); });
    }

private:
    struct Entry {
        std::weak_ptr<const Source> source;
        std::unique_ptr<Gpu> gpu;
    };

    std::unordered_map<const Source*, Entry> _entries;
};

}  // namespace engine
