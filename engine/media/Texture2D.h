#pragma once
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/media/Image.h"

#include <functional>
#include <string>

namespace engine {

/// A picture ready to draw: its pixels stay on the CPU side and each
/// renderer uploads them on first use, keyed by the texture.
class Texture2D : public Ref {
public:
    /// Null when the image has no size or too few pixels for it; an image
    /// with a size and no pixels at all makes a texture that is never drawn.
    static Texture2D* createWithImage(Image image, const std::string& name = "");
    ~Texture2D() override;

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    Size getContentSize() const { return Size(static_cast<float>(image_.width), static_cast<float>(image_.height)); }
    const Image& getImage() const { return image_; }
    /// The file (full path) or name it was made from.
    const std::string& getName() const { return name_; }
    /// Bumped when the pixels change, so renderers re-upload.
    uint64_t getVersion() const { return version_; }
    void updateImage(Image image);
    /// Sharp pixels instead of smooth scaling.
    void setAntiAlias(bool smooth) { smooth_ = smooth; }
    bool isAntiAlias() const { return smooth_; }

    /// Renderers register to hear when a texture dies, to drop their upload.
    using DeathListener = std::function<void(const Texture2D*)>;
    static int addDeathListener(DeathListener listener);
    static void removeDeathListener(int id);

private:
    Image image_;
    std::string name_;
    uint64_t version_ = 1;
    bool smooth_ = true;
};

}  // namespace engine
