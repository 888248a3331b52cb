// What the attachment list allocates when the count lies: the whole
// program's operator new is counted here, so the test sees the peak of
// live bytes while the lying message is handled, over a real connection.
// A count of 2^31 - 1 with two records may make the two records only.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "Email/EmailMgr.h"
#include "Script/CppLua.h"
#include "support/ItemCatalogue.h"
#include "support/LuaTest.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "testserver/Fields.h"
#include "testserver/ItemRecords.h"

namespace {

// Bytes asked for and not yet freed, without the block heads. Both counters are atomic because
// several threads may allocate, and they are constant-initialised, so allocations made during
// static initialisation already find them ready.
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

// Each block carries its size ahead of it, kept at the strictest
// fundamental alignment.
constexpr size_t kHead = alignof(std::max_align_t);

// Allocates kHead bytes more than asked, stores the size at the front and returns the address
// behind it. With a head of 16, a request for 40 bytes takes 56 from malloc and adds 40 to g_live.
void* counted(size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHead));
  if (!block) return nullptr;
  *reinterpret_cast<size_t*>(block) = size;
  const size_t live = g_live.fetch_add(size) + size;
  size_t peak = g_peak.load();
  // A failed exchange reloads peak, so the loop ends either when this thread's value is stored or
  // when another thread has recorded one at least as high.
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return block + kHead;
}

// Steps back over the head to find the size and the address malloc gave. It must only see pointers
// made by counted(), which is why the forms of new and delete below are replaced together.
void uncounted(void* p) {
  if (!p) return;
  auto* block = static_cast<unsigned char*>(p) - kHead;
  g_live.fetch_sub(*reinterpret_cast<size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
// The size passed in is ignored; the one in the head is what was added, so the same amount is
// taken off.
void operator delete(void* p, size_t) noexcept { uncounted(p); }
void operator delete[](void* p, size_t) noexcept { uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { uncounted(p); }

namespace {

using testserver::Bytes;
using testserver::Fields;

constexpr uint32_t kPotion = 1001;
constexpr uint32_t kSword = 2002;

// One entry of 71 or 79 bytes after a 12-byte head. The fields set here sit at the same offsets in
// both layouts, with the id at byte 50; only the length and the message name differ.
Bytes oneMailList(uint32_t id, bool wide) {
  const size_t entry = wide ? 79 : 71;
  return Fields(12 + entry)
      .put<int32_t>(8, 1)
      .put<uint16_t>(12, u'x')
      .put(12 + 38, id)
      .put<uint32_t>(12 + 42, 90)
      .message(wide ? "NET_SIS_get_own_mail_ex" : "NET_SIS_get_own_mail");
}

// Two real records follow the head back to back, while the count claims 2147483647. The wide head
// is 4 bytes longer, which moves the count from byte 16 to 20 and the records from 20 to 24.
Bytes lyingAttachments(uint32_t id, bool wide) {
  testserver::ItemRecord potion;
  potion.typeId = kPotion;
  potion.serial = 1;
  testserver::ItemRecord sword;
  sword.typeId = kSword;
  sword.serial = 2;
  sword.equip = true;
  Bytes records = testserver::itemRecord(potion, wide);
  const Bytes b = testserver::itemRecord(sword, wide);
  records.insert(records.end(), b.begin(), b.end());
  const size_t head = wide ? 24 : 20;
  Fields m(head + records.size());
  m.put(8, id).put<int32_t>(wide ? 20 : 16, 0x7FFFFFFF).bytes(head, records);
  return m.message(wide ? "NET_SIS_get_mail_item_ex" : "NET_SIS_get_mail_item");
}

class MailPeakTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    CppLua::getInstance();
    faces.registerAll();
    testitems::addItemType(testitems::typeRow(kPotion, PIT_YaoPin, "Red Potion"));
    testitems::addItemType(testitems::typeRow(kSword, PIT_Equip, "Iron Sword"));
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    EmailMgr::getInstance()->Destroy();
    EmailMgr::getInstance()->Init();
  }
  void TearDown() override {
    EmailMgr::getInstance()->Destroy();
    testfaces::RecordedFaces::unregisterAll();
    testitems::clearCatalogue();
    link.client().close();
    CppLua::destroyInstance();
    LuaTest::TearDown();
  }
  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
};

TEST_F(MailPeakTest, ALyingAttachmentCountAllocatesOnlyTheRecordsThatFit) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "ex" : "base");
    // The mail has to be in the list first, since the attachments are attached to it by id.
    ASSERT_TRUE(link.deliver({oneMailList(61, wide)}));
    const Bytes lying = lyingAttachments(61, wide);
    const size_t before = g_live.load();
    // The peak restarts from the live bytes of this moment. From here it can only rise, so the
    // subtraction below can't go under zero. The message itself is already built and counted in
    // before.
    g_peak.store(before);
    ASSERT_TRUE(link.deliver({lying}));
    const size_t grown = g_peak.load() - before;
    const EmailData* mail = EmailMgr::getInstance()->getOneEmailData(61);
    ASSERT_NE(mail, nullptr);
    // The second pass expects two again, so the entries of the first pass must not pile up under
    // the same id.
    EXPECT_EQ(mail->EmailItemInfo.size(), 2u);
    // The frame as it travels, and the two entries, many times over: far
    // below what 2^31 - 1 entries would ask for.
    const size_t bound = 16 * (lying.size() + 2 * sizeof(tagStallGoodsInfo));
    EXPECT_LT(grown, bound) << "grown by " << grown << " bytes";
  }
}

}  // namespace
