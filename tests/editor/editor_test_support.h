#pragma once

#include <string>

#include "app/form1.h"
#include "editor/editor_form.h"
#include "editor/editor_window.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "tests/support/recording_control.h"
#include "tests/support/scratch_folder.h"

namespace kel::editor::test {

// The main window on the headless layer with a recording fake control, and the editor beside it
// on that window's brick control, open.
struct EditorFixture {
  EditorFixture() {
    main.create();
    main.show();
    editors.open(&main);
    toolkit.switchTo("Editor");
  }
  EditorForm& editor() const { return *editors.form(); }
  // The calls the brick got from `first` on: dispatch id and arguments.
  std::vector<std::pair<com::DispId, std::vector<com::Variant>>> callsFrom(
      std::size_t first) const {
    std::vector<std::pair<com::DispId, std::vector<com::Variant>>> calls;
    for (std::size_t i = first; i < brick->calls.size(); ++i)
      calls.emplace_back(brick->calls[i].dispid, brick->calls[i].args);
    return calls;
  }

  ui::headless::HeadlessToolkit toolkit;
  ui::Application application{toolkit, "Kelmora"};
  kel::test::FakeBrick brick;
  app::TForm1 main{application, brick.registry};
  EditorWindow editors{application, main.Spirit1};
};

using kel::test::ScratchFolder;

}  // namespace kel::editor::test
