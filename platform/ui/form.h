#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/ui/application.h"
#include "platform/ui/component.h"
#include "platform/ui/form_definition.h"
#include "platform/ui/form_loader.h"
#include "platform/ui/toolkit.h"

namespace kel::ui {

// A top-level window made from its definition. The form owns its components for its whole
// life; its window is built when it is first shown and goes before the components do.
class Form {
 public:
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const noexcept { return name_; }
  // The window's title. A form may change it while it is shown (to name what it shows).
  const std::string& caption() const noexcept { return caption_; }
  void setCaption(std::string caption);
  view::Rect bounds() const noexcept { return bounds_; }  // outer, frame included
  const Font& font() const noexcept { return font_; }
  Application& application() const noexcept { return *application_; }

  // In creation order: later ones lie above earlier ones.
  const std::vector<std::unique_ptr<Component>>& components() const noexcept { return components_; }
  Component* find(std::string_view name) const noexcept;
  // The component `name` as a T; a name that is missing or of another kind throws
  // kel::Error, so that a form whose definition and code disagree does not start.
  template <class T>
  T& component(std::string_view name) const {
    auto* found = dynamic_cast<T*>(find(name));
    if (!found) missing(name, find(name) != nullptr);
    return *found;
  }

  // Runs the creation event, through the application like every event.
  void create();
  // Where the toolkit hands this form's events: through the application, with this form's
  // window as the one an error box of theirs stands beside. The form's own work that runs from
  // the loop (after a dialog, say) goes the same way.
  EventDispatcher& events() noexcept { return events_; }
  const Handler& onCreate() const noexcept { return onCreate_; }

  // Builds the window on first use, then shows it; shown already, it comes to the front. A form
  // other than the main one may be shown at any time.
  void show();
  // The window, built on first use but not shown, so that it can be placed first.
  WindowPeer& realise();

  // The smallest inside a person may make the window; none (zero) leaves it to the toolkit.
  view::Size minimumSize() const noexcept { return minimumSize_; }
  // The least inside a person can size the window to; a shown window takes a new one at once.
  void setMinimumSize(view::Size size);
  // What runs when the window's inside changed size, with the new size; set before the window
  // is built. Without it the components keep their places.
  void setOnResize(std::function<void(view::Size)> handler) { onResize_ = std::move(handler); }
  bool resizable() const noexcept { return static_cast<bool>(onResize_); }
  // Toolkit side: the inside is `inside` large now; delivered like every event.
  void resized(view::Size inside);
  // Shows the form as the program's main window and runs the message loop until it closes or
  // the program terminates (see Application::run). Returns the exit code; once the program has
  // terminated, it returns that code without showing anything.
  int run();
  // What runs when a person closes the window (it is then hidden, and can be shown again).
  const Handler& onClose() const noexcept { return onClose_; }
  void setOnClose(Handler handler) { onClose_ = std::move(handler); }
  // Asked before the window closes: false keeps it open (the form may then ask the person and
  // close() itself later). Without a query every close goes ahead.
  using CloseQuery = std::function<bool()>;
  void setCloseQuery(CloseQuery query) { closeQuery_ = std::move(query); }
  // Toolkit side: whether the window may close, asked through the application like an event (an
  // error escaping the query is reported, and the window stays open).
  bool mayClose();
  // Closes the window as its close box does; nothing happens while it is not shown.
  void close();
  // Adds a command (a shortcut, a context-menu item; see Command) that the definition does not
  // list, before the window is first shown: the main window offers the windows the entry point
  // adds beside it this way, and its definition stays as it is.
  void addCommand(std::string name, std::string_view caption, Handler handler);
  WindowPeer* window() const noexcept { return window_.get(); }
  // The form whose buttons this form's error boxes keep clear of (the main window, for a
  // window beside it), if any; not owned, it outlives this form's boxes or is cleared first.
  void keepErrorBoxesClearOf(const Form* other) noexcept { boxesClearOf_ = other; }
  const Form* errorBoxesClearOf() const noexcept { return boxesClearOf_; }

 protected:
  // Creates every component of `definition` in the listed order and binds each event to its
  // member function of F. F is the class derived from Form that declares the handlers.
  template <class F>
  Form(Application& application, const com::ClassRegistry& registry,
       const FormDefinition<F>& definition)
      : Form(application, definition.name, said(definition.words, definition.caption),
             definition.bounds,
             Font{std::string(definition.font.family), definition.font.pixelHeight}) {
    onCreate_ = bind<F>(definition.onCreate);
    for (const ComponentDefinition<F>& row : definition.components) {
      add(ComponentRow{row.name, row.kind, row.bounds, said(definition.words, row.caption),
                       resolveFont(row.font, font_), row.tabOrder, row.event, bind<F>(row.handler),
                       row.timer, row.host.value, said(definition.words, row.accessibleName),
                       row.labelledBy},
          registry);
    }
    for (const ComponentDefinition<F>& row : definition.components)
      if (!row.labelledBy.empty()) label(row.name, row.labelledBy);
  }

 private:
  Form(Application& application, std::string_view name, std::string_view caption, view::Rect bounds,
       Font font);

  // The handler runs on the derived object, which is complete by the time any event comes.
  template <class F>
  Handler bind(HandlerSlot<F> handler) {
    static_assert(std::is_base_of_v<Form, F>, "handlers belong to a form class");
    if (!handler.set || !handler.value) return {};
    return [this, member = handler.value] { (static_cast<F&>(*this).*member)(); };
  }

  // A definition's text as the window shows it: the program's own in the user's language.
  static std::string_view said(Words words, std::string_view text);
  void add(const ComponentRow& row, const com::ClassRegistry& registry);
  // Ties `name` to the label `by` once every component exists (a label may come later).
  void label(std::string_view name, std::string_view by);
  [[noreturn]] void missing(std::string_view name, bool otherKind) const;

  class Events final : public EventDispatcher {
   public:
    explicit Events(Form& form) : form_(&form) {}
    void deliver(const Handler& handler) noexcept override;
    void serve(const Handler& work) noexcept override;

   private:
    Form* form_;
  };

  Application* application_;  // not owned: outlives its forms
  std::string name_;
  std::string caption_;
  view::Rect bounds_;
  Font font_;
  Handler onCreate_;
  Handler onClose_;
  std::function<void(view::Size)> onResize_;
  view::Size minimumSize_;
  CloseQuery closeQuery_;
  const Form* boxesClearOf_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Events events_{*this};
  std::unique_ptr<WindowPeer> window_;  // declared last: destroyed before the components
};

}  // namespace kel::ui
