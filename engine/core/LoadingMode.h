#pragma once

namespace engine {

/// When set, the asynchronous loaders (pictures, skeletal animations) do
/// their work at once on the calling thread and answer in the next frame,
/// as they do for something already loaded. Runs that step frames far
/// faster than real time (the logic-only mode) then load in a fixed number
/// of frames instead of racing a worker thread.
void setLoadsInline(bool inlineLoads);
bool loadsInline();

/// When set, nothing is ever drawn (the logic-only mode): work that only
/// changes what would be seen may be skipped. Particles then still are born,
/// age and die as they would (so effects end on the same frame), but do not
/// move, turn, grow or fade.
void setNothingDrawn(bool nothingDrawn);
bool nothingDrawn();

}  // namespace engine
