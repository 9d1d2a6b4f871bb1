#pragma once
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

/// The pixel format a picture is queued with. The engine decodes every
/// picture to RGBA, so the format is only kept beside the file name.
enum class ImagePixelFormat { Default, RGBA8888, RGBA4444, RGB565, A8 };

/// A process-wide queue that loads pictures into the texture cache one after
/// another in the background and reports once when the whole list is done.
/// Every call and completion runs on the main thread.
class AsynAddImage : public engine::Node {
public:
    /// Plain function called once when a run completes.
    using FinishedCallback = void (*)();

    /// The singleton, created on first use and never released.
    static AsynAddImage* getInstance();

    /// Queues `file` with its format; ignored while a run is in progress (and for null).
    void addImage(const char* file, ImagePixelFormat format = ImagePixelFormat::Default);
    /// Starts a run over the queue: nothing happens when the queue is empty
    /// or a run is already going.
    void startLoad();
    /// One picture of the run is done (null when it could not be loaded):
    /// loads the next one, or ends the run, empties the queue and calls the
    /// finished callback.
    void onLoad(engine::Texture2D* texture);
    /// Forgets the queue and the count (a run in progress goes on).
    void clearLoadqueue();
    /// Null means no callback.
    void setFinishedCallback(FinishedCallback callback) { finished_ = callback; }

    bool isLoading() const { return loading_; }
    int getLoadedCount() const { return loaded_; }
    const std::vector<std::string>& getQueuedFiles() const { return files_; }
    const std::vector<ImagePixelFormat>& getQueuedFormats() const { return formats_; }

    /// Back to the state at process start: a run in progress is abandoned
    /// (its late completions are ignored), the queue and the callback are gone.
    void reset();

private:
    AsynAddImage() = default;
    // Asks the texture cache for the picture at `loaded_`.
    void loadCurrent();

    int loaded_ = 0;
    std::vector<std::string> files_;
    std::vector<ImagePixelFormat> formats_;
    bool loading_ = false;
    FinishedCallback finished_ = nullptr;
    // Bumped by reset(), so completions of an abandoned run are dropped.
    uint64_t run_ = 0;
};
