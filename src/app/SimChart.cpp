/*
 * Builds an SVG document as one string from a fixed canvas size and a list of level summaries. A
 * first pass over the levels finds the longest mean plus deviation, which sets the right axis;
 * small lambdas then turn level index, rate and seconds into coordinates shared by the grid, bars
 * and duration line. Elements are appended back to front, because SVG paints later elements over
 * earlier ones. The text is returned to the caller and nothing is written to disk here.
 */
#include "app/SimChart.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace fps::app {

namespace {

// In SVG units, with y growing downward. The margins leave a plot 760 - 64 - 76 = 620 wide and 420
// - 48 - 64 = 308 high; the bottom one must hold the level labels, the axis name and the key.
constexpr double kChartWidth = 760, kChartHeight = 420;
constexpr double kChartLeft = 64, kChartRight = 76, kChartTop = 48, kChartBottom = 64;
// Each colour is used for both the marks and the figures of its axis, which is how a reader tells
// which scale applies.
constexpr const char* kWinColour = "#4a90d9";
constexpr const char* kTimeColour = "#d0632a";

// Works byte by byte. Bytes from 0x80 up pass unchanged, so multi-byte UTF-8 characters survive,
// while tabs and newlines become spaces.
std::string ChartEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character without this cast.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else if (u < 0x20 || u == 0x7f) out += ' ';  // not allowed in XML 1.0 text
        else out += c;
    }
    return out;
}

// The axis top for durations: the next of 1, 2 or 5 times a power of ten.
double ChartNiceCeiling(double v) {
    // Written as a negation so that NaN lands here as well as zero. The result is never zero, so
    // ySeconds can divide by it.
    if (!(v > 0)) return 1;
    // For 37 the logarithm is about 1.57, so p is 10; 10 and 20 are too small and 50 is returned.
    // An exact 100 stays 100.
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= v) return m * p;
    // Reached only if rounding in log10 or pow leaves ten times p just under v.
    return 10 * p;
}

std::string ChartNumber(double v) { return fmt::format("{:.2f}", v); }

}  // namespace

// Levels are placed by their position in the list, and the level number serves only as text. An
// empty list still yields the frame, grid and key.
std::string ReportChartSvg(const std::string& title, const std::vector<LevelSummary>& levels) {
    const double pw = kChartWidth - kChartLeft - kChartRight, ph = kChartHeight - kChartTop - kChartBottom;
    const double x0 = kChartLeft, y0 = kChartTop + ph;  // the plot's bottom left corner
    // Levels without a completed run must not stretch the axis. A mean of 40 with a deviation of
    // 15 gives 55, so the axis ends at 100.
    double longest = 0;
    for (const LevelSummary& l : levels)
        if (l.completed > 0) longest = std::max(longest, l.seconds.mean + l.seconds.sd);
    const double secondsTop = ChartNiceCeiling(longest);
    // At least one slot, or an empty list would divide by zero. With 25 levels a slot is 24.8 wide
    // and the first centre lies at 76.4.
    const size_t n = std::max<size_t>(levels.size(), 1);
    const double slot = pw / double(n);
    auto centre = [&](size_t i) { return x0 + slot * (double(i) + 0.5); };
    auto yRate = [&](double r) { return y0 - r * ph; };
    // The mean less the deviation can be negative; the clamp ends such a whisker on the axis
    // instead of below the plot.
    auto ySeconds = [&](double s) { return y0 - std::clamp(s / secondsTop, 0.0, 1.0) * ph; };

    std::string svg;
    svg += fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n"
        "<rect x=\"0\" y=\"0\" width=\"{0}\" height=\"{1}\" fill=\"#ffffff\"/>\n"
        "<text x=\"{2}\" y=\"24\" text-anchor=\"middle\" font-size=\"15\">{3}</text>\n",
        kChartWidth, kChartHeight, ChartNumber(kChartWidth / 2), ChartEscape(title));

    // Grid and both axes: win rate on the left, seconds on the right.
    for (int t = 0; t <= 4; ++t) {
        // Both axes share these five lines: with a top of 50 s the right labels read 0, 12.5, 25,
        // 37.5 and 50 beside 0% to 100%.
        const double y = yRate(t / 4.0);
        svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" stroke=\"#dddddd\"/>\n", ChartNumber(x0),
                           ChartNumber(y), ChartNumber(x0 + pw));
        svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"end\" fill=\"{}\">{}%</text>\n",
                           ChartNumber(x0 - 6), ChartNumber(y + 4), kWinColour, t * 25);
        svg += fmt::format("<text x=\"{}\" y=\"{}\" fill=\"{}\">{:g} s</text>\n", ChartNumber(x0 + pw + 6),
                           ChartNumber(y + 4), kTimeColour, secondsTop * t / 4);
    }
    svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888888\"/>\n",
                       ChartNumber(x0), ChartNumber(kChartTop), ChartNumber(pw), ChartNumber(ph));

    // Labels on every level while they fit, else on every k-th.
    const size_t every = std::max<size_t>(1, (levels.size() + 24) / 25);
    // The step is rounded up: 25 levels give 1, 26 give 2 and 60 give 3, so about 25 labels at
    // most share the axis.
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelSummary& l = levels[i];
        // No rate means no bar, whereas a rate of 0 draws one of zero height. A rect grows
        // downward from its y, hence the height y0 - top.
        if (l.winRate) {
            const double w = slot * 0.6, top = yRate(*l.winRate);
            svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"><title>level {}: {:.1f}% won "
                               "of {}</title></rect>\n",
                               ChartNumber(centre(i) - w / 2), ChartNumber(top), ChartNumber(w), ChartNumber(y0 - top),
                               kWinColour, l.level, *l.winRate * 100, l.completed);
        }
        // The last level is labelled even when it falls between steps.
        if (i % every == 0 || i + 1 == levels.size())
            svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n", ChartNumber(centre(i)),
                               ChartNumber(y0 + 16), l.level);
    }

    // Duration: the mean as a line through the levels that have one, the spread as whiskers.
    std::string points;
    // A second pass, so that no later bar covers the line or its whiskers.
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelSummary& l = levels[i];
        // A skipped level leaves no gap: the polyline joins its neighbours directly.
        if (l.completed == 0) continue;
        const double x = centre(i);
        svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" stroke=\"{3}\"/>\n", ChartNumber(x),
                           ChartNumber(ySeconds(l.seconds.mean - l.seconds.sd)),
                           ChartNumber(ySeconds(l.seconds.mean + l.seconds.sd)), kTimeColour);
        svg += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"3\" fill=\"{}\"><title>level {}: {:.1f} s, sd {:.1f} "
                           "s</title></circle>\n",
                           ChartNumber(x), ChartNumber(ySeconds(l.seconds.mean)), kTimeColour, l.level, l.seconds.mean,
                           l.seconds.sd);
        if (!points.empty()) points += ' ';
        points += ChartNumber(x);
        points += ',';
        points += ChartNumber(ySeconds(l.seconds.mean));
    }
    // Empty when no level has a completed run. A single point draws no line, but its circle still
    // shows.
    if (!points.empty())
        svg += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"/>\n", points,
                           kTimeColour);

    // Axis names and the key.
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">level</text>\n", ChartNumber(x0 + pw / 2),
                       ChartNumber(y0 + 36));
    svg += fmt::format(
        "<rect x=\"{0}\" y=\"{1}\" width=\"12\" height=\"12\" fill=\"{2}\"/>"
        "<text x=\"{3}\" y=\"{4}\">win rate</text>\n"
        "<line x1=\"{5}\" y1=\"{6}\" x2=\"{7}\" y2=\"{6}\" stroke=\"{8}\" stroke-width=\"2\"/>"
        "<text x=\"{9}\" y=\"{4}\">mean duration (whiskers: standard deviation)</text>\n",
        ChartNumber(x0), ChartNumber(kChartHeight - 20), kWinColour, ChartNumber(x0 + 16),
        ChartNumber(kChartHeight - 10), ChartNumber(x0 + 110), ChartNumber(kChartHeight - 14), ChartNumber(x0 + 130),
        kTimeColour, ChartNumber(x0 + 136));
    svg += "</svg>\n";
    return svg;
}

}  // namespace fps::app
