#pragma once

/// Told after the coin count changed; read the new value from PlayerMiscData.
class CoinChangeListener {
public:
    virtual ~CoinChangeListener() = default;
    virtual void OnCoinChange() = 0;
};
