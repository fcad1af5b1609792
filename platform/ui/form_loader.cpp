#include "platform/ui/form_loader.h"

#include <string>

#include "platform/error/error.h"
#include "platform/ui/component_classes.h"

namespace kel::ui {

namespace {

// Why the row cannot be loaded: `why` is a pattern whose %1$s is the window, %2$s the row.
template <class... Args>
[[noreturn]] void reject(const ComponentRow& row, const LoadContext& context, std::string_view why,
                         const Args&... args) {
  throw kel::Error(Message(why, context.formName, row.name, args...));
}

void checkBinding(const ComponentRow& row, const ComponentClass& kind, const LoadContext& context) {
  if (row.name.empty()) {
    reject(
        row, context,
        marked(
            "The window definition of %1$s does not resolve: %2$s(a component without a name)."));
  }
  if (row.event != EventKind::none && row.event != kind.event) {
    // TRANSLATORS: %3$s is a kind of component of a window ("push button").
    switch (row.event) {
      case EventKind::click:
        reject(row, context,
               marked("The window definition of %1$s does not resolve: %2$s is a %3$s, which has "
                      "no click event."),
               kind.name);
      case EventKind::tick:
        reject(row, context,
               marked("The window definition of %1$s does not resolve: %2$s is a %3$s, which has "
                      "no tick event."),
               kind.name);
      default:
        reject(row, context,
               marked("The window definition of %1$s does not resolve: %2$s is a %3$s, which has "
                      "no change event."),
               kind.name);
    }
  }
  if (row.event != EventKind::none && !row.handler) {
    switch (row.event) {
      case EventKind::click:
        reject(row, context,
               marked("The window definition of %1$s does not resolve: %2$s has its click event "
                      "bound to no handler."));
      case EventKind::tick:
        reject(row, context,
               marked("The window definition of %1$s does not resolve: %2$s has its tick event "
                      "bound to no handler."));
      default:
        reject(row, context,
               marked("The window definition of %1$s does not resolve: %2$s has its change event "
                      "bound to no handler."));
    }
  }
  if (row.event == EventKind::none && row.handler) {
    reject(row, context,
           marked("The window definition of %1$s does not resolve: %2$s has a handler but no event "
                  "to bind it to."));
  }
  if (row.kind == ComponentKind::controlHost && !row.host) {
    reject(row, context,
           marked("The window definition of %1$s does not resolve: %2$s is a control host without "
                  "a control to create."));
  }
}

}  // namespace

Font resolveFont(const FontSetting& own, const Font& formFont) {
  // The family alone decides. A setting with no family but a pixelHeight of 20 still yields the
  // form's font, height included.
  if (own.family.empty()) return formFont;
  return Font{std::string(own.family), own.pixelHeight};
}

std::unique_ptr<Component> loadComponent(const ComponentRow& row, const LoadContext& context) {
  const ComponentClass* kind = componentClass(row.kind);
  if (!kind) {
    reject(row, context,
           marked("The window definition of %1$s does not resolve: %2$s has an unknown kind."));
  }
  checkBinding(row, *kind, context);
  std::unique_ptr<Component> component = kind->make(row, context);
  if (!component) {
    reject(row, context,
           marked("The window definition of %1$s does not resolve: %2$s could not be created."));
  }
  if (!kind->placesItself) {
    component->setFont(row.font);
    component->setBounds(row.bounds);
  }
  component->setTabOrder(row.tabOrder);
  if (!row.accessibleName.empty()) component->setAccessibleName(std::string(row.accessibleName));
  return component;
}

}  // namespace kel::ui
