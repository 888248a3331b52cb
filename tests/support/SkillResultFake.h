// The skill manager's handling of the server's cast result
// ("NET_SIS_skill"), as far as the local player's tests need it: a
// refused cast of the local player ends the charge lock when it was a
// charge, and stores -1 as the result of a summon (10303, 10305) or of the
// poison (10302). Nothing else of the message is handled. Registered on the
// client for the fake's lifetime; the message's bytes are built here as
// the server lays them out.
#pragma once

#include <cstdint>
#include <cstring>

#include "Base/SkillDefine.h"
#include "Base/message_id.h"
#include "GameLogic/SkillManager.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/base/Vec2.h"
#include "testserver/TestServer.h"

namespace testplayer {

class SkillResultFake {
 public:
  static constexpr uint32_t kSize = 56;

  explicit SkillResultFake(c_tcp_client& client) : m_client(client) {
    m_client.register_net_cmd("NET_SIS_skill", this, &SkillResultFake::onSkill);
  }
  ~SkillResultFake() {
    m_client.unregister_net_cmd("NET_SIS_skill", this, &SkillResultFake::onSkill);
  }
  SkillResultFake(const SkillResultFake&) = delete;
  SkillResultFake& operator=(const SkillResultFake&) = delete;

  // The result of a cast; an error code of 0 is a success.
  static testserver::Bytes result(uint32_t caster, uint32_t target, uint32_t skill, uint32_t error,
                                  const engine::Vec2& from, const engine::Vec2& to) {
    testserver::Bytes body(kSize - 8, 0);
    put(body, 0, caster);
    put(body, 4, target);
    put(body, 8, skill);
    put(body, 20, error);
    put(body, 24, from.x);
    put(body, 28, 1.0f);
    put(body, 32, from.y);
    put(body, 36, to.x);
    put(body, 44, to.y);
    return testserver::message(message_id_crc("NET_SIS_skill"), body);
  }

  unsigned int onSkill(s_net_cmd* cmd) {
    if (cmd->size < kSize) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(cmd);
    const uint32_t caster = get(bytes, 8);
    const uint32_t skill = get(bytes, 16);
    const uint32_t error = get(bytes, 28);
    LocalPlayer* local = RoleManager::getInstance()->getLocalPlayer();
    if (!local || caster != local->_id || error == 0) return 0;
    const int type = static_cast<int>(skill / 100);
    if (type == 10303 || type == 10305) local->SetSummonResult(-1);
    if (type == 10302) local->SetShiDuResult(-1);
    const SkillTypeData* row =
        SkillManager::getInstance()->GetSkillTypeData(static_cast<int>(skill));
    if (row && row->_warriorType == ESWT_Charge) local->releaseRampage();
    ++refused;
    return 0;
  }

  int refused = 0;  // the local player's refused casts handled

 private:
  template <class T>
  static void put(testserver::Bytes& body, size_t at, T value) {
    std::memcpy(body.data() + at, &value, sizeof value);
  }
  static uint32_t get(const uint8_t* bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
  }

  c_tcp_client& m_client;
};

}  // namespace testplayer
