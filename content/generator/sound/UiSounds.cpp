// The interface sounds: button presses, the ready-go countdown, a lost game
// and the alert that opens the "level lost" popup.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"
#include "content/generator/sound/Effect.h"
#include "content/generator/sound/Partials.h"

namespace content::sound {
namespace {

// A short, soft "tock" with a bright upward blip: the touch of a button.
Buffer button(double pitch, uint32_t seed) {
    Buffer b;
    addTone(b, 0, 0.09, Wave::Sine, glide(700 * pitch, 1250 * pitch, 0.012), hit(0.0015, 0.02), 0.6f);
    strike(b, 0, 480 * pitch, 0.35f, marimba(0.025));
    addNoise(b, 0, 0.02, Band::Band, [](double) { return 4200.0; }, 1.0, hit(0.0005, 0.003), 0.3f, seed);
    return b;
}

// "Ready": two soft bell beeps.
Buffer ready() {
    Buffer b;
    for (int k = 0; k < 2; ++k) {
        strike(b, k * 0.32, midiHz(79), 0.5f, marimba(0.22));
        strike(b, k * 0.32, midiHz(91), 0.15f, glassBell(0.15));
    }
    return b;
}

// "Go!": a higher bright major chord with a whoosh up.
Buffer go() {
    Buffer b;
    const int chord[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) strike(b, 0, midiHz(chord[k]), 0.3f, coinBell(0.4));
    Buffer brass;
    for (int k = 0; k < 3; ++k)
        addTone(brass, 0, 0.45, Wave::Saw, [k, &chord](double) { return midiHz(chord[k] - 12); },
                swell(0.01, 0.3, 0.45), 0.12f);
    lowPass(brass, 2800);
    mixAt(b, brass, 0);
    addNoise(b, 0, 0.4, Band::Band, sweep(1200, 7000, 0.25), 1.2, swell(0.08, 0.25, 0.4), 0.25f, 1401);
    return b;
}

// The lost game: a playful muted "wah wah wah waaah" falling by semitones.
Buffer failed() {
    Buffer b;
    const int notes[] = {67, 66, 65, 64};
    const double starts[] = {0, 0.3, 0.6, 0.9}, lengths[] = {0.28, 0.28, 0.28, 0.9};
    for (int k = 0; k < 4; ++k) {
        Buffer note;
        const double len = lengths[k];
        const bool last = k == 3;
        addTone(note, 0, len, Wave::Saw,
                [=](double t) { return midiHz(notes[k]) * (1.0 + (last ? 0.012 * std::sin(kTwoPi * 5.5 * t) : 0.0)); },
                swell(0.02, last ? 0.35 : 0.06, len), 0.5f);
        // The mute opens and closes on every note: the "wah".
        Svf wah;
        size_t i = 0;
        for (float& s : note) {
            const double t = double(i) / kRate;
            if ((i++ & 15) == 0) wah.set(350.0 + 1300.0 * std::sin(kPi * std::min(t / std::min(len, 0.4), 1.0)), 3.0);
            wah.process(s);
            s = wah.lp;
        }
        mixAt(b, note, starts[k]);
    }
    return b;
}

// The alert: a popup whoosh and a gentle falling "uh-oh" on a marimba.
Buffer alert() {
    Buffer b;
    addNoise(b, 0, 0.3, Band::Band, sweep(600, 2400, 0.2), 1.2, swell(0.08, 0.18, 0.3), 0.2f, 1501);
    strike(b, 0.06, midiHz(76), 0.5f, marimba(0.3));
    strike(b, 0.30, midiHz(72), 0.55f, marimba(0.5));
    strike(b, 0.30, midiHz(60), 0.2f, marimba(0.5));
    return b;
}

}  // namespace
}  // namespace content::sound

CONTENT_GENERATOR("sound_ui") {
    using namespace content::sound;
    out.mp3("sound", "button.mp3", finishEffect(button(1.0, 1601), 0.12));
    out.mp3("sound", "bs_button.mp3", finishEffect(button(0.8, 1602), 0.12));
    out.mp3("sound", "ready.mp3", finishEffect(ready(), 0.8));
    out.mp3("sound", "go.mp3", finishEffect(go(), 1.0));
    out.mp3("sound", "failed.mp3", finishEffect(failed(), 1.9));
    out.mp3("sound", "alertshow.mp3", finishEffect(alert(), 1.2));
}
