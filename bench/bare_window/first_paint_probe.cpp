// A Qt generic plugin that measures a Widgets program from the inside without the program knowing:
// loaded into any Qt 6 process through QT_QPA_GENERIC_PLUGINS=kelmeasure, so Kelmora and the bare
// window are measured by the very same code and neither carries measuring code of its own.
//
// It reads, once at start:
//   KEL_MEASURE_FD      descriptor for its report lines (default 2)
//   KEL_MEASURE_QUIT    "1": quit right after the first painted window
//   KEL_MEASURE_CLICK   objectName of a button to click once the window is painted
//   KEL_MEASURE_RUN_MS  after that click, run this long, report the CPU used, then quit
// and writes lines "key=value" with CLOCK_MONOTONIC nanoseconds.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

long long monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

long long cpuUs() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);  // all threads: Qt's X event reader counts too
  auto us = [](const timeval& tv) {
    return static_cast<long long>(tv.tv_sec) * 1'000'000LL + tv.tv_usec;
  };
  return us(ru.ru_utime) + us(ru.ru_stime);
}

// Voluntary context switches of the calling thread: how often the GUI thread went to sleep and
// woke up, which tells from outside the program whether its timer ran.
long long wakeUps() {
  std::ifstream status("/proc/thread-self/status");
  const std::string key = "voluntary_ctxt_switches:";
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, key.size(), key) == 0) return std::stoll(line.substr(key.size()));
  }
  return -1;
}

std::string envOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

class FirstPaintProbe : public QObject {
  Q_OBJECT
 public:
  FirstPaintProbe() {
    fd_ = std::atoi(envOr("KEL_MEASURE_FD", "2").c_str());
    // The program's own children (a D-Bus helper, say) must not hold the report pipe open.
    if (fd_ > 2) fcntl(fd_, F_SETFD, FD_CLOEXEC);
    quitAfterPaint_ = envOr("KEL_MEASURE_QUIT", "0") == "1";
    clickName_ = QString::fromStdString(envOr("KEL_MEASURE_CLICK", ""));
    runMs_ = std::atoi(envOr("KEL_MEASURE_RUN_MS", "0").c_str());
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    // The first paint event of a top-level widget opens the paint pass of the first exposed window;
    // its children are painted and the backing store flushed before the event loop turns again.
    if (event->type() == QEvent::Paint && receiver->isWidgetType() &&
        static_cast<QWidget*>(receiver)->isWindow()) {
      report("paint_begin_ns", monotonicNs());
      // Dropped at once so that the filter costs nothing while the program polls.
      QCoreApplication::instance()->removeEventFilter(this);
      QMetaObject::invokeMethod(this, &FirstPaintProbe::painted, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void report(const char* key, long long value) const {
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%s=%lld\n", key, value);
    if (n > 0 && ::write(fd_, line, static_cast<size_t>(n)) < 0) std::perror("kelmeasure: write");
  }

  void reportText(const char* key, const QString& value) const {
    const std::string line = std::string(key) + "=" + value.toStdString() + "\n";
    if (::write(fd_, line.data(), line.size()) < 0) std::perror("kelmeasure: write");
  }

  void painted() {
    report("painted_ns", monotonicNs());
    // CPU time tells start-up cost apart from waiting for a busy machine.
    report("painted_cpu_us", cpuUs());
    if (!clickName_.isEmpty()) {
      QAbstractButton* button = findButton();
      if (button == nullptr) {
        reportText("error", "no button named " + clickName_);
        QCoreApplication::exit(3);
        return;
      }
      cpuAtClick_ = cpuUs();
      wakeUpsAtClick_ = wakeUps();
      wallAtClick_ = monotonicNs();
      button->click();
      if (runMs_ > 0)
        QTimer::singleShot(runMs_, Qt::PreciseTimer, this, &FirstPaintProbe::pollingDone);
      return;
    }
    if (quitAfterPaint_) QCoreApplication::quit();
  }

  void pollingDone() {
    report("poll_cpu_us", cpuUs() - cpuAtClick_);
    report("poll_wall_ns", monotonicNs() - wallAtClick_);
    report("poll_wakeups", wakeUps() - wakeUpsAtClick_);
    // More than one visible window means an error box came up, so the run did not poll cleanly.
    int visible = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) visible += top->isVisible() ? 1 : 0;
    report("windows", visible);
    QStringList texts;
    for (const char* name : {"Label1", "Label2", "Label3"}) {
      QLabel* label = findChildOfTop<QLabel>(QString::fromLatin1(name));
      texts << (label != nullptr ? label->text() : QStringLiteral("?"));
    }
    reportText("labels", texts.join(','));
    QCoreApplication::quit();
  }

  template <typename T>
  T* findChildOfTop(const QString& name) const {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (T* found = top->findChild<T*>(name)) return found;
    }
    return nullptr;
  }

  QAbstractButton* findButton() const { return findChildOfTop<QAbstractButton>(clickName_); }

  int fd_ = 2;
  bool quitAfterPaint_ = false;
  QString clickName_;
  int runMs_ = 0;
  long long cpuAtClick_ = 0;
  long long wallAtClick_ = 0;
  long long wakeUpsAtClick_ = 0;
};

class FirstPaintProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "first_paint_probe.json")
 public:
  // NOTE: the generic-plugin interface hands ownership of the returned object to QGuiApplication,
  // which deletes it when the application ends.
  QObject* create(const QString& key, const QString&) override {
    return key.compare(QLatin1String("kelmeasure"), Qt::CaseInsensitive) == 0 ? new FirstPaintProbe
                                                                              : nullptr;
  }
};

}  // namespace

#include "first_paint_probe.moc"
