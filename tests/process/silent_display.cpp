#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

// A display that never answers: it listens where an X display over TCP would (port 6000 plus
// the display's number), takes every connection and sends nothing, not even the greeting a
// client waits for. It prints "127.0.0.1:<number>" once it listens, and runs until killed.
int main() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) {
    std::perror("socket");
    return 1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port: ports start well above 6000
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 4) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("listen");
    return 1;
  }
  std::printf("127.0.0.1:%d\n", ntohs(address.sin_port) - 6000);
  std::fflush(stdout);
  std::vector<int> held;  // open until the process ends, so that nobody sees a close either
  for (;;) {
    const int connection = accept(listener, nullptr, nullptr);
    if (connection >= 0) held.push_back(connection);
  }
}
