// The calls into the Java side that the shell makes: names, signatures and
// arguments as the Java side declares them, and the fallbacks when the
// activity or a method is missing or a Java string is null.
#include <gtest/gtest.h>

#include "jni/hellocpp/JavaBridge.h"
#include "platform/android/JavaSide.h"

namespace {

using android::JavaSide;

class JavaBridge : public ::testing::Test {
 protected:
  void SetUp() override { JavaSide::instance().reset(); }
  void TearDown() override { JavaSide::instance().reset(); }
};

TEST_F(JavaBridge, SignalStrengthPassesTheJavaTextOn) {
  JavaSide::instance().setText("GetSignalStrength", "1|3|");
  EXPECT_EQ(android_getSignalStrength(), "1|3|");
  const auto calls = JavaSide::instance().calls("GetSignalStrength");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "()Ljava/lang/String;");
}

TEST_F(JavaBridge, TextFallbacks) {
  JavaSide::instance().setText("GetSignalStrength", std::nullopt);
  EXPECT_EQ(android_getSignalStrength(), "") << "a null Java string";
  JavaSide::instance().setText("GetSignalStrength", "1|3|");
  JavaSide::instance().removeMethod("GetSignalStrength");
  EXPECT_EQ(android_getSignalStrength(), "") << "no such method";
  JavaSide::instance().restoreMethod("GetSignalStrength");
  JavaSide::instance().setActivityAttached(false);
  EXPECT_EQ(android_getSignalStrength(), "") << "no activity";
}

TEST_F(JavaBridge, PlatformCallsCarryTheirTexts) {
  android_PlatfromLogin("test");
  android_Platfrom_JoinGame("1", "Aria", "3", "S3", "12", "900");
  android_PlatfromPay("1", "Aria", "12", "6", "3", "S3", "p1", "Gold", "x");
  android_Platfrom_buy("1", "Aria", "3", "1", "Sword", "2", "Gold", "x");
  const auto calls = JavaSide::instance().calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].method, "PlatformLogin");
  EXPECT_EQ(calls[1].method, "Platfrom_JoinGame");
  EXPECT_EQ(calls[1].args.size(), 6u);
  EXPECT_EQ(calls[2].method, "PlatformPay");
  EXPECT_EQ(calls[2].args.size(), 9u);
  EXPECT_EQ(calls[2].signature,
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
            "String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  EXPECT_EQ(calls[3].method, "Platfrom_buy");
  EXPECT_EQ(calls[3].args.back(), "x");
}

}  // namespace
