/*
 * Works through the file list one request at a time: startLoad() asks for the first picture, and
 * each completion reaches onLoad(), which asks for the next or ends the run. While loading_ is
 * set, addImage() adds nothing, so the list does not grow under a run.
 */
#include "game/app/AsynAddImage.h"

#include "engine/media/TextureCache.h"

AsynAddImage* AsynAddImage::getInstance() {
    // Lives as long as the process: the queue outlives every screen.
    static AsynAddImage* instance = [] {
        auto* queue = new AsynAddImage();
        queue->init();
        return queue;
    }();
    return instance;
}

void AsynAddImage::addImage(const char* file, ImagePixelFormat format) {
    if (loading_ || !file) return;
    files_.emplace_back(file);
    formats_.push_back(format);
}

void AsynAddImage::startLoad() {
    if (files_.empty() || loading_) return;
    loaded_ = 0;
    loading_ = true;
    loadCurrent();
}

void AsynAddImage::loadCurrent() {
    const uint64_t run = run_;
    engine::TextureCache::getInstance().addImageAsync(files_[static_cast<std::size_t>(loaded_)],
                                                      [this, run](engine::Texture2D* texture) {
                                                          if (run == run_) onLoad(texture);
                                                      });
}

void AsynAddImage::onLoad(engine::Texture2D* texture) {
    (void)texture;  // the cache keeps it; a missing picture was reported there
    if (!loading_) return;
    ++loaded_;
    if (static_cast<std::size_t>(loaded_) < files_.size()) {
        loadCurrent();
        return;
    }
    // The state is reset before the callback, so the callback may queue new files and call
    // startLoad() itself.
    loading_ = false;
    clearLoadqueue();
    if (finished_) finished_();
}

// If this is called during a run, the pending completion raises the count to 1, past the empty
// list, and so ends the run and calls the callback.
void AsynAddImage::clearLoadqueue() {
    loaded_ = 0;
    files_.clear();
    formats_.clear();
}

void AsynAddImage::reset() {
    ++run_;
    loading_ = false;
    finished_ = nullptr;
    clearLoadqueue();
}
