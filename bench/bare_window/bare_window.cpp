// The yardstick for Kelmora's whole-program figures: a plain Qt 6 Widgets window with as many
// widgets as Kelmora's main window, in the same places, fonts and creation order, and a 200 ms
// timer that writes numbers into three labels after "Timer an". Everything Kelmora adds on top of
// this (its window definition, the control site, the simulated brick, the dispatch layer) is what
// the comparison prices. It carries no measuring code: the probe plugin measures both programs.
//
// Usage: bare_window [--changing]
//   --changing  the numbers change on every tick (labels repaint); by default they stay put, as
//               the readings of an untouched simulated brick do.
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

enum class Kind { Label, GroupBox, Button, Site };

struct Place {
  Kind kind;
  const char* name;
  int left, top, width, height;
  const char* text;
};

// Kelmora's creation order: later widgets are drawn above earlier ones.
constexpr std::array<Place, 18> kPlaces{{
    {Kind::Label, "Label1", 368, 48, 7, 16, "0"},
    {Kind::Label, "Label2", 368, 72, 7, 16, "0"},
    {Kind::Label, "Label3", 368, 96, 7, 16, "0"},
    {Kind::Label, "Label5", 312, 72, 50, 16, "Sensor2"},
    {Kind::Label, "Label6", 312, 96, 50, 16, "Sensor3"},
    {Kind::Label, "Label4", 312, 48, 50, 16, "Sensor1"},
    {Kind::GroupBox, "GroupBox2", 168, 16, 129, 113, "Timer"},
    {Kind::GroupBox, "GroupBox1", 16, 16, 129, 321, "Programmbeispiele"},
    {Kind::Button, "Button2", 40, 48, 75, 25, "Verbindung?"},
    {Kind::Button, "Button3", 40, 88, 75, 25, "Lineares Prg."},
    {Kind::Button, "Button5", 40, 288, 75, 25, "Exit"},
    {Kind::Button, "Button6", 40, 248, 75, 25, "Start Task"},
    {Kind::Button, "Button9", 40, 128, 75, 25, "WHILE"},
    {Kind::Button, "Button10", 40, 168, 75, 25, "LOOP"},
    {Kind::Button, "Button11", 40, 208, 75, 25, "IF-THEN-ELSE"},
    {Kind::Button, "Button7", 192, 40, 75, 25, "Timer an"},
    {Kind::Button, "Button8", 192, 80, 75, 25, "Timer aus"},
    {Kind::Site, "Spirit1", 168, 160, 73, 65, ""},
}};

constexpr std::array<const char*, 9> kTabOrder{"Button2", "Button3",  "Button5",
                                               "Button6", "Button7",  "Button8",
                                               "Button9", "Button10", "Button11"};

QFont sansSerif(int pixels) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  return font;
}

// NOTE: the window is the widgets' Qt parent as well; whichever goes first unhooks from the other.
std::unique_ptr<QWidget> makeWidget(const Place& place, QWidget& window, const QFont& labelFont) {
  const QString text = QString::fromUtf8(place.text);
  std::unique_ptr<QWidget> widget;
  switch (place.kind) {
    case Kind::Label: {
      auto label = std::make_unique<QLabel>(text, &window);
      label->setFont(labelFont);
      widget = std::move(label);
      break;
    }
    case Kind::GroupBox:
      widget = std::make_unique<QGroupBox>(text, &window);
      break;
    case Kind::Button:
      widget = std::make_unique<QPushButton>(text, &window);
      break;
    case Kind::Site:
      widget = std::make_unique<QWidget>(&window);
      break;
  }
  widget->setObjectName(QString::fromLatin1(place.name));
  widget->setGeometry(place.left, place.top, place.width, place.height);
  if (place.kind == Kind::Label) widget->adjustSize();
  return widget;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool changing = argc > 1 && std::strcmp(argv[1], "--changing") == 0;

  QWidget window;
  window.setWindowTitle(QStringLiteral("bare_window"));
  window.setGeometry(212, 107, 544, 375);
  window.setFont(sansSerif(11));
  const QFont labelFont = sansSerif(13);
  std::vector<std::unique_ptr<QWidget>> widgets;
  widgets.reserve(kPlaces.size());
  for (const Place& place : kPlaces) widgets.push_back(makeWidget(place, window, labelFont));
  for (std::size_t i = 1; i < kTabOrder.size(); ++i) {
    QWidget::setTabOrder(window.findChild<QWidget*>(QString::fromLatin1(kTabOrder[i - 1])),
                         window.findChild<QWidget*>(QString::fromLatin1(kTabOrder[i])));
  }

  std::array<QLabel*, 3> values{window.findChild<QLabel*>(QStringLiteral("Label1")),
                                window.findChild<QLabel*>(QStringLiteral("Label2")),
                                window.findChild<QLabel*>(QStringLiteral("Label3"))};
  QTimer timer;
  timer.setInterval(200);
  int tick = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++tick;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int reading = changing ? (tick * static_cast<int>(i + 1)) % 101 : 0;
      values[i]->setText(QString::number(reading));
      values[i]->adjustSize();
    }
  });
  auto button = [&](const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
  };
  QObject::connect(button("Button7"), &QPushButton::clicked, &timer, qOverload<>(&QTimer::start));
  QObject::connect(button("Button8"), &QPushButton::clicked, &timer, &QTimer::stop);
  QObject::connect(button("Button5"), &QPushButton::clicked, &app, &QApplication::quit);

  window.show();
  return app.exec();
}
