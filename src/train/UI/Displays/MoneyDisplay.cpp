/*
 * Shortens the wallet's balance to a label and rewrites it on each change the wallet reports. The
 * formatting is static and needs no instance, so other screens can print amounts the same way.
 */
#include "train/UI/Displays/MoneyDisplay.h"

#include "engine/core/Container.h"
#include "engine/ui/Text.h"
#include "engine/util/Culture.h"
#include "engine/util/Format.h"
#include "train/Money_Logic/MoneyWallet.h"

namespace Scripts::UI::Displays {

namespace {

struct Scale {
    float above;
    double divisor;
    const char* suffix;
};
// Largest first; "k" starts above 10,000, so four-digit amounts are shown in full.
constexpr Scale Scales[] = {
    {1'000'000'000.0f, 1'000'000'000.0, "B"}, {1'000'000.0f, 1'000'000.0, "M"}, {10'000.0f, 1'000.0, "k"}};

}  // namespace

std::string MoneyDisplay::MoneyText(float value) {
    return MoneyText(value, engine::Culture::Current());
}

std::string MoneyDisplay::MoneyText(float value, const engine::Culture& culture) {
    for (const Scale& scale : Scales) {
        // The first bound exceeded wins, so the table's order matters: 2,500,000 stops at "M" as
        // 2.5, though it also exceeds the "k" bound. Exactly 10,000 exceeds none and falls through
        // to the whole-number format.
        if (value > scale.above) {
            const double scaled = static_cast<double>(value) / scale.divisor;
            return engine::Format::WithFormat(static_cast<float>(scaled), Format, culture) +
                   scale.suffix;
        }
    }
    return engine::Format::F0(value, culture);
}

void MoneyDisplay::Inject(engine::Container& container) {
    _moneyWallet = &container.Resolve<Money_Logic::MoneyWallet>();
}

void MoneyDisplay::Started() {
    _moneyWallet->MoneyCountChanged.Subscribe(*this, [this](double value) { Display(value); });
    // Draws the opening balance without waiting for a change.
    Display(_moneyWallet->MoneyCount());
}

void MoneyDisplay::Display(double value) {
    links.moneyText->SetText(MoneyText(static_cast<float>(value)));
}

}  // namespace Scripts::UI::Displays
