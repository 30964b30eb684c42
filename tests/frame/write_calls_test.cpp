// The write requests a target receives, seen by standing in for the system's write(): a disk
// file gets 128-byte blocks and the rest at DXFCLOSE; a character device gets every group in
// a request of its own as soon as it is written (and a group longer than the buffer in
// 128-byte parts and the rest).
#include <dlfcn.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dxf_test.h"

namespace {

int watched = -1;
std::vector<std::string> requests;

}  // namespace

// Every write of this process passes here; those to the watched descriptor are recorded.
extern "C" ssize_t write(int descriptor, const void* data, size_t size) {
  using Write = ssize_t (*)(int, const void*, size_t);
  static const auto system_write = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
  if (descriptor == watched && descriptor >= 0) {
    requests.emplace_back(static_cast<const char*>(data), size);
  }
  return system_write(descriptor, data, size);
}

namespace {

using vormalin_test::Crlf;

// The descriptor that DXFOPEN gets next: the lowest free number.
int NextDescriptor() {
  const int probe = dup(STDERR_FILENO);
  close(probe);
  return probe;
}

TEST(WriteCalls, ADiskFileReceivesBlocksOf128Bytes) {
  const std::string path = vormalin_test::TempPath("blocks.dxf");
  requests.clear();
  watched = NextDescriptor();
  DXFOPEN(path.c_str());
  for (int i = 0; i < 100; ++i) DXFADDLINE(0.37 * i, 0.61 * i, 0, 1.13, 2.71, 0, "LINES");
  DXFCLOSE();
  watched = -1;
  const std::string text = vormalin_test::ReadFile(path);
  std::remove(path.c_str());
  ASSERT_EQ(requests.size(), (text.size() + 127) / 128);
  for (size_t i = 0; i + 1 < requests.size(); ++i) EXPECT_EQ(requests[i].size(), 128u) << i;
  std::string joined;
  for (const std::string& request : requests) joined += request;
  EXPECT_EQ(joined, text);
}

// A pseudo-terminal whose device passes bytes through untranslated: its controller reads
// what the device receives.
struct Terminal {
  int controller = -1;
  int device = -1;
  char name[256] = {};
};

::testing::AssertionResult OpenRawTerminal(Terminal& terminal) {
  if (openpty(&terminal.controller, &terminal.device, terminal.name, nullptr, nullptr) != 0) {
    return ::testing::AssertionFailure() << "no pseudo-terminal";
  }
  struct termios mode;
  if (tcgetattr(terminal.device, &mode) != 0) return ::testing::AssertionFailure();
  cfmakeraw(&mode);  // no translation of the line ends on the way
  if (tcsetattr(terminal.device, TCSANOW, &mode) != 0) return ::testing::AssertionFailure();
  return ::testing::AssertionSuccess();
}

// The text of a call reaches the device as soon as the call is over, before DXFCLOSE.
TEST(WriteCalls, ACharacterDeviceReceivesAGroupAtOnce) {
  Terminal terminal;
  ASSERT_TRUE(OpenRawTerminal(terminal));
  DXFOPEN(terminal.name);
  DXFENDPOLY();
  char received[64] = {};
  const ssize_t length = read(terminal.controller, received, sizeof received);
  EXPECT_EQ(std::string(received, static_cast<size_t>(length > 0 ? length : 0)),
            "0\r\nSEQEND\r\n");
  DXFCLOSE();
  close(terminal.device);
  close(terminal.controller);
}

TEST(WriteCalls, ACharacterDeviceReceivesEachGroupInARequestOfItsOwn) {
  Terminal terminal;
  ASSERT_TRUE(OpenRawTerminal(terminal));
  const char* name = terminal.name;

  const std::string text(200, 't');
  const std::string text_group = "1\r\n" + text + "\r\n";  // 205 bytes: 128 and 77
  requests.clear();
  watched = NextDescriptor();
  DXFOPEN(name);
  DXFADDLINE(1, 2, 3, 4, 5, 6, "L");
  DXFADDTEXT10(1, 2, 3, 4, 5, text.c_str(), "T");
  DXFCLOSE();
  watched = -1;
  const std::vector<std::string> expected = {
      Crlf({"0", "LINE"}),  Crlf({"8", "L"}),     Crlf({"10", "1.0"}), Crlf({"20", "2.0"}),
      Crlf({"30", "3.0"}),  Crlf({"11", "4.0"}),  Crlf({"21", "5.0"}), Crlf({"31", "6.0"}),
      Crlf({"0", "TEXT"}),  Crlf({"8", "T"}),     Crlf({"10", "1.0"}), Crlf({"20", "2.0"}),
      Crlf({"30", "3.0"}),  Crlf({"40", "4.0"}),  text_group.substr(0, 128),
      text_group.substr(128), Crlf({"50", "5.0"}), Crlf({"0", "ENDSEC"}), Crlf({"0", "EOF"}),
  };
  EXPECT_EQ(requests, expected);
  close(terminal.device);
  close(terminal.controller);
}

}  // namespace
