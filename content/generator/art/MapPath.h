#pragma once
// The level map's geometry: twelve lands of 768 × 1366 stacked from the
// bottom up (land 0 is "level1.jpg"), and the one winding path that runs
// through all of them. Coordinates are the map's own: x from the left edge,
// y upward from the bottom edge of the first land, as the map layout uses.
namespace content::art::map {

constexpr int kLandCount = 12;
constexpr double kLandWidth = 768;
constexpr double kLandHeight = 1366;
constexpr double kMapHeight = kLandCount * kLandHeight;

struct Point {
    double x, y;
};

/// The path's centre line: its x at height y (continuous over the whole map).
double pathX(double y);
/// Shortest distance from (x, y) to the path's centre line.
double distanceToPath(double x, double y);
/// The spot for level button n of `count`, evenly spaced along the path from
/// just above the map's bottom to below its top (n = 1 … count).
Point levelPoint(int n, int count = 300);
/// Length along the path from the map's bottom edge up to height y.
double arcLengthAt(double y);

}  // namespace content::art::map
