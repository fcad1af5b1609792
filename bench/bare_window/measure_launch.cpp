// Starts one program under the probe plugin and prints one line of figures for it:
//   startup_ns     process start (the clock read right before execve) to the first painted window
//   paint_begin_ns the same start to the first paint event of a top-level widget
//   startup_cpu_us CPU time the program had used when its window was painted
//   maxrss_kb      the child's peak resident set (wait4)
//   user_us sys_us the child's whole CPU time (wait4)
//   poll_cpu_us poll_wall_ns poll_wakeups windows labels
//                  with --click: CPU, length and GUI-thread wake-ups of the polling phase, and the
//                  visible windows and value labels at its end
//   exit           the child's exit code (128+signal if killed)
// The clock is read in the forked child itself, so fork and environment set-up stay out of it.
//
// Usage: measure_launch --plugin-dir DIR [--quit] [--click NAME --run-ms N] [--timeout-s N]
//                       -- PROGRAM [ARGS...]
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string pluginDir;
  bool quit = false;
  std::string click;
  int runMs = 0;
  int timeoutS = 20;
  std::vector<char*> program;  // argv of the child, null-terminated
};

[[noreturn]] void usage(const std::string& why) {
  throw std::runtime_error(why +
                           "\nusage: measure_launch --plugin-dir DIR [--quit] "
                           "[--click NAME --run-ms N] [--timeout-s N] -- PROGRAM [ARGS...]");
}

Options parse(int argc, char** argv) {
  Options o;
  int i = 1;
  auto value = [&](const char* flag) -> std::string {
    if (i + 1 >= argc) usage(std::string("missing value for ") + flag);
    return argv[++i];
  };
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--plugin-dir")
      o.pluginDir = value("--plugin-dir");
    else if (arg == "--quit")
      o.quit = true;
    else if (arg == "--click")
      o.click = value("--click");
    else if (arg == "--run-ms")
      o.runMs = std::stoi(value("--run-ms"));
    else if (arg == "--timeout-s")
      o.timeoutS = std::stoi(value("--timeout-s"));
    else
      usage("unknown option " + arg);
  }
  if (o.pluginDir.empty()) usage("--plugin-dir is required");
  if (i >= argc) usage("no program given");
  for (; i < argc; ++i) o.program.push_back(argv[i]);
  o.program.push_back(nullptr);
  return o;
}

long long monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

long long us(const timeval& tv) {
  return static_cast<long long>(tv.tv_sec) * 1'000'000LL + tv.tv_usec;
}

void setEnv(const char* name, const std::string& value) {
  if (setenv(name, value.c_str(), 1) != 0) throw std::runtime_error(std::string("setenv ") + name);
}

// Prepends to a list-valued variable so that settings the caller already made keep working.
void prependEnv(const char* name, const std::string& value, char separator) {
  const char* old = std::getenv(name);
  setEnv(name, old != nullptr && *old != '\0' ? value + separator + old : value);
}

class Pipe {
 public:
  Pipe() {
    if (pipe2(fds_, O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
  }
  ~Pipe() {
    closeWrite();
    if (fds_[0] >= 0) close(fds_[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int read() const { return fds_[0]; }
  int write() const { return fds_[1]; }
  void closeWrite() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

// Parses "key=value" lines; later keys win.
void collect(const std::string& text, std::map<std::string, std::string>& into) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) into[line.substr(0, eq)] = line.substr(eq + 1);
    start = end + 1;
  }
}

enum class Read { Data, Idle, Closed };

Read drain(int fd, std::string& into, int waitMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return Read::Idle;
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n <= 0) return Read::Closed;
  into.append(buffer, static_cast<std::size_t>(n));
  return Read::Data;
}

int run(const Options& o) {
  Pipe report;
  prependEnv("QT_PLUGIN_PATH", o.pluginDir, ':');
  prependEnv("QT_QPA_GENERIC_PLUGINS", "kelmeasure", ',');
  setEnv("KEL_MEASURE_FD", std::to_string(report.write()));
  setEnv("KEL_MEASURE_QUIT", o.quit ? "1" : "0");
  setEnv("KEL_MEASURE_CLICK", o.click);
  setEnv("KEL_MEASURE_RUN_MS", std::to_string(o.runMs));

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    fcntl(report.write(), F_SETFD, 0);  // the program inherits the report end, nothing else
    char line[64];
    const int n = std::snprintf(line, sizeof line, "t0_ns=%lld\n", monotonicNs());
    if (::write(report.write(), line, static_cast<std::size_t>(n)) < 0) _exit(126);
    execvp(o.program[0], o.program.data());
    const int m = std::snprintf(line, sizeof line, "error=exec failed: %s\n", std::strerror(errno));
    if (::write(report.write(), line, static_cast<std::size_t>(m)) < 0) _exit(126);
    _exit(127);
  }
  report.closeWrite();

  std::string text;
  const long long deadline = monotonicNs() + static_cast<long long>(o.timeoutS) * 1'000'000'000LL;
  int status = 0;
  rusage ru{};
  bool timedOut = false;
  for (;;) {
    const bool open = drain(report.read(), text, 20) != Read::Closed;
    const pid_t done = wait4(child, &status, WNOHANG, &ru);
    if (done == child) break;
    if (done < 0) throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
    if (!open) usleep(1000);  // the report is closed; only the exit is still to come
    if (monotonicNs() > deadline) {
      timedOut = true;
      kill(child, SIGKILL);
      wait4(child, &status, 0, &ru);
      break;
    }
  }
  while (drain(report.read(), text, 0) == Read::Data) {
  }

  std::map<std::string, std::string> got;
  collect(text, got);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  auto since = [&](const char* key) -> std::string {
    if (!got.count(key) || !got.count("t0_ns")) return "NA";
    return std::to_string(std::stoll(got[key]) - std::stoll(got["t0_ns"]));
  };
  // Values go into one line of space-separated fields.
  auto field = [&](const char* key) {
    std::string v = got.count(key) ? got[key] : std::string("NA");
    for (char& c : v) c = c == ' ' ? '_' : c;
    return v;
  };
  std::printf(
      "startup_ns=%s paint_begin_ns=%s startup_cpu_us=%s maxrss_kb=%ld user_us=%lld "
      "sys_us=%lld poll_cpu_us=%s poll_wall_ns=%s poll_wakeups=%s windows=%s labels=%s "
      "exit=%d%s%s\n",
      since("painted_ns").c_str(), since("paint_begin_ns").c_str(), field("painted_cpu_us").c_str(),
      ru.ru_maxrss, us(ru.ru_utime), us(ru.ru_stime), field("poll_cpu_us").c_str(),
      field("poll_wall_ns").c_str(), field("poll_wakeups").c_str(), field("windows").c_str(),
      field("labels").c_str(), code, timedOut ? " error=timeout" : "",
      got.count("error") ? (" error=" + field("error")).c_str() : "");
  return timedOut || got.count("error") || got.count("painted_ns") == 0 ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(parse(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "measure_launch: %s\n", e.what());
    return 2;
  }
}
