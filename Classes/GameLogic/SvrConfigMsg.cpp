// The server's settings message. A body that does not parse as a JSON
// object is logged and ignored, so a garbled message keeps the settings
// that were in force; a well-formed one without the thresholds restores
// their defaults.
#include "GameLogic/SvrConfigMsg.h"

#include <string>

#include "Proto/ServerGlobalMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Random.h"

namespace {

constexpr const char* kMessage = "NET_SIS_server_global";
constexpr unsigned kRateScale = 10000;

// IsInt accepts only whole numbers that fit an int, so 1.5, "200" as a string or a number beyond
// that range gives the fallback.
int intMember(const rapidjson::Value& object, const char* key, int fallback) {
  if (!object.IsObject()) return fallback;
  auto member = object.FindMember(key);
  if (member == object.MemberEnd() || !member->value.IsInt()) return fallback;
  return member->value.GetInt();
}

}  // namespace

SvrConfigMsg* SvrConfigMsg::getInstance() {
  static SvrConfigMsg settings;
  return &settings;
}

void SvrConfigMsg::init() {
  c_tcp_client::getSingleton().register_net_cmd(kMessage, this, &SvrConfigMsg::onServerGlobal);
}

void SvrConfigMsg::destroy() {
  c_tcp_client::getSingleton().unregister_net_cmd(kMessage, this, &SvrConfigMsg::onServerGlobal);
  // Only the rates are dropped here; pk_yellow and pk_red keep their last values.
  _mapSlaying_rates.clear();
}

unsigned int SvrConfigMsg::onServerGlobal(s_net_cmd* msg) {
  auto body = net_view_tail(msg, kMessage, &NET_SIS_server_global::buff);
  if (!body) return 0;
  // The body is copied with its exact length, so the message needs no terminating zero.
  std::string text(reinterpret_cast<const char*>(body.bytes()), body.size());
  rapidjson::Document json;
  // Iterative: nesting as deep as a message allows must not exhaust the stack.
  json.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
  if (json.HasParseError() || !json.IsObject()) {
    // The offset is 0 when the text parsed well but is not an object, such as an array.
    android::log_print(android::LogPriority::Error, "SvrConfigMsg",
                       "%s: body is not a JSON object (offset %zu); settings kept", kMessage,
                       json.HasParseError() ? json.GetErrorOffset() : size_t{0});
    return 0;
  }
  AnalysisPK(json);
  AnalysisSlayingRate(json);
  return 0;
}

void SvrConfigMsg::AnalysisPK(const rapidjson::Value& json) {
  pk_yellow = intMember(json, "pk_yellow", kDefaultYellow);
  pk_red = intMember(json, "pk_red", kDefaultRed);
}

void SvrConfigMsg::AnalysisSlayingRate(const rapidjson::Value& json) {
  if (!json.IsObject()) return;
  auto rates = json.FindMember("slaying_rates");
  if (rates == json.MemberEnd() || !rates->value.IsArray() || rates->value.Empty()) return;
  for (const auto& element : rates->value.GetArray()) {
    if (!element.IsObject()) continue;
    // An element without a usable "id" sets the rate of skill 0.
    unsigned id = static_cast<unsigned>(intMember(element, "id", 0));
    // A missing "v" overwrites an earlier rate with 0, whereas a skill that is not listed keeps
    // its rate.
    _mapSlaying_rates[id] = intMember(element, "v", 0);
  }
  engine::Random::seed(engine::Clock::millis());
}

// A rate of 2500 is met by draws below 2500, and a rate of 10000 or more by every draw. The draw
// comes before the lookup, so a call for a skill without a rate advances the shared generator too.
bool SvrConfigMsg::useSlaying(unsigned int skillId) {
  const int draw = engine::Random::rand() % static_cast<int>(kRateScale);
  auto found = _mapSlaying_rates.find(skillId);
  return found != _mapSlaying_rates.end() && draw < found->second;
}
