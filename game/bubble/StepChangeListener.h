#pragma once

/// Told by the story screen after every shot.
class StepChangeListener {
public:
    virtual ~StepChangeListener() = default;
    virtual void OnStep() = 0;
};
