/*
 * Draws level records as an SVG picture with two bar panels, one above the other: money after each
 * level and battle seconds. Both come from the same Panel function, which differs only in its
 * offset, title and the value it reads from a record. The text is built whole in memory, and
 * WriteBalanceChart puts it in a file.
 */
#include "app/bots/BalanceChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace app {

namespace {

constexpr double Width = 720.0;
constexpr double PanelHeight = 170.0;
constexpr double Margin = 50.0;
constexpr const char* WinColor = "#3a9e55";
constexpr const char* LoseColor = "#c8352a";

// One panel of bars, `top` pixels from the picture's top.
std::string Panel(const std::vector<LevelRecord>& records, double top, const std::string& title,
                  const std::function<double(const LevelRecord&)>& value) {
    // Starting at 1 avoids dividing by zero when the values are all 0; it also means that values
    // below 1 do not fill the panel.
    double highest = 1.0;
    for (const LevelRecord& record : records) highest = std::max(highest, value(record));
    const double plotWidth = Width - 2.0 * Margin;
    // The plot is 720 - 2 * 50 = 620 wide, so 10 records get slots of 62, each with a bar of 49.6
    // after a gap of 6.2. With no records the divisor is 1 and no bars follow.
    const double slot = plotWidth / static_cast<double>(std::max<size_t>(records.size(), 1));
    std::string out = fmt::format(
        "<text x=\"{}\" y=\"{}\" font-size=\"14\">{} (max {:.0f})</text>\n"
        "<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"#444\"/>\n",
        Margin, top + 16.0, title, highest, Margin, top + PanelHeight, Width - Margin,
        top + PanelHeight);
    for (size_t i = 0; i < records.size(); ++i) {
        // Keeps 30 of the 170 pixels free for the title. A value of 50 against a highest of 200
        // gives 140 * 50 / 200 = 35. SVG's y grows downwards, so the bar starts at the baseline
        // minus its height.
        const double height = (PanelHeight - 30.0) * value(records[i]) / highest;
        out += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\"/>\n",
            Margin + slot * static_cast<double>(i) + slot * 0.1, top + PanelHeight - height,
            slot * 0.8, height, records[i].won ? WinColor : LoseColor);
    }
    return out;
}

}  // namespace

std::string BalanceChart(const std::vector<LevelRecord>& records) {
    // Comes to 490: the panels start at 25 and 245, and the caption sits at 478.
    const double height = 2.0 * PanelHeight + 3.0 * Margin;
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" "
        "font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
        Width, height);
    svg += Panel(records, Margin * 0.5, "money after each level",
                 [](const LevelRecord& r) { return static_cast<double>(std::max(r.moneyAfter, 0LL)); });
    svg += Panel(records, Margin * 1.5 + PanelHeight, "battle seconds per level",
                 [](const LevelRecord& r) { return r.seconds; });
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"12\">{} levels; green won, red lost</text>\n",
                       Margin, height - 12.0, records.size());
    svg += "</svg>\n";
    return svg;
}

// Replaces an existing file; one that cannot be opened gives false, not an exception.
bool WriteBalanceChart(const std::filesystem::path& file, const std::vector<LevelRecord>& records) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << BalanceChart(records);
    return static_cast<bool>(out);
}

}  // namespace app
