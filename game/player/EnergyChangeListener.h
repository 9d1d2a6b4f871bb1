#pragma once

/// Told after the energy (hearts) changed through AddEnergy; read the values from PlayerMiscData.
class EnergyChangeListener {
public:
    virtual ~EnergyChangeListener() = default;
    virtual void OnEnergyChange() = 0;
};
