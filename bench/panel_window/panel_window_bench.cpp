// The brick's panel on the real Qt window layer (offscreen): how long from the request to open
// it to its first paint, what the whole program costs in CPU with the LOOP example or a task that
// only waits running, the panel open against closed and "Timer an" polling or not, and how fast
// a resized panel repaints.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/form1.h"
#include "language/compile.h"
#include "language/download.h"
#include "panel/panel_windows.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "simulator/registration.h"

namespace {

using namespace kel;

// Counts paint events of the panel's widgets and notes when the first came.
class PaintWatch final : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(object);
      if (widget && widget->window() && widget->window()->objectName() == "Panel") {
        if (!first) first = clock.nsecsElapsed();
        ++paints;
      }
    }
    return false;
  }
  QElapsedTimer clock;
  std::optional<qint64> first;
  int paints = 0;
};

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Form1 with the simulated brick and its panel on offer, as the entry point makes them.
struct Program {
  Program() {
    sim::registerSimulatedBrick(registry);
    form = std::make_unique<app::TForm1>(application, registry);
    panels.serve(*form, form->Spirit1);
    form->create();
    form->show();
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "Form1") main = w;
    }
    site = main->findChild<QWidget*>("Spirit1");
  }
  QPushButton* button(const char* caption) const {
    for (auto* b : main->findChildren<QPushButton*>()) {
      if (b->text() == caption) return b;
    }
    return nullptr;
  }
  ui::qt::QtToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  com::ClassRegistry registry;
  panel::PanelWindows panels{application};
  std::unique_ptr<app::TForm1> form;
  QWidget* main = nullptr;
  QWidget* site = nullptr;
};

// From the Enter on the face to the first paint of the panel, the panel made fresh each time.
void BM_OpenToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    Program program;
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    watch.clock.start();
    QTest::keyClick(program.site, Qt::Key_Return);
    while (!watch.first && watch.clock.elapsed() < 5000) QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);
    state.SetIterationTime(watch.first ? static_cast<double>(*watch.first) / 1e9 : 5.0);
  }
}
BENCHMARK(BM_OpenToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// What runs on the brick while the program's CPU is measured: the LOOP example (downloaded by its
// button; it runs five seconds, waiting between its switches), or a task that only waits for
// input 1, never moving anything the panel shows.
enum class Running { loop, waitingForInput };

// Six seconds of the program's loop with a task running, panel open (first argument 1) or closed
// (0), "Timer an" polling (second argument 1) or not, LOOP (third argument 0) or the task that
// only waits (1), the panel at the zoom of the fourth (percent; a projector's 125 draws every
// part through the scaling painter): the process's CPU time over that span, and the panel's
// paints a second.
void BM_TaskRunning(benchmark::State& state) {
  const bool open = state.range(0) != 0;
  const bool polling = state.range(1) != 0;
  const auto running = static_cast<Running>(state.range(2));
  const auto zoom = std::to_string(state.range(3));
  double cpu = 0;
  int paints = 0;
  for (auto _ : state) {
    Program program;
    program.toolkit.saveSetting("Panel/Zoom", zoom);
    PaintWatch watch;
    if (open) {
      QTest::keyClick(program.site, Qt::Key_Return);
      QCoreApplication::processEvents();
    }
    qApp->installEventFilter(&watch);
    if (running == Running::loop) {
      QTest::mouseClick(program.button("LOOP"), Qt::LeftButton);
    } else {
      language::download(
          language::compile("Program 3\ninput 1 is touch\nwhile input 1 = 0\n  nothing\n"),
          program.form->Spirit1);
    }
    QTest::mouseClick(program.button("Start Task"), Qt::LeftButton);
    if (polling) QTest::mouseClick(program.button("Timer an"), Qt::LeftButton);
    const double before = cpuSeconds();
    QTest::qWait(6000);
    cpu = cpuSeconds() - before;
    paints = watch.paints;
    qApp->removeEventFilter(&watch);
    program.toolkit.saveSetting("Panel/Zoom", "100");  // the benchmarks after this one unzoomed
  }
  state.counters["cpu_percent_of_a_core"] = 100.0 * cpu / 6.0;
  state.counters["panel_paints_per_s"] = paints / 6.0;
}
BENCHMARK(BM_TaskRunning)
    ->ArgNames({"panel", "polling", "waiting", "zoom"})
    ->Args({0, 0, 0, 100})
    ->Args({1, 0, 0, 100})
    ->Args({1, 0, 0, 125})
    ->Args({0, 1, 0, 100})
    ->Args({1, 1, 0, 100})
    ->Args({0, 0, 1, 100})
    ->Args({1, 0, 1, 100})
    ->Args({1, 0, 1, 125})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// A person dragging the open panel's corner, with LOOP running and "Timer an" polling: each step
// of the drag resizes the window, and the time is until the panel has repainted at the new size.
// The counter says how many such frames a second that makes.
void BM_ResizeRepaint(benchmark::State& state) {
  Program program;
  QTest::mouseClick(program.button("LOOP"), Qt::LeftButton);
  QTest::mouseClick(program.button("Start Task"), Qt::LeftButton);
  QTest::mouseClick(program.button("Timer an"), Qt::LeftButton);
  QTest::keyClick(program.site, Qt::Key_Return);
  QWidget* panel = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "Panel") panel = w;
  }
  QCoreApplication::processEvents();
  PaintWatch watch;
  qApp->installEventFilter(&watch);
  int step = 0;
  double seconds = 0;
  for (auto _ : state) {
    const int grow = step++ % 40;
    watch.paints = 0;
    watch.first.reset();
    watch.clock.start();
    panel->resize(700 + 10 * grow, 560 + 6 * grow);
    while (watch.paints == 0 && watch.clock.elapsed() < 1000) QCoreApplication::processEvents();
    QCoreApplication::processEvents();  // the rest of the window's parts
    const double took = static_cast<double>(watch.clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(took);
    seconds += took;
  }
  qApp->removeEventFilter(&watch);
  state.counters["frames_per_s"] = static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_ResizeRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  // The panel remembers its place; the benchmark's runs keep theirs apart from the user's.
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
