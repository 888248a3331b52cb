// The front-end layout store: the records that scripts fill to give the
// message boxes and the centred notice their look, and the Lua globals
// that fill them. It registers itself as the overlays' layout source when
// it is first built. So far it holds the three message-box records and the
// notice's record; the other layout records and their globals are not
// here yet.
#pragma once

#include <array>

#include "GameUI/LayoutRecords.h"

class LoadGameToLua : public LayoutRecordSource {
 public:
  static constexpr int kMsgBoxRecords = 3;

  static LoadGameToLua* getInstance();

  // Registers the layout globals in the Lua state.
  void Init();

  const sMsgBoxPicData* GetMessageBoxUIPicData(int index) const override;
  const sToolTipPicData* GetToolTipUIPicData() const override { return &m_ToolTipUIData; }
  // Copies the record into the index; none, or an index outside 0 to 2,
  // changes nothing.
  void SetMessageBoxUIPicData(const sMsgBoxPicData* record, int index);
  // Sets the notice's record (and marks it set); none changes nothing.
  void SetToolTipUIPicData(const sToolTipPicData* record);

  LoadGameToLua(const LoadGameToLua&) = delete;
  LoadGameToLua& operator=(const LoadGameToLua&) = delete;

 private:
  LoadGameToLua();
  ~LoadGameToLua() override;

  sToolTipPicData m_ToolTipUIData;
  std::array<sMsgBoxPicData, kMsgBoxRecords> m_MsgBoxPicData;
};
