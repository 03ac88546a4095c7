#pragma once

#include "engine/render/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What a surface looks like: colour properties by name, read by the shader, and keywords that
// switch its features. A material is shared by every view it is set on; a view's own instance
// (MeshView::MaterialInstance) is a copy that changes that view alone.
class Material final {
public:
    static constexpr std::string_view ColorProperty = "_Color";
    static constexpr std::string_view EmissionColorProperty = "_EmissionColor";

    // Starts with a white "_Color" and a black "_EmissionColor".
    explicit Material(std::string name = "Material");
    // A new shared material whose "_Color" is `color`.
    static std::shared_ptr<Material> Colored(std::string name, Color color);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool HasProperty(std::string_view property) const;
    // An unknown property is logged as an error and reads as clear.
    Color GetColor(std::string_view property) const;
    // Adds the property if the material has none of that name.
    void SetColor(std::string_view property, Color color);
    // Where a built-in property ("_Color", "_EmissionColor") is kept, for a tween to write it
    // each frame without looking its name up: it stays there for the material's life. None for
    // other properties, which move when one is added.
    Color* BuiltInColor(std::string_view property);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& EnabledKeywords() const { return _keywords; }

private:
    Color* FindColor(std::string_view property);
    const Color* FindColor(std::string_view property) const;

    Color _color = Colors::White;
    Color _emissionColor = Colors::Black;
    std::string _name;
    // The other properties, a handful at most: a list beats a map here.
    std::vector<std::pair<std::string, Color>> _colors;
    std::vector<std::string> _keywords;
};

}  // namespace engine
