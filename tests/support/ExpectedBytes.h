// The bytes a message must have on the wire, written field by field from
// its layout (never from the client's structs), little-endian:
//
//   Expected("NET_SIC_join_game").u32(1001).u32(code).u8(2).done()
//
// The header's id is the message name's; done() fills in the size.
#pragma once

#include <cstdint>
#include <string>

#include "Base/message_id.h"
#include "testserver/Frames.h"

class Expected {
 public:
  explicit Expected(const char* name) { u32(message_id_crc(name)).u32(0); }
  Expected& u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Expected& u16(uint16_t v) {
    m_bytes.push_back(static_cast<uint8_t>(v));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  Expected& u8(uint8_t v) {
    m_bytes.push_back(v);
    return *this;
  }
  // The text's bytes, zero-filled to the width.
  Expected& text(const std::string& t, size_t width) {
    for (size_t i = 0; i < width; ++i) m_bytes.push_back(i < t.size() ? t[i] : 0);
    return *this;
  }
  // The text's UTF-16 units, zero-filled to the width in units.
  Expected& utf16(const std::u16string& t, size_t units) {
    for (size_t i = 0; i < units; ++i) u16(i < t.size() ? t[i] : 0);
    return *this;
  }
  Expected& zeros(size_t n) {
    m_bytes.insert(m_bytes.end(), n, 0);
    return *this;
  }
  // The bytes with the size field filled in.
  testserver::Bytes done() const {
    testserver::Bytes out = m_bytes;
    const auto size = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    return out;
  }

 private:
  testserver::Bytes m_bytes;
};

// The golden bytes of the client's requests, by message.
namespace expected {

// The local player's title, activity and offline-experience requests.

inline testserver::Bytes useRoleTitle(uint32_t roleId, uint32_t titleId) {
  return Expected("NET_SIC_use_role_title").u32(roleId).u32(titleId).u32(0).done();
}
inline testserver::Bytes stopRoleTitle(uint32_t roleId, uint32_t titleId) {
  return Expected("NET_SIC_stop_role_title").u32(roleId).u32(titleId).done();
}
inline testserver::Bytes showActiveTitle(uint32_t titleId, bool show) {
  return Expected("NET_SIC_show_active_title").u32(titleId).u8(show ? 1 : 0).done();
}
inline testserver::Bytes getRoleTitles(uint32_t roleId) {
  return Expected("NET_SIC_get_role_titles").u32(roleId).done();
}
inline testserver::Bytes getActiveInfo() { return Expected("NET_SIC_get_active_info").done(); }
inline testserver::Bytes roleActiveReceive(int32_t index) {
  return Expected("NET_SIC_role_active_receive").u32(static_cast<uint32_t>(index)).done();
}
inline testserver::Bytes activeDone(int32_t index, int32_t multiplier) {
  return Expected("NET_SIC_active_done")
      .u32(static_cast<uint32_t>(index))
      .u32(static_cast<uint32_t>(multiplier))
      .done();
}
// The time as the 16 bits the message carries.
inline testserver::Bytes pickupLeaveExp(int16_t type, int16_t leaveTime) {
  return Expected("NET_SIC_pickup_leave_exp")
      .u16(static_cast<uint16_t>(type))
      .u16(static_cast<uint16_t>(leaveTime))
      .done();
}

// The role manager's requests.

inline testserver::Bytes changePkValue(int32_t mode) {
  return Expected("NET_SIC_change_pk_value").u32(static_cast<uint32_t>(mode)).done();
}
inline testserver::Bytes fashion(bool clothes, bool weapon) {
  return Expected("NET_SIC_fashion").u32(clothes ? 1 : 0).u32(weapon ? 1 : 0).done();
}
inline testserver::Bytes upMount() { return Expected("NET_SIC_Up_Mount").done(); }
inline testserver::Bytes downMount() { return Expected("NET_SIC_Down_Mount").done(); }
inline testserver::Bytes getRaidAtt() { return Expected("NET_SIC_get_raid_att").done(); }
inline testserver::Bytes togRide(uint8_t type) {
  return Expected("NET_SIC_tog_ride").u8(type).done();
}
// How a bar with a parameter ended: 1 run out, 0 stopped.
inline testserver::Bytes pullProgressBar(uint32_t role, bool succeeded,
                                         const std::string& parameter) {
  return Expected("NET_SIC_PullProgressBar")
      .u32(role)
      .u32(succeeded ? 1 : 0)
      .text(parameter, 256)
      .done();
}

}  // namespace expected
