#pragma once

/// Told after an item count changed; `flag` is false for every change the inventory makes.
class ItemChangeListener {
public:
    virtual ~ItemChangeListener() = default;
    virtual void OnItemCountChange(bool flag, int itemId) = 0;
};
