#pragma once
#include "engine/base/Ref.h"
#include "game/state/ClassicPlayerData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class MainMenuScreen;

/// Process-wide game state that belongs to no single screen: sound switches,
/// the classic mode's saved record and board, the chosen story level, the
/// advertising and consent flags, the four daily clocks and the sound
/// operations. Everything is static; the singleton carries no state.
class GameManage : public engine::Ref {
public:
    static constexpr int kBoardRows = 14;
    static constexpr int kBoardCols = 11;
    using Board = std::array<std::array<int32_t, kBoardCols>, kBoardRows>;

    /// The singleton, created on first call and never released.
    static GameManage* getInstance();
    ~GameManage() override = default;

    // --- state -------------------------------------------------------------
    static bool MusicOn;
    static bool SoundOn;
    /// True while the classic mode's bubble pictures are in use.
    static bool bClassicModeBubbles;
    /// Row parity of the classic board.
    static int addNum;
    static ClassicPlayerData nowPlayerData;
    /// The saved classic board, row 0 at the top: a BubbleType per cell, -1 for empty.
    static Board playerMatrixData;
    static int selectLevel;
    /// Story levels cleared since the process started.
    static int successCount;
    /// An interstitial advert was requested and not shown yet.
    static bool PreparedFullAd;
    static int PlayFullAdCount;
    /// The platform reported an interstitial advert loaded.
    static bool bReceiveInterstitialAds;
    /// The platform reported that consent must be changeable here.
    static bool bInEEA;
    /// The title screen while it exists (it sets and clears this itself).
    static MainMenuScreen* pMainMenuLayer;

    /// Puts every static back to its process-start value.
    static void resetState();

    // --- classic record ----------------------------------------------------
    /// Reads "playerdata" and "bubbledata"; a missing value keeps what is there.
    static void loadData();
    /// Writes nowPlayerData to "playerdata" (48 bytes) and the board to "bubbledata" (616 bytes).
    static void saveData();
    static void setCurScore(int score);
    /// Only a score above the best is reported to the leaderboard, kept and saved.
    static void setGameMaxScore(int score);
    /// True when a saved classic board exists (some cell is not -1).
    static bool validMatrixData();
    /// Empties the board, resets the record (keeping the best) and saves.
    static void resetMatrixData();

    // --- daily clocks ------------------------------------------------------
    static bool checkSignInTime();
    static void writeSignInTime();
    /// True when "signinStep" is above 6.
    static bool needResetSignInStep();
    static void resetSignInStep();
    static bool checkChoujiangTime();
    static void writeChoujiangTime();
    static bool checkRewardEnergyTime();
    static void writeRewardEnergyTime();
    static bool checkShareRewardTime();
    static void writeShareRewardTime();

    /// Whether the story screen shows the tutorial of `level`: the guide table
    /// has a row for it and it was dismissed at most twice.
    static bool needGuide(int level);

    // --- sound -------------------------------------------------------------
    /// A one-shot effect, only while "soundeffect" is 1 and SoundOn.
    static void playSoundEffect(std::string file);
    /// Background music at `volume`, only while "soundmusic" is 1 and MusicOn.
    static void playMusic(std::string file, bool loop, float volume);

    // --- advertising and consent ---------------------------------------------
    static void prepareFullAd();
    static void playFullAd();
    /// The result popup of the running game screen (story first, then classic).
    static void showGameSuccessLayer();
    static void showChangeConsentButton();

    /// Renders the running scene into `file` in the writable folder and hands
    /// the full path to `done` on the next scheduler tick. Only plain file
    /// names ending ".png" or ".jpg" are taken; false when refused or not saved.
    static bool saveScreenshot(const std::string& file, const std::function<void(const std::string&)>& done);

private:
    GameManage() = default;
};
