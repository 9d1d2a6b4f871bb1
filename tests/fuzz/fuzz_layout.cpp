// libFuzzer entry for the layout reader: any input must build a widget tree
// or be refused without crashing, and whatever is built must survive having
// every timeline shown at its first and last frames and being freed.
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutAnimations.h"
#include "engine/ui/LayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Picture names in the input resolve against an empty folder.
    char folder[] = "/tmp/fuzz-layout-XXXXXX";
    if (mkdtemp(folder)) engine::FileUtils::getInstance().setResourceRoot(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view json(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::ui::Widget* root = engine::ui::LayoutReader::createFromText(json, error);
    if (!root) {
        // A refusal always says why.
        if (error.empty()) __builtin_trap();
    } else {
        root->retain();
        engine::ui::LayoutAnimations* animations = root->getAnimations();
        for (const std::string& name : animations->getTimelineNames()) {
            engine::ui::ActionTimeline* timeline = animations->getTimeline(name);
            if (!timeline || timeline->getEndFrame() < timeline->getStartFrame()) __builtin_trap();
            timeline->gotoFrame(timeline->getEndFrame());
            timeline->gotoFrame(timeline->getStartFrame());
            timeline->step(1.0);
        }
        (void)engine::ui::Helper::seekWidgetByName(root, "root");
        animations->releaseActions();
        root->release();
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
