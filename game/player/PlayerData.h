#pragma once

/// An event offered to the player data parts. No part consumes any event yet.
struct GameEvent {
    int type = 0;
};

/// One part of the player data with its own stored record.
class PlayerData {
public:
    virtual ~PlayerData() = default;
    /// True when the part consumed the event.
    virtual bool ProcessEvent(const GameEvent& event) = 0;
    /// Reads the part's record from the key-value store.
    virtual void Load() = 0;
    /// Writes the part's record to the key-value store.
    virtual void Save() = 0;
    /// The app goes to the background.
    virtual void EnterBackGroundSave() = 0;
    /// The app returns to the foreground.
    virtual void EnterForGroundLoad() = 0;
};
