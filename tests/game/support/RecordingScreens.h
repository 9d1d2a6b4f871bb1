#pragma once
// Classic screen, title screen, guide table and art factory stand-ins that
// write down what the game asks of them.
#include "engine/scene/Node.h"
#include "game/state/GameScreens.h"
#include "game/bubble/BubbleArtFactory.h"

#include <set>
#include <string>
#include <vector>

namespace game_testing {

class RecordingClassicScreen : public ClassicScreen {
public:
    bool getGameOverFlag() const override { return gameOver; }
    void saveMatrixData() override { log.push_back("saveMatrixData"); }
    void showGameSuccessLayer() override { log.push_back("showGameSuccessLayer"); }

    bool gameOver = false;
    std::vector<std::string> log;
};

class RecordingMainMenu : public MainMenuScreen {
public:
    void showChangeConsentButton() override { ++consentButtonShown; }
    int consentButtonShown = 0;
};

class FixedGuideTable : public GuideLookup {
public:
    explicit FixedGuideTable(std::set<int> levels) : levels_(std::move(levels)) {}
    bool hasGuideForLevel(int level) const override { return levels_.count(level) > 0; }

private:
    std::set<int> levels_;
};

/// Hands out empty nodes named after what was asked for:
/// "particle:FILE" and "armature:NAME:MOVEMENT[:loop]".
class NamingArtFactory : public BubbleArtFactory {
public:
    engine::Node* createParticle(const std::string& file) override {
        engine::Node* n = engine::Node::create();
        n->setName("particle:" + file);
        return n;
    }
    engine::Node* createArmature(const std::string& name, const std::string& movement, bool loop) override {
        engine::Node* n = engine::Node::create();
        n->setName("armature:" + name + ":" + movement + (loop ? ":loop" : ""));
        return n;
    }
};

}  // namespace game_testing
