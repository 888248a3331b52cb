// The effect of one buffer on one role: up to five items, one per buffer
// slot (start, loop, end, beat, second start layer), stepping through the
// phases start -> loop -> (beat -> loop)* -> end and telling the role when
// the end phase is over, so that it drops the buffer. The role is kept by
// id and found again before each use. Main thread only.
#pragma once

#include <cstdint>

#include "Effect/CEffectItem.h"
#include "Effect/CEffectManager.h"
#include "platform/engine/nodes/Node.h"

class Role;

class CEffectSkillBuffer : public engine::Node, public EffectCallBack {
 public:
  enum Status { BS_START = 0, BS_LOOP = 1, BS_END = 2, BS_BEAT = 3 };

  // Autoreleased.
  static CEffectSkillBuffer* create(int bufferId);
  explicit CEffectSkillBuffer(int bufferId) : _nSkillID(bufferId) {}
  ~CEffectSkillBuffer() override;
  bool init() override;

  int getEffectCount() const { return _nEffectItemCount; }
  bool playEffect(Role* role);
  bool continuePlayEffect(Role* role);
  void PlayBeat();
  bool PlayEndEffect();
  void stopBufferEffect(bool clear);
  void switchRole(Role* role);
  void setRider(bool rider);
  void SetEffectOnce(bool once) { _bOnce = once; }
  bool getEffectOnce() const { return _bOnce; }
  bool isEndStatus() const { return _nBufferStatus == BS_END; }
  bool isFree() const { return getParent() == nullptr; }
  int getStatus() const { return _nBufferStatus; }
  int getBufferID() const { return _nSkillID; }
  uint32_t getRoleID() const { return _nRoleID; }
  CEffectItem* getItem(int slot) const { return _pEffect[slot]; }

  void onEffectPlayOver(CEffectItem* item) override;

 private:
  void resetItems(int from);
  // The role adds the item to its body node.
  void attach(CEffectItem* item);
  void endBuffer();
  bool startLoop();

  CEffectItem* _pEffect[SK_BUFFER_MAX] = {};  // one reference each
  bool _bRider = false;
  const int _nSkillID;
  int _nBufferStatus = BS_START;
  int _nEffectItemCount = 0;
  uint32_t _nRoleID = 0;
  bool _bOnce = false;
};
