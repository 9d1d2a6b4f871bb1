#pragma once
// One loudness scale for every sound: RMS in 100 ms windows of the signal
// high-passed at 150 Hz (small speakers and ears hear little below that).
#include "content/generator/sound/Dsp.h"

namespace content::sound {

struct Level {
    double loudestDb;  ///< the loudest window, dBFS
    double averageDb;  ///< power mean of the windows that are not silent, dBFS
    double peakDb;     ///< sample peak, dBFS
};

Level measure(const Buffer& b);

/// Scales a short effect so its loudest window sits at `targetDb`, unless the
/// peak would pass `ceilingDb`; then the peak decides.
void normaliseEffect(Buffer& b, double targetDb = -14.0, double ceilingDb = -1.0);
/// Scales music so its average window sits at `targetDb` (peak kept under the ceiling).
void normaliseMusic(Buffer& b, double targetDb = -20.0, double ceilingDb = -3.0);

}  // namespace content::sound
