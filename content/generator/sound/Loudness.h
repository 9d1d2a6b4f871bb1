#pragma once
// One loudness scale for every sound, the one of ITU-R BS.1770: the signal
// weighed by the K curve (a 38 Hz high-pass and a +4 dB shelf above 1.7 kHz,
// roughly how the ear hears) and measured in 400 ms blocks, gated at -70 LUFS
// and 10 LU under the ungated mean. tools/sound-loudness.py measures the built
// files the same way.
#include "content/generator/sound/Dsp.h"

namespace content::sound {

struct Level {
    double integratedLufs;    ///< gated mean of the 400 ms blocks
    double loudestShortLufs;  ///< the loudest 3 s (the whole sound when shorter)
    double peakDb;            ///< sample peak, dBFS
};

Level measure(const Buffer& b);

/// Scales an effect to `targetLufs` integrated, unless its peak would pass
/// `ceilingDb`; then the peak decides.
void normaliseEffect(Buffer& b, double targetLufs = -18.5, double ceilingDb = -1.0);
/// Scales music so its loudest 3 s sit at `targetLufs` (peak kept under the
/// ceiling). The game plays music at 0.6 (-4.4 dB): at -21 LUFS even its
/// loudest passage stays about 7 dB under the effects.
void normaliseMusic(Buffer& b, double targetLufs = -21.0, double ceilingDb = -3.0);

}  // namespace content::sound
