#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/form1.h"
#include "editor/editor_window.h"
#include "editor/examples.h"
#include "platform/com/win32/container/system_classes.h"
#include "platform/ui/headless/headless_toolkit.h"
#include "simulator/registration.h"
#include "tests/win32/test_server_client.h"

// The program editor's downloads across the system's COM to the registered test server (the
// strict test control), as a person's installed control would get them.
namespace {

struct SystemEditor {
  SystemEditor() {
    kel::sim::registerSimulatedBrick(registry);
    kel::com::win32::useSystemClasses(registry);
    form.emplace(application, registry);
    form->create();
    form->show();
    server.emplace(form->Spirit1.control());
    editors.emplace(application, form->Spirit1);
    editors->open();
    toolkit.switchTo("Editor");
  }
  kel::com::ClassRegistry registry;
  kel::ui::headless::HeadlessToolkit toolkit;
  kel::ui::Application application{toolkit, "Kelmora"};
  std::optional<kel::app::TForm1> form;
  std::optional<kel::test::TestServerClient> server;
  std::optional<kel::editor::EditorWindow> editors;
};

// Each example from the editor reaches the control call for call as its button's calls do: in
// order, every number a 16-bit integer and every output list a string.
TEST(EditorThroughCom, EachExampleArrivesAsItsButtonSendsIt) {
  const char* buttons[] = {"Button3", "Button9", "Button10", "Button11"};
  for (std::size_t i = 0; i < kel::editor::kExamples.size(); ++i) {
    SCOPED_TRACE(kel::editor::kExamples[i].caption);
    SystemEditor f;
    f.toolkit.switchTo("Form1");
    f.toolkit.click(buttons[i]);
    const std::string fromButton = f.server->callLog();
    ASSERT_FALSE(fromButton.empty());
    f.server->reset();
    f.toolkit.switchTo("Editor");
    f.toolkit.click("Example" + std::to_string(i + 1));
    f.toolkit.click("DownloadButton");
    EXPECT_EQ(f.server->callLog(), fromButton);
    EXPECT_TRUE(f.toolkit.errorBoxes().empty());
  }
}

// A text of the editor's own, with the types the control's operations take: i2 for numbers,
// bstr for output lists.
TEST(EditorThroughCom, AnOwnTextArrivesWithItsTypes) {
  SystemEditor f;
  f.toolkit.type("Text", "Program 1\nTask 2\n  reverse B\n  var 4 += input 2\n  on none\n", {});
  f.toolkit.click("DownloadButton");
  EXPECT_EQ(f.server->callLog(),
            "22();48(i2:1);39(i2:2);20(bstr:1);27(i2:4,i2:9,i2:1);17(bstr:);6()");
  EXPECT_TRUE(f.toolkit.errorBoxes().empty());
}

// The control's own exception stops the download; the box shows the control's text with the
// line whose call it refused.
TEST(EditorThroughCom, ARefusalShowsTheControlsTextAndTheLine) {
  SystemEditor f;
  f.toolkit.click("Example3");
  f.server->failNext("Der Baustein ist aus.", "Spirit.1", "", 0, 0, 1, false);
  f.toolkit.click("DownloadButton");
  EXPECT_EQ(f.server->callLog(), "22()") << "nothing after the refused call";
  ASSERT_EQ(f.toolkit.errorBoxes().size(), 1u);
  EXPECT_EQ(f.toolkit.errorBoxes()[0].text, "Der Baustein ist aus. (line 1: OpenLink())");
}

}  // namespace
