#include "content/generator/art/MapPath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::art::map {

namespace {

constexpr double kStep = 2;           // sampling step of the arc-length table, in map units
constexpr double kFirstLevelY = 170;  // the first button sits above the map's bottom edge
constexpr double kLastLevelMargin = 330;

// Cumulative length along the path at y = i × kStep.
const std::vector<double>& arcTable() {
    static const std::vector<double> table = [] {
        const int n = static_cast<int>(kMapHeight / kStep) + 1;
        std::vector<double> t(n, 0.0);
        for (int i = 1; i < n; ++i) {
            const double y0 = (i - 1) * kStep, y1 = i * kStep;
            t[i] = t[i - 1] + std::hypot(pathX(y1) - pathX(y0), kStep);
        }
        return t;
    }();
    return table;
}

}  // namespace

double pathX(double y) {
    // A serpentine across the whole width (long enough for 300 buttons about
    // 95 apart) plus a smaller wobble of an unrelated period, so no two lands
    // show the same curve. Stays within 104 … 664 of the 768 width.
    return kLandWidth / 2 + 250 * std::sin(2 * M_PI * y / 740 + 0.9) + 30 * std::sin(2 * M_PI * y / 331 + 2.1);
}

double distanceToPath(double x, double y) {
    double best = std::abs(x - pathX(y));
    const double reach = std::min(best, 400.0);
    for (double dy = -reach; dy <= reach; dy += 4) best = std::min(best, std::hypot(x - pathX(y + dy), dy));
    return best;
}

double arcLengthAt(double y) {
    const auto& t = arcTable();
    const double f = std::clamp(y, 0.0, kMapHeight) / kStep;
    const int i = std::min(static_cast<int>(f), static_cast<int>(t.size()) - 2);
    return t[i] + (t[i + 1] - t[i]) * (f - i);
}

Point levelPoint(int n, int count) {
    const auto& t = arcTable();
    const double s0 = arcLengthAt(kFirstLevelY), s1 = arcLengthAt(kMapHeight - kLastLevelMargin);
    const double s = count <= 1 ? s0 : s0 + (s1 - s0) * (std::clamp(n, 1, count) - 1) / (count - 1);
    const auto it = std::lower_bound(t.begin(), t.end(), s);
    const int i = std::max(1, static_cast<int>(it - t.begin()));
    const double f = (s - t[i - 1]) / std::max(1e-9, t[i] - t[i - 1]);
    const double y = (i - 1 + f) * kStep;
    return {pathX(y), y};
}

}  // namespace content::art::map
