#pragma once
// A clean Director with a running scene for each test, stepped in exact frames.
#include "engine/core/Director.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusRing.h"

#include <gtest/gtest.h>

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize(engine::Size(720, 1280));
        director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
        scene = engine::Scene::create();
        director.runWithScene(scene);
        // Whether keys are in use outlives screens; every test starts with the pointer.
        engine::ui::FocusRing::setKeysInUse(false);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    void step(int frames) { loop.stepFrames(frames); }

    engine::Scene* scene = nullptr;
    engine::HeadlessLoop loop;
};

}  // namespace testing_support
