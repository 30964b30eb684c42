// VORMALIN.DLL as a caller that loads it at run time sees it: every procedure under its name
// and under its ordinal, at the same address, no other ordinal, and an unload that writes
// nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "dxf_test.h"

namespace {

// Ordinal n is the n-th name.
constexpr const char* kProcedures[] = {
    "DXFOPEN",     "DXFHEADER",   "DXFSTARTTABLES", "DXFADDLAYER", "DXFSTARTVIEWTABLE",
    "DXFADDVIEW",  "DXFENDTABLES", "DXFADDTEXT11",  "DXFADDTEXT10", "DXFADDPOINT",
    "DXFADDARC",   "DXFADDSOLID", "DXFADDLINE",     "DXFADDPOLY",  "DXFADDVERTEX",
    "DXFENDPOLY",  "DXFADD3DFACE", "DXFADDCIRCLE",  "DXFCLOSE",    "DXFADDBAR",
    "DXFADDXAXIS", "DXFADDYAXIS", "WEP",            "DXFSETDECIMALS",
};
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
  using Open = void (*)(const char*);
  using Header = void (*)(double, double, double, double);
  using StartTables = void (*)(int16_t);
  using Wep = int16_t (*)(int16_t);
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

}  // namespace
