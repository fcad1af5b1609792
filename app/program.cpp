#include "app/program.h"

#include <exception>
#include <memory>
#include <ostream>

#include "app/form1.h"
#include "panel/panel_windows.h"
#include "platform/text/translate.h"
#include "platform/ui/application.h"

namespace kel::app {

namespace {

constexpr const char* kTitle = kProgramTitle.data();

using text::format;
using text::tr;

}  // namespace

void offerEditor(TForm1& main, editor::EditorWindow& editor) {
  // The main window's own captions stay as its definition has them; this item is the program's.
  main.addCommand("EditorCommand", tr(kEditorCommand), [&main, &editor] { editor.open(&main); });
  // The main window's close ends the program: the editor's unsaved changes are asked about
  // first, as its own close asks.
  main.setCloseQuery([&main, &editor] {
    editor::EditorForm* opened = editor.form();
    return !opened || opened->mayCloseBeside(main);
  });
  // So they are before "Exit", which ends the program without any close: the question comes
  // before Exit's handler, which stays as it is and runs unchanged once they are saved or let go.
  main.Button5.setOnClick([&main, &editor, exit = main.Button5.onClick()] {
    editor::EditorForm* opened = editor.form();
    if (!opened) return exit();
    opened->afterChanges(main, exit);
  });
}

int runProgram(ui::Toolkit& toolkit, const com::ClassRegistry& registry, ErrorOutput errors,
               ProgramOptions options) {
  ui::Application application(toolkit, kTitle, errors);
  // Made before Form1 and gone after it: it holds the brick control it opens panels for.
  panel::PanelWindows panels(application);
  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>(application, registry);
  } catch (const std::exception& error) {
    // Without its window the program has nothing to show: it says why and ends.
    const std::string why = text::said(error);
    errors.stream() << format(tr("%1$s: the window could not be created: %2$s"), kTitle, why)
                    << '\n';
    toolkit.showFatalError(kTitle, why);
    return 1;
  }
  if (options.brickPanel) panels.serve(*form, form->Spirit1);
  // The editor works on Form1's brick control and goes before it. Form1 offers it by a shortcut
  // and on the context menu of its empty part, so its own definition stays as it is.
  editor::EditorWindow editor(application, form->Spirit1);
  offerEditor(*form, editor);
  form->create();
  try {
    return form->run();
  } catch (const std::exception& error) {
    // The native window could not be built or shown, or its loop broke down: no handler is
    // running to report it, so the program says why and ends as above, instead of letting the
    // error leave the entry point.
    const std::string why = text::said(error);
    errors.stream() << format(tr("%1$s: the window could not be shown: %2$s"), kTitle, why) << '\n';
    toolkit.showFatalError(kTitle, why);
    return 1;
  }
}

}  // namespace kel::app
