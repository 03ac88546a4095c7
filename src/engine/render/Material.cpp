/*
 * Looks up a material's colours and keywords by name. The two built-in colours are members of
 * their own, while the others sit in a list that grows as new names are set. Colour reads, writes
 * and checks share one lookup, FindColor, so they agree on which names exist.
 */
#include "engine/render/Material.h"

#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

Material::Material(std::string name) : _name(std::move(name)) {}

std::shared_ptr<Material> Material::Colored(std::string name, Color color) {
    auto material = std::make_shared<Material>(std::move(name));
    material->SetColor(ColorProperty, color);
    return material;
}

bool Material::HasProperty(std::string_view property) const {
    return FindColor(property) != nullptr;
}

Color Material::GetColor(std::string_view property) const {
    if (const Color* color = FindColor(property)) return *color;
    Log::Error("material '{}' has no colour property '{}'", _name, property);
    return Colors::Clear;
}

void Material::SetColor(std::string_view property, Color color) {
    if (Color* existing = FindColor(property)) {
        *existing = color;
    } else {
        // Growing the list can move its entries, so a pointer FindColor gave into it earlier may
        // dangle after this.
        _colors.emplace_back(property, color);
    }
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps a keyword in the list once, so a single disable undoes repeated enables.
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(_keywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

Color* Material::BuiltInColor(std::string_view property) {
    const bool builtIn = property == ColorProperty || property == EmissionColorProperty;
    return builtIn ? FindColor(property) : nullptr;
}

Color* Material::FindColor(std::string_view property) {
    // Goes through the const overload so the search is written once; the cast only restores write
    // access this non-const object already allows.
    return const_cast<Color*>(std::as_const(*this).FindColor(property));
}

const Color* Material::FindColor(std::string_view property) const {
    if (property == ColorProperty) return &_color;
    if (property == EmissionColorProperty) return &_emissionColor;
    const auto found = std::find_if(_colors.begin(), _colors.end(),
                                    [&](const auto& entry) { return entry.first == property; });
    return found == _colors.end() ? nullptr : &found->second;
}

}  // namespace engine
