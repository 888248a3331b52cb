#include "Script/WebPay.h"

WebPay* WebPay::GetInstance() {
  static WebPay bridge;
  return &bridge;
}
