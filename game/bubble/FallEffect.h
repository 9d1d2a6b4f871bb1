#pragma once

class Bubble;
class StoryScreen;

/// Story board size.
constexpr int kStoryBoardRows = 35;
constexpr int kStoryBoardCols = 11;

/// Marks `bubble` and every bubble connected to it on the story board as
/// held up (IsPass), like the top row. Stops at cells off the board, empty
/// cells and bubbles already marked.
void calcFallEffect(StoryScreen& screen, Bubble* bubble);
/// The same on the running story screen (gEnv->pStoryLayer); nothing without one.
void calcFallEffect(Bubble* bubble);
