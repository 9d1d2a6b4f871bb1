#pragma once
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/media/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A picture ready to draw: its pixels stay on the CPU side and each
/// renderer uploads them on first use, keyed by the texture. A texture made
/// from a file's bytes keeps those (compressed) bytes, so its decoded pixels
/// can be let go once uploaded, or wait undecoded until first drawn.
class Texture2D : public Ref {
public:
    /// Null when the image has no size or too few pixels for it; an image
    /// with a size and no pixels at all makes a texture that is never drawn.
    static Texture2D* createWithImage(Image image, const std::string& name = "");
    ~Texture2D() override;

    /// From a PNG or JPEG file's bytes and its size: the pixels are decoded
    /// when first asked for (`decoded` may hand them over already). Null
    /// when the size is not positive.
    static Texture2D* createFromEncoded(std::vector<uint8_t> bytes, int width, int height, const std::string& name,
                                        Image decoded = Image());

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    Size getContentSize() const { return Size(static_cast<float>(image_.width), static_cast<float>(image_.height)); }
    /// The pixels; a texture made from encoded bytes decodes them now if it
    /// has none (empty pixels, reported once, when they do not decode).
    const Image& getImage() const;
    /// Pixels held decoded in memory right now.
    bool hasPixels() const { return !image_.empty(); }
    /// Frees the decoded pixels when the encoded bytes can bring them back
    /// (a renderer calls it after uploading); no effect otherwise.
    void releasePixels() const;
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
    mutable Image image_;
    std::shared_ptr<const std::vector<uint8_t>> encoded_;
    mutable bool decodeFailed_ = false;
    std::string name_;
    uint64_t version_ = 1;
    bool smooth_ = true;
};

}  // namespace engine
