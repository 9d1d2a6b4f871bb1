/*
 * Encodes pictures, sound, text and raw data and writes them below one root folder. The writers
 * get their path from pathFor, which throws on an unknown folder or a repeated name before the
 * file is opened. Pictures pass through surfaceToRgba first, because the encoders want straight
 * alpha in a fixed byte order. Sound is built in memory as a complete file and then handed to
 * bytes.
 */
#include "content/generator/Output.h"

#include <lame/lame.h>

// The PNG and JPEG writers: no time stamps or library versions in the files.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace content {

const char* const kFolders[9] = {"bubbleres", "gamelevels", "gameeffect", "sound", "map",
                                 "bubbleotherres", "bks", "gameres", "datas"};

Output::Output(std::string root) : root_(std::move(root)) {
    for (const char* folder : kFolders) std::filesystem::create_directories(std::filesystem::path(root_) / folder);
}

// Checks the folder, claims the name, then creates the directories that a name such as "ui/a.png"
// needs. The name is claimed before the write, so it stays in written_ even if the write then
// fails.
std::string Output::pathFor(const std::string& folder, const std::string& name) {
    if (std::find_if(std::begin(kFolders), std::end(kFolders), [&](const char* f) { return folder == f; }) ==
        std::end(kFolders))
        throw std::runtime_error("unknown resource folder '" + folder + "' for " + name);
    const std::string key = folder + "/" + name;
    if (!written_.insert(key).second) throw std::runtime_error("generated twice: " + key);
    const auto path = std::filesystem::path(root_) / folder / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

std::vector<uint8_t> surfaceToRgba(cairo_surface_t* surface) {
    // Finishes any pending drawing, so that the memory read below is up to date.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // Rows may be padded, so the step from row to row is the stride and not w * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            // The pixel is read as one native 32-bit word, so the shifts below find the channels
            // on machines of either byte order.
            std::memcpy(&px, data + y * stride + x * 4, 4);
            const uint32_t a = px >> 24;
            uint32_t r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            // Cairo stores premultiplied colour.
            if (a > 0 && a < 255) {
                // Divides by alpha, with a / 2 added to round to nearest: a = 128 and r = 64 give
                // (16320 + 64) / 128 = 128. The cap guards the byte against a colour value larger
                // than its alpha.
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            o[0] = static_cast<uint8_t>(r), o[1] = static_cast<uint8_t>(g), o[2] = static_cast<uint8_t>(b);
            o[3] = static_cast<uint8_t>(a);
        }
    return rgba;
}

void Output::png(const std::string& folder, const std::string& name, cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const std::vector<uint8_t> rgba = surfaceToRgba(surface);
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(pathFor(folder, name).c_str(), w, h, 4, rgba.data(), w * 4))
        throw std::runtime_error("cannot write " + folder + "/" + name);
}

void Output::jpeg(const std::string& folder, const std::string& name, cairo_surface_t* surface, int quality) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    std::vector<uint8_t> rgba = surfaceToRgba(surface);
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    // Alpha is dropped without blending over a background, so a translucent pixel keeps its full
    // straight colour. The two indexes step by 4 and 3 bytes.
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i], rgb[j + 1] = rgba[i + 1], rgb[j + 2] = rgba[i + 2];
    }
    if (!stbi_write_jpg(pathFor(folder, name).c_str(), w, h, 3, rgb.data(), quality))
        throw std::runtime_error("cannot write " + folder + "/" + name);
}

namespace {
// Out-of-range samples are clipped instead of wrapping round. The scale is symmetric: 1.0 gives
// 32767, -1.0 gives -32767 and 0.5 gives 16384.
int16_t toPcm(float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); }

// Appends the low `bytes` bytes of v, lowest first, whatever the machine's own order: 44100
// (0xAC44) in 4 bytes becomes 44 AC 00 00.
void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

void Output::wav(const std::string& folder, const std::string& name, const std::vector<float>& samples) {
    std::vector<uint8_t> data;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    data.insert(data.end(), {'R', 'I', 'F', 'F'});
    // The size field counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header, then the samples. One second of sound has 88200 data bytes, so 88236 is
    // stored here.
    putLe(data, 36 + dataBytes, 4);
    data.insert(data.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(data, 16, 4);
    putLe(data, 1, 2);          // PCM
    putLe(data, 1, 2);          // mono
    putLe(data, 44100, 4);      // sample rate
    putLe(data, 44100 * 2, 4);  // byte rate
    putLe(data, 2, 2);          // block align
    putLe(data, 16, 2);         // bits per sample
    data.insert(data.end(), {'d', 'a', 't', 'a'});
    putLe(data, dataBytes, 4);
    for (float s : samples) putLe(data, static_cast<uint16_t>(toPcm(s)), 2);
    bytes(folder, name, data);
}

void Output::mp3(const std::string& folder, const std::string& name, const std::vector<float>& samples) {
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, 44100);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 2);
    // The Info tag tells decoders the encoder delay and padding, so loops join
    // without a gap.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) throw std::runtime_error("lame cannot start for " + name);
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) pcm[i] = toPcm(samples[i]);
    // Room for the encoded samples plus spare space for the flush, which writes into the same
    // buffer. For 44100 samples this is 55125 + 7200 + 16384 = 78709 bytes.
    std::vector<uint8_t> out(pcm.size() * 5 / 4 + 7200 + 16384);
    const int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                                     static_cast<int>(out.size()));
    if (n < 0) throw std::runtime_error("lame failed on " + name);
    const int tail = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    out.resize(static_cast<size_t>(n + std::max(tail, 0)));
    // The first frame was left blank for the tag; fill it in now.
    std::vector<uint8_t> tag(2880);
    // The tag can be filled in only once the flush has ended the stream, and must be fetched
    // before lame_close frees the encoder. It overwrites the blank frame in place, so the length
    // of the file does not change.
    const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size()) std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
    lame_close(lame);
    bytes(folder, name, out);
}

void Output::text(const std::string& folder, const std::string& name, const std::string& contents) {
    // Binary mode keeps line ends as they are in `contents` on every platform.
    std::ofstream(pathFor(folder, name), std::ios::binary) << contents;
}

void Output::bytes(const std::string& folder, const std::string& name, const std::vector<uint8_t>& data) {
    std::ofstream(pathFor(folder, name), std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

}  // namespace content
