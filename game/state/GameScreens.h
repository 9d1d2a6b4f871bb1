#pragma once

/// What the application shell and the game manager ask of the classic game
/// screen. The classic screen implements it and stores itself in
/// gEnv->pClassicLayer while it exists.
class ClassicScreen {
public:
    virtual ~ClassicScreen() = default;
    /// True once the classic game has ended.
    virtual bool getGameOverFlag() const = 0;
    /// Copies the board, score and queue into the game manager's record and saves it.
    virtual void saveMatrixData() = 0;
    /// Shows the classic result popup.
    virtual void showGameSuccessLayer() = 0;
};

/// What the game manager asks of the title screen. The title screen stores
/// itself in GameManage::pMainMenuLayer while it exists.
class MainMenuScreen {
public:
    virtual ~MainMenuScreen() = default;
    /// Makes the advertising-consent button visible.
    virtual void showChangeConsentButton() = 0;
};

/// What the game manager asks of the tutorial table.
class GuideLookup {
public:
    virtual ~GuideLookup() = default;
    /// True when the table has a tutorial row for that story level.
    virtual bool hasGuideForLevel(int level) const = 0;
};
