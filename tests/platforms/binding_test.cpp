// VORMALIN.DLL as a caller that loads it at run time sees it: every procedure under its name
// and under its ordinal, at the same address, no other ordinal, and an unload that writes
// nothing. On 32-bit x86, every procedure called as the DLL's callers call it: __stdcall, from
// a stack aligned to 4 bytes only, with 16-bit Integers in 4-byte slots.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "dxf_test.h"
#include "procedure_lists.h"

namespace {

// Every procedure in the order of the ordinals, as vormalin.h declares them (procedure_lists.h):
// ordinal n is the n-th. The tests below check the DLL's names and ordinals against this list.
#define NAME_OF(name) #name,
constexpr const char* kProcedures[] = {VORMALIN_EVERY_PROCEDURE(NAME_OF)};
#undef NAME_OF
constexpr WORD kOrdinals = sizeof kProcedures / sizeof kProcedures[0];

using Proc = FARPROC;

Proc ByOrdinal(HMODULE library, WORD ordinal) {
  return GetProcAddress(library, MAKEINTRESOURCEA(ordinal));
}

template <typename Function>
Function As(Proc proc) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(proc));
}

class Binding : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = LoadLibraryA("VORMALIN.dll");
    ASSERT_NE(library_, nullptr) << "error " << GetLastError();
  }
  void TearDown() override {
    if (library_ != nullptr) FreeLibrary(library_);
  }
  HMODULE library_ = nullptr;
};

TEST_F(Binding, EveryProcedureHasTheSameAddressByNameAndByOrdinal) {
  for (WORD ordinal = 1; ordinal <= kOrdinals; ++ordinal) {
    const char* name = kProcedures[ordinal - 1];
    const Proc by_name = GetProcAddress(library_, name);
    EXPECT_NE(by_name, nullptr) << name;
    EXPECT_EQ(by_name, ByOrdinal(library_, ordinal)) << name << " @" << ordinal;
  }
}

TEST_F(Binding, NoOtherOrdinalExists) {
  for (WORD ordinal = kOrdinals + 1; ordinal <= 1024; ++ordinal) {
    EXPECT_EQ(ByOrdinal(library_, ordinal), nullptr) << "@" << ordinal;
  }
}

// A drawing still open when the library is freed gets no closing groups: WEP and the unload
// write nothing, so the file holds only the 128-byte blocks passed on before.
TEST_F(Binding, UnloadingWritesNothing) {
  // The header's own types, calling convention included.
  using Open = decltype(&DXFOPEN);
  using Header = decltype(&DXFHEADER);
  using StartTables = decltype(&DXFSTARTTABLES);
  using Wep = decltype(&WEP);
  const std::string path = vormalin_test::TempPath("unloaded.dxf");
  As<Open>(ByOrdinal(library_, 1))(path.c_str());
  As<Header>(ByOrdinal(library_, 2))(1.0, 1.0, 10.0, 10.0);
  As<StartTables>(ByOrdinal(library_, 3))(5);
  EXPECT_EQ(As<Wep>(ByOrdinal(library_, 23))(0), 1);
  const std::string before = vormalin_test::ReadFile(path);
  ASSERT_TRUE(FreeLibrary(library_));
  library_ = nullptr;
  const std::string after = vormalin_test::ReadFile(path);
  EXPECT_EQ(after, before);
  EXPECT_GT(after.size(), 0u);
  EXPECT_EQ(after.size() % 128, 0u);
  EXPECT_EQ(after.find("EOF"), std::string::npos);
}

#if defined(__i386__)
// The bytes of arguments that a __stdcall procedure pops: each argument in a slot of whole
// 4-byte words, taken from the header's declaration.
template <typename T>
constexpr uint32_t SlotBytes() {
  return (sizeof(T) + 3) / 4 * 4;
}

// Integers go to the stack as 4-byte slots whose upper half the caller need not clear
// (a 16-bit caller pushes a word onto whatever the slot held): these bits fill it.
constexpr uint32_t kJunk = 0xC0DE0000;

// The lengths of a line type's pattern: dashes, a dot and gaps.
constexpr double kElements[] = {0.5, -0.25, 0, -0.25, 1, -0.5, 0, -0.5, 2, -1, 0, -1};

// Argument I of type T: a Double or an Integer that tells the positions apart, `text`, or the
// pattern. Each lies in the range of every procedure that checks its arguments, so that no
// call of the drawing is refused: a 16-bit Integer I + 1 is a polyline's closed flag at the
// first position, a colour, a unit or a layer's state at the others.
template <typename T, size_t I>
T Argument(const char* text) {
  if constexpr (std::is_same_v<T, double>) {
    return 0.5 * static_cast<double>(I + 1);
  } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>) {
    return static_cast<T>(I + 1);
  } else if constexpr (std::is_same_v<T, const double*>) {
    return kElements;
  } else {
    static_assert(std::is_same_v<T, const char*>);
    return text;
  }
}

template <typename T>
void PushSlots(std::vector<uint32_t>* slots, T value) {
  if constexpr (std::is_same_v<T, int16_t>) {
    slots->push_back(kJunk | static_cast<uint16_t>(value));
  } else {
    uint32_t words[SlotBytes<T>() / 4] = {};
    std::memcpy(words, &value, sizeof value);
    slots->insert(slots->end(), std::begin(words), std::end(words));
  }
}

}  // namespace

// CallStdcall(procedure, slots, count, offset, &eax): calls `procedure` with the `count`
// 4-byte slots as its arguments, the stack pointer at the call `offset` bytes above a 16-byte
// boundary; stores EAX as it returned and returns how many argument bytes the callee popped.
extern "C" uint32_t CallStdcall(const void* procedure, const uint32_t* slots, uint32_t count,
                                uint32_t offset, uint32_t* eax);
asm(R"(
  .text
  .globl _CallStdcall
_CallStdcall:
  pushl %ebp
  movl %esp, %ebp
  pushl %ebx
  pushl %esi
  pushl %edi
  movl %esp, %ebx
  movl 16(%ebp), %ecx
  leal (,%ecx,4), %eax
  subl %eax, %esp
  andl $-16, %esp
  subl $16, %esp
  addl 20(%ebp), %esp
  movl %esp, %edi
  movl 12(%ebp), %esi
  cld
  rep movsl
  movl %esp, %edi
  call *8(%ebp)
  movl 24(%ebp), %ecx
  movl %eax, (%ecx)
  movl %esp, %eax
  subl %edi, %eax
  movl %ebx, %esp
  popl %edi
  popl %esi
  popl %ebx
  popl %ebp
  ret
)");

namespace {

// One procedure as the test calls it: through the DLL with the slots, or through the header.
struct Call {
  const char* name;
  uint32_t argument_bytes;
  // The bytes popped, and the low 16 bits of EAX.
  uint32_t (*through)(Proc procedure, uint32_t offset, const char* text, uint16_t* result);
  void (*direct)(const char* text);
};

template <auto Procedure>
struct Caller;

template <typename R, typename... A, R(VORMALIN_CALL* Procedure)(A...)>
struct Caller<Procedure> {
  static constexpr uint32_t kArgumentBytes = (0u + ... + SlotBytes<A>());

  static uint32_t Through(Proc procedure, uint32_t offset, const char* text, uint16_t* result) {
    return ThroughSlots(procedure, offset, text, result, std::index_sequence_for<A...>());
  }
  template <size_t... I>
  static uint32_t ThroughSlots(Proc procedure, uint32_t offset, [[maybe_unused]] const char* text,
                               uint16_t* result, std::index_sequence<I...>) {
    std::vector<uint32_t> slots;
    (PushSlots(&slots, Argument<A, I>(text)), ...);
    uint32_t eax = 0;
    const uint32_t popped =
        CallStdcall(reinterpret_cast<const void*>(procedure), slots.data(),
                    static_cast<uint32_t>(slots.size()), offset, &eax);
    *result = static_cast<uint16_t>(eax);
    return popped;
  }

  static void Direct(const char* text) { DirectWith(text, std::index_sequence_for<A...>()); }
  template <size_t... I>
  static void DirectWith([[maybe_unused]] const char* text, std::index_sequence<I...>) {
    Procedure(Argument<A, I>(text)...);
  }
};

#define CALL_OF(name) \
  Call{#name, Caller<&name>::kArgumentBytes, &Caller<&name>::Through, &Caller<&name>::Direct},

// Worked by hand: 6 Doubles and a String; 12 Doubles and a String; a String; an Integer;
// 3 Doubles, an Integer and a String.
static_assert(Caller<&DXFADDLINE>::kArgumentBytes == 52);
static_assert(Caller<&DXFADDSOLID>::kArgumentBytes == 100);
static_assert(Caller<&DXFOPEN>::kArgumentBytes == 4);
static_assert(Caller<&WEP>::kArgumentBytes == 4);
static_assert(Caller<&DXFADDXAXIS>::kArgumentBytes == 32);

// The procedures of the global drawing, in the order of the ordinals.
const Call kCalls[] = {VORMALIN_GLOBAL_PROCEDURES(CALL_OF)};

// Every procedure once, a drawing in the order of its sections: the number of decimals set
// first (it holds for the process, so every drawing starts with it), DXFCLOSE after the chart
// elements, WEP last.
std::vector<const Call*> DrawingOrder() {
  const auto rank = [](const Call& call) {
    if (std::strcmp(call.name, "DXFSETDECIMALS") == 0) return 0;
    if (std::strcmp(call.name, "DXFCLOSE") == 0) return 2;
    if (std::strcmp(call.name, "WEP") == 0) return 3;
    return 1;
  };
  std::vector<const Call*> order;
  for (int step = 0; step <= 3; ++step) {
    for (const Call& call : kCalls) {
      if (rank(call) == step) order.push_back(&call);
    }
  }
  return order;
}

TEST_F(Binding, StdcallEveryProcedurePopsItsArgumentsAndReadsIntegersAsSixteenBits) {
  // The same drawing through the header, with no junk in any slot.
  const std::string direct_path = vormalin_test::TempPath("stdcall-direct.dxf");
  // DXFOPEN (ordinal 1) gets the file name, every other string argument "DASHED": a name of a
  // ready-made line type, and a good layer, block or text.
  for (const Call* call : DrawingOrder()) {
    call->direct(call == &kCalls[0] ? direct_path.c_str() : "DASHED");
  }
  const std::string expected = vormalin_test::ReadFile(direct_path);
  std::remove(direct_path.c_str());
  ASSERT_FALSE(expected.empty());

  for (uint32_t offset = 0; offset < 16; offset += 4) {
    SCOPED_TRACE("stack " + std::to_string(offset) + " bytes above a 16-byte boundary");
    const std::string path = vormalin_test::TempPath("stdcall-" + std::to_string(offset) + ".dxf");
    for (const Call* call : DrawingOrder()) {
      // By name: the test above holds each name's address against its ordinal's.
      const Proc procedure = GetProcAddress(library_, call->name);
      ASSERT_NE(procedure, nullptr) << call->name;
      uint16_t result = 0;
      const uint32_t popped =
          call->through(procedure, offset, call == &kCalls[0] ? path.c_str() : "DASHED", &result);
      EXPECT_EQ(popped, call->argument_bytes) << call->name;
      if (std::strcmp(call->name, "WEP") == 0) {
        EXPECT_EQ(result, 1) << "WEP's result";
      }
    }
    EXPECT_TRUE(vormalin_test::SameText(expected, vormalin_test::ReadFile(path)));
    std::remove(path.c_str());
  }
}
// A 32-bit caller computes with the x87 unit and sets its control word; 0x1332 (a common
// default of such callers) unmasks invalid operation, division by zero and overflow, while
// MXCSR keeps every fault masked. The step of an axis with 0 divisions divides by zero: that
// caller ends with runtime error 200. With the faults masked,
// as they are by default, the division gives an infinity, the one tick a NaN, and the drawing
// goes on.
using BindingDeathTest = Binding;

TEST_F(BindingDeathTest, AnX87ControlWordThatUnmasksDivisionByZeroEndsTheCallerWith200) {
  using XAxis = decltype(&DXFADDXAXIS);
  const auto open = As<decltype(&DXFOPEN)>(ByOrdinal(library_, 1));
  const auto close = As<decltype(&DXFCLOSE)>(ByOrdinal(library_, 19));
  const auto x_axis = As<XAxis>(ByOrdinal(library_, 21));
  const std::string path = vormalin_test::TempPath("x87.dxf");

  open(path.c_str());
  x_axis(0, 0, 10, 0, "AXIS");
  close();
  const std::string masked = vormalin_test::ReadFile(path);
  EXPECT_NE(masked.find("\r\n11\r\nNAN\r\n"), std::string::npos) << masked;

  EXPECT_EXIT(
      {
        open(path.c_str());
        const uint16_t control = 0x1332;
        asm volatile("fclex\n\tfldcw %0" : : "m"(control));
        x_axis(0, 0, 10, 0, "AXIS");
        _exit(0);
      },
      ::testing::ExitedWithCode(200), "");
}
// Doubles pass through the library without touching the caller's x87 unit: a signalling NaN
// argument traps nothing under a control word that unmasks invalid operations, and a denormal
// leaves no flag in the caller's status word (which a load into an x87 register would set).
TEST_F(Binding, DoublesLeaveTheCallersX87UnitAlone) {
  const auto open = As<decltype(&DXFOPEN)>(ByOrdinal(library_, 1));
  const auto line = As<decltype(&DXFADDLINE)>(ByOrdinal(library_, 13));
  const auto bar = As<decltype(&DXFADDBAR)>(ByOrdinal(library_, 20));
  const auto x_axis = As<decltype(&DXFADDXAXIS)>(ByOrdinal(library_, 21));
  const auto close = As<decltype(&DXFCLOSE)>(ByOrdinal(library_, 19));
  const double signalling = std::numeric_limits<double>::signaling_NaN();
  const double denormal = std::numeric_limits<double>::denorm_min();
  const std::string path = vormalin_test::TempPath("x87-status.dxf");

  uint16_t saved = 0;
  uint16_t status = 0;
  const uint16_t control = 0x1332;
  asm volatile("fnstcw %0\n\tfclex\n\tfldcw %1" : "=m"(saved) : "m"(control));
  open(path.c_str());
  line(signalling, denormal, 0, 1, 1, 0, "L");
  bar(denormal, 0, 0, 1, "B");  // a denormal corner passed on to DXFADDSOLID
  x_axis(0, 0, denormal, 1, "A");  // a denormal step between the ticks
  close();
  asm volatile("fnstsw %0\n\tfclex\n\tfldcw %1" : "=m"(status) : "m"(saved));

  EXPECT_EQ(status & 0x3F, 0) << "x87 status word " << std::hex << status;
  const std::string written = vormalin_test::ReadFile(path);
  EXPECT_NE(written.find("\r\n10\r\nNAN\r\n"), std::string::npos) << written;
  std::remove(path.c_str());
}
#endif  // __i386__

}  // namespace
