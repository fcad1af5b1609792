#pragma once

#include <QApplication>
#include <chrono>
#include <memory>
#include <string_view>

namespace kel::ui::qt {

// How long the display may take to answer while the program starts.
inline constexpr std::chrono::seconds kDisplayAnswerLimit{5};

// Makes the program's QApplication from its arguments. Where there is no display, the display
// does not answer within `answerLimit`, or the window system plugin asked for does not exist,
// it ends the process with exit code 1 after one line on standard error that says so, such as
// "Kelmora: cannot open the display :77.", instead of the toolkit's abort with its hints.
// Qt's own messages while it starts are held back and passed on only when it started.
std::unique_ptr<QApplication> startApplication(
    int& argc, char** argv, std::string_view programName,
    std::chrono::milliseconds answerLimit = kDisplayAnswerLimit);

}  // namespace kel::ui::qt
