#pragma once
// The check-assets pass over the level designs: every level from 1 to the duel level has a
// template whose design loads (its fighters exist, its bounds are ordered, its end points
// rise), every wave has a placed enemy (a wave opens with its placed enemies only), and the
// duel level places at least 9 opponents in every wave (one of them is drawn).
namespace game {

void RegisterLevelChecks();

}  // namespace game
