#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Decoded pixels: RGBA, 8 bits each, straight alpha, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4; }
    void allocate(int w, int h) {
        width = w;
        height = h;
        rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    }
    /// A picture of one colour.
    static Image filled(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        Image image;
        image.allocate(w, h);
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = r, image.rgba[i + 1] = g, image.rgba[i + 2] = b, image.rgba[i + 3] = a;
        }
        return image;
    }
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Picture file encoding and decoding, provided by the platform backend (the
/// engine itself links no image library). Decoding may run on worker threads.
struct ImageCodec {
    /// Bytes of a PNG or JPEG file to pixels; false (with `error`) when broken.
    std::function<bool(const std::vector<uint8_t>& bytes, Image& out, std::string& error)> decode;
    /// Writes PNG or JPEG by the file's extension (".png", ".jpg", ".jpeg").
    std::function<bool(const Image& image, const std::string& fullPath)> save;
    /// Called by a worker thread that decoded pictures as it ends, so the
    /// codec can free what it keeps per thread. May be empty.
    std::function<void()> threadDone;
};

void setImageCodec(ImageCodec codec);
const ImageCodec& imageCodec();

/// Decodes with the installed codec; false when none is installed.
bool decodeImage(const std::vector<uint8_t>& bytes, Image& out, std::string& error);
bool saveImage(const Image& image, const std::string& fullPath);

}  // namespace engine
