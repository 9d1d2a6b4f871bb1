#include "game/ui/RewardEffects.h"

void RewardEffects::Anim() {}
void CoinTrailEffects::Anim() {}
void EnergyTrailEffects::Anim() {}
