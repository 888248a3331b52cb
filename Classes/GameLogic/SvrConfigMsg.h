// The game server's global settings, sent as one JSON text in
// "NET_SIS_server_global": the PK values from which a player's name shows
// yellow and red, and per skill the chance of its special strike. The values
// live for the process and change with every such message. Main thread only.
#pragma once

#include <rapidjson/document.h>

#include <map>

#include "Base/s_net_cmd.h"

class SvrConfigMsg {
 public:
  static SvrConfigMsg* getInstance();

  virtual int getPK_Yellow() const { return pk_yellow; }
  virtual int getPK_Red() const { return pk_red; }
  virtual ~SvrConfigMsg() = default;

  // Registers and unregisters the message handler with the TCP client.
  void init();
  void destroy();

  unsigned int onServerGlobal(s_net_cmd* msg);
  // True when the skill has a rate and a fresh draw of the process's
  // random generator, taken modulo 10000, is below it.
  bool useSlaying(unsigned int skillId);

  // The thresholds of a JSON object; a missing key or one of another type
  // gives the default.
  void AnalysisPK(const rapidjson::Value& json);
  // Sets the rate of every element of "slaying_rates"; other skills keep
  // theirs, and a missing or empty array changes nothing. A message with
  // rates reseeds the process's random generator from the engine clock.
  void AnalysisSlayingRate(const rapidjson::Value& json);

  SvrConfigMsg(const SvrConfigMsg&) = delete;
  SvrConfigMsg& operator=(const SvrConfigMsg&) = delete;

 private:
  SvrConfigMsg() = default;

  static constexpr int kDefaultYellow = 200;
  static constexpr int kDefaultRed = 500;

  int pk_yellow = kDefaultYellow;
  int pk_red = kDefaultRed;
  std::map<unsigned int, int> _mapSlaying_rates;  // in units of 1/10000
};
