#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardGeometry.h"

/// Points of removed and dropped bubbles: the k-th removed bubble (k from 1)
/// gives `removedFirst + removedStep × (k − 1)`, every dropped one `dropped`.
struct BoardScoring {
    int removedFirst = 5;
    int removedStep = 10;
    int dropped = 50;
};

/// The rules of one game screen's board: its grid and the limits and variants
/// of flight, snapping, matching and falling. Coordinates: the flying shot is
/// in screen space, the grid in board space; the two differ by the board's
/// vertical offset (always 0 on the classic screen), passed where needed.
struct BoardConfig {
    BoardGeometry geometry;
    /// Visible height H of the screen.
    float visibleHeight = 1280.0f;
    /// No collision test while the shot (screen space) is below this height.
    float lowLimit = 0.0f;
    /// A shot above this height (board space) has reached the top.
    float topLimit = 0.0f;
    /// Two circles touch only when closer than the sum of radii minus this.
    float collisionSlack = 6.0f;
    /// Kinds that let shots pass do not stop a shot (story).
    bool shotsPassThrough = false;
    /// A shot with no free cell in reach fails instead of taking the nearest free cell anywhere (story).
    bool failWithoutCell = false;
    /// A joker reached by a search turns the search into the colour of the bubble it reaches next (story).
    bool jokerAdoptsColor = false;
    /// The stone-like kinds hold up what is connected to them (story).
    bool holdersHoldUp = false;
    /// Dropped bubbles go from the bottom row up (story) instead of top down.
    bool dropBottomUp = false;
    BoardScoring scoring;
    /// Dots of the aiming line before it stops (0: no limit).
    int aimDotLimit = 0;

    /// The classic screen's board for row counter `addNum`.
    static BoardConfig classic(engine::Size visible, int addNum);
    /// The story screen's board.
    static BoardConfig story(engine::Size visible);
};
