#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class SceneObject;

// A named builder of an object tree: it adds components and children to a fresh root object.
// Scene::Instantiate runs it, lets the container inject, then runs creation set-up.
class Template final {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder builder)
        : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    void Build(SceneObject& root) const { _builder(root); }

private:
    std::string _name;
    Builder _builder;
};

}  // namespace engine
