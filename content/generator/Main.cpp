// The content generator: runs every registered generator into the output
// folder, then copies the hand-authored files of static/<folder>/ beside them.
#include "content/generator/Output.h"
#include "content/generator/Registry.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace content {
// A local static is built on the first call. Registrars in other source files run before main in
// no fixed order, and whichever comes first finds the list ready.
std::vector<Generator>& generators() {
    static std::vector<Generator> all;
    return all;
}
}  // namespace content

namespace {

void copyStatic(const std::filesystem::path& staticRoot, content::Output& out) {
    if (!std::filesystem::is_directory(staticRoot)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(staticRoot))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // The directory iterator promises no order, so sorting keeps the copy order the same on each
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const auto relative = std::filesystem::relative(file, staticRoot);
        // The first path part picks the resource folder and the rest is the name: sound/ui/a.wav
        // gives "sound" and "ui/a.wav". A file lying directly in staticRoot has its own name taken
        // as the folder, which pathFor rejects by throwing.
        const std::string folder = relative.begin()->string();
        const std::string name = std::filesystem::relative(file, staticRoot / folder).generic_string();
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out.bytes(folder, name, data);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, staticDir, only;
    // Flags and values are read in pairs. A last flag without a value is ignored, and so is an
    // unknown flag with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--out") outDir = argv[i + 1];
        else if (flag == "--static") staticDir = argv[i + 1];
        else if (flag == "--only") only = argv[i + 1];
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: content_generator --out DIR [--static DIR] [--only GENERATOR]\n");
        return 2;
    }
    try {
        // A fresh tree each time, so a renamed file never lingers.
        std::filesystem::remove_all(outDir);
        content::Output out(outDir);
        auto all = content::generators();
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        for (const auto& generator : all)
            if (only.empty() || only == generator.name) generator.run(out);
        // A run limited by --only leaves the static files out, although the whole tree was cleared
        // above.
        if (!staticDir.empty() && only.empty()) copyStatic(staticDir, out);
        std::printf("content: %zu files in %s\n", out.written().size(), outDir.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
