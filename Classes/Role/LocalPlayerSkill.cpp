// Skills fired by the player: the request, the firing, the next skill of
// an attack, the charged fire-wall skills, the progress window and the
// interrupt. Not built yet: the calls are noted and nothing is sent.
#include <string>

#include "Base/NeighbourCalls.h"
#include "Role/LocalPlayer.h"

void LocalPlayer::onUserSkillActive(int, const engine::Vec2&) {
  noteNeighbourCall("LocalPlayer::onUserSkillActive");
}
bool LocalPlayer::doUserSkillActive(bool) { return false; }
void LocalPlayer::setNextSkill(uint32_t target, uint32_t skill) {
  noteNeighbourCall("LocalPlayer::setNextSkill " + std::to_string(target) + " " +
                    std::to_string(skill));
}
void LocalPlayer::playMagicActive(int) {}
void LocalPlayer::AddFlameBlade(int skillId) {
  noteNeighbourCall("LocalPlayer::AddFlameBlade " + std::to_string(skillId));
}
bool LocalPlayer::RemoveFlameBlade(int) { return false; }
int LocalPlayer::UseFlameBlade(Role*) const { return -1; }
void LocalPlayer::openSkillProgressUI(int, unsigned) {}
void LocalPlayer::sndInterruptSkill(unsigned) {}
void LocalPlayer::StopTask() {}
