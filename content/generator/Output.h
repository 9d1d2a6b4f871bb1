#pragma once
// Where generated files go: one of the nine resource folders each. Writers
// give the same bytes for the same input, every time.
#include <cairo.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace content {

/// The nine resource folders.
extern const char* const kFolders[9];

class Output {
public:
    explicit Output(std::string root);
    const std::string& root() const { return root_; }

    /// A cairo ARGB surface as PNG.
    void png(const std::string& folder, const std::string& name, cairo_surface_t* surface);
    /// A cairo surface as JPEG (quality 90, no alpha).
    void jpeg(const std::string& folder, const std::string& name, cairo_surface_t* surface, int quality = 90);
    /// Mono 16-bit samples at 44100 Hz.
    void wav(const std::string& folder, const std::string& name, const std::vector<float>& samples);
    void mp3(const std::string& folder, const std::string& name, const std::vector<float>& samples);
    void text(const std::string& folder, const std::string& name, const std::string& contents);
    void bytes(const std::string& folder, const std::string& name, const std::vector<uint8_t>& data);

    /// Every file written so far, as "folder/name".
    const std::set<std::string>& written() const { return written_; }

private:
    std::string pathFor(const std::string& folder, const std::string& name);
    std::string root_;
    std::set<std::string> written_;
};

/// RGBA bytes (straight alpha) of a cairo ARGB32 surface.
std::vector<uint8_t> surfaceToRgba(cairo_surface_t* surface);

}  // namespace content
