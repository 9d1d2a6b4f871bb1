#include "content/generator/fx/LoopPath.h"

#include <cmath>
#include <set>

namespace content::fx {

namespace {

Key keyAt(int frame, const Pose& p) {
    Key k(frame);
    k.at(p.x, p.y).turn(p.rotation).scale(p.scaleX, p.scaleY).alpha(p.alpha);
    return k;
}

}  // namespace

std::vector<Key> sampleLoop(int duration, int step, int offset, const std::function<Pose(double)>& at) {
    offset = ((offset % duration) + duration) % duration;
    // The frame at which the cycle starts again, if it falls inside the movement.
    const int wrap = offset == 0 ? -1 : duration - offset;
    std::set<int> frames;
    for (int f = 0; f < duration; f += step) frames.insert(f);
    frames.insert(duration);
    if (wrap > 0) {
        frames.insert(wrap - 1);
        frames.insert(wrap);
    }
    std::vector<Key> keys;
    for (int f : frames) {
        const double phase = std::fmod(static_cast<double>(f + offset) / duration, 1.0);
        Key k = keyAt(f, at(f == wrap - 1 ? static_cast<double>(duration - 1) / duration : phase));
        // Hold the last pose of the cycle until the jump back to its start.
        if (f == wrap - 1) k.ease("instant");
        keys.push_back(k);
    }
    return keys;
}

}  // namespace content::fx
