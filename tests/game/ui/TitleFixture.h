#pragma once
// The title screen on a small layout of its own: the widgets the screen looks
// up, with pictures written for the test, and one-bone stand-ins for its two
// animations.
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "game/support/ScreenFixture.h"
#include "game/ui/MainMenuLayer.h"

namespace game_testing {

class TitleTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (const char* picture :
             {"sound_btn.png", "sound_btn_off.png", "music_btn.png", "music_btn_off.png", "title_button.png"})
            writePicture(picture, 90, 60);
        writeFile(MainMenuLayer::kLayoutFile, kTitleLayout);
        for (const char* name : {"kaisjiem_monv", "kaisjiem1"}) {
            writeArmature(std::string(name) + ".ExportJson", name);
            ASSERT_TRUE(
                engine::ArmatureDataManager::getInstance().addArmatureFileInfo(std::string(name) + ".ExportJson"));
        }
    }

    /// Replaces the running scene with a new title screen and lets it enter.
    MainMenuLayer* showTitle() {
        engine::Director::getInstance().replaceScene(MainMenuLayer::createScene());
        step(1);
        return find<MainMenuLayer>();
    }
    static engine::ui::Widget* widget(MainMenuLayer* title, const char* name) {
        return engine::ui::Helper::seekWidgetByName(title->getLayout(), name);
    }

    // Widgets of the three blocks at made-up places; the screen moves the blocks.
    static constexpr const char* kTitleLayout = R"({
      "root": {"type": "Layout", "name": "titleroot", "width": 720, "height": 1280, "children": [
        {"type": "Widget", "name": "top", "x": 11, "y": 22, "children": [
          {"type": "Button", "name": "btnsound", "normal": "sound_btn.png", "x": -250, "y": -80, "width": 90, "height": 60},
          {"type": "Button", "name": "btnmusic", "normal": "music_btn.png", "x": -130, "y": -80, "width": 90, "height": 60},
          {"type": "Button", "name": "gdpradbtn", "normal": "title_button.png", "x": 250, "y": -80, "width": 90, "height": 60}]},
        {"type": "Widget", "name": "middle", "x": 33, "y": 640, "children": [
          {"type": "Button", "name": "btnclassic", "normal": "title_button.png", "x": 0, "y": 100, "width": 90, "height": 60},
          {"type": "Button", "name": "btnstory", "normal": "title_button.png", "x": 0, "y": -100, "width": 90, "height": 60}]},
        {"type": "Widget", "name": "bottom", "x": 44, "y": 55, "children": [
          {"type": "Button", "name": "btnrate", "normal": "title_button.png", "x": -150, "y": 100, "width": 90, "height": 60},
          {"type": "Button", "name": "btnmore", "normal": "title_button.png", "x": 150, "y": 100, "width": 90, "height": 60}]}
      ]}})";
};

}  // namespace game_testing
