#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Culture;
class Text;
}  // namespace engine
namespace Scripts::Money_Logic {
class MoneyWallet;
}

namespace Scripts::UI::Displays {

// Keeps the money label in step with the wallet, and owns the game's one money format.
class MoneyDisplay final : public engine::Component {
public:
    static constexpr const char* Format = "F1";

    struct Links {
        engine::Text* moneyText = nullptr;
    };

    explicit MoneyDisplay(const Links& links) : links(links) {}

    const Links links;

    // In full up to 10,000; above that one decimal and "k", "M" or "B". Bounds are exclusive.
    static std::string MoneyText(float value);
    static std::string MoneyText(float value, const engine::Culture& culture);
    void Display(double value);

protected:
    void Inject(engine::Container& container) override;
    // Once, before the first frame's steps: shows the balance and follows it.
    void Started() override;

private:
    Money_Logic::MoneyWallet* _moneyWallet = nullptr;
};

}  // namespace Scripts::UI::Displays
