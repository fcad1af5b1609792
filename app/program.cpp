#include "app/program.h"

#include <exception>
#include <memory>
#include <ostream>

#include "app/form1.h"
#include "platform/ui/application.h"

namespace kel::app {

namespace {

constexpr const char* kTitle = "Kelmora";

}  // namespace

int runProgram(ui::Toolkit& toolkit, const com::ClassRegistry& registry, std::ostream& errors) {
  ui::Application application(toolkit, kTitle);
  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>(application, registry);
  } catch (const std::exception& error) {
    // Without its window the program has nothing to show: it says why and ends.
    errors << kTitle << ": the window could not be created: " << error.what() << '\n';
    toolkit.showFatalError(kTitle, error.what());
    return 1;
  }
  form->create();
  return application.run(*form);
}

}  // namespace kel::app
