#pragma once
#include "engine/base/Math.h"
#include "game/board/BoardCell.h"
#include "game/board/BoardConfig.h"
#include "game/board/BoardModel.h"
#include "game/board/BubbleKinds.h"

#include <vector>

/// Distance a shot travels each frame, whatever the frame time.
constexpr float kShotSpeed = 40.0f;

/// What stopped a shot.
enum class ShotContact { None, Bubble, Top };

/// Collision of a board cell's circle `a` (radius `ra`) with the shot's circle
/// `b` (radius `rb`): they touch when the distance is at most ra + rb − slack,
/// except that a shot above the cell's centre never touches it.
bool circlesCollide(engine::Vec2 a, float ra, engine::Vec2 b, float rb, float slack);

/// Result of testing the shot's position against the field.
struct ContactTest {
    ShotContact contact = ShotContact::None;
    /// The touched cell when `contact` is `Bubble`.
    BoardCell cell;
    /// Cells whose bubbles let the shot pass and were touched, in scan order
    /// (story: each gets the pass-through event this frame).
    std::vector<BoardCell> passed;
};

/// Tests a shot at `shotPosition` (screen space) against the board: nothing
/// below the low limit, the top when above the top limit, then the cells from
/// the bottom row up, each row left to right.
ContactTest testContact(const BoardConfig& config, const BoardModel& board, const BubbleKinds& kinds,
                        engine::Vec2 shotPosition, float boardOffsetY = 0.0f);

/// True when a shot at `position` moving along `direction` must bounce off a side wall.
bool mustBounce(const BoardConfig& config, engine::Vec2 position, engine::Vec2 direction);

/// One frame of a flight.
struct FlightFrame {
    /// Position after the frame's move (screen space).
    engine::Vec2 position;
    /// Direction used for the move.
    engine::Vec2 direction;
    /// The shot bounced off a wall before moving.
    bool bounced = false;
    ContactTest contact;
};

/// A shot in flight, stepped once per frame: bounce off a wall, move 40
/// units, test against the field. It never changes the board; on a contact
/// it stops and later steps do nothing.
class ShotFlight {
public:
    ShotFlight(const BoardConfig& config, engine::Vec2 start, engine::Vec2 direction);

    /// False for a direction that does not point up (finite): such a shot
    /// would never arrive, and stepping it does nothing.
    bool isValid() const { return valid_; }
    /// True once a frame ended in a contact.
    bool isFinished() const { return finished_; }
    engine::Vec2 position() const { return position_; }
    engine::Vec2 direction() const { return direction_; }
    /// Frames stepped so far.
    int frames() const { return frames_; }

    /// Runs one frame against `board` as it is now.
    FlightFrame step(const BoardModel& board, const BubbleKinds& kinds, float boardOffsetY = 0.0f);

private:
    BoardConfig config_;
    engine::Vec2 position_;
    engine::Vec2 direction_;
    bool valid_ = false;
    bool finished_ = false;
    int frames_ = 0;
};
