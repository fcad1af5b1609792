#include "app/form1.h"

#include "app/form1_definition.h"

namespace kel::app {

TForm1::TForm1(ui::Application& application, const com::ClassRegistry& registry)
    : Form(application, registry, form1::kForm1) {}

std::unique_ptr<ui::ControlHost> form1::createSpirit1(std::string name,
                                                      const com::ClassRegistry& registry) {
  return std::make_unique<brick::TSpirit>(std::move(name), registry, kSpirit1State);
}

void TForm1::FormCreate() {
  Timer1.setEnabled(false);
}

// "Exit": no close request and no close event; the window and the control still go in order
// as the program returns from its entry point.
void TForm1::Button5Click() {
  Spirit1.CloseLink();
  application().terminate(0);
}

}  // namespace kel::app
