/*
 * Turns one row of a form's definition into a live component. The row is first checked against
 * what its kind supports, and only then does the kind's factory run. A failure in either stage
 * goes through reject, so the caller gets a component or an exception, but no null pointer. The
 * properties shared by the kinds are set last, on the finished component.
 */
#include "platform/ui/form_loader.h"

#include <string>

#include "platform/error/error.h"
#include "platform/ui/component_classes.h"

namespace kel::ui {

namespace {

const char* eventName(EventKind event) {
  switch (event) {
    case EventKind::click:
      return "click";
    case EventKind::tick:
      return "tick";
    case EventKind::change:
      return "change";
    case EventKind::none:
      break;
  }
  return "no";
}

[[noreturn]] void reject(const ComponentRow& row, const LoadContext& context,
                         const std::string& why) {
  throw kel::Error("The window definition of " + std::string(context.formName) +
                   " does not resolve: " + std::string(row.name) + " " + why + ".");
}

void checkBinding(const ComponentRow& row, const ComponentClass& kind, const LoadContext& context) {
  if (row.name.empty()) reject(row, context, "(a component without a name)");
  // A row that asks for click on a kind whose event is tick stops here. A kind has a single event,
  // so one comparison is enough.
  if (row.event != EventKind::none && row.event != kind.event) {
    reject(row, context,
           "is a " + std::string(kind.name) + ", which has no " + eventName(row.event) + " event");
  }
  // Together with the next test this makes event and handler come as a pair or not at all.
  if (row.event != EventKind::none && !row.handler)
    reject(row, context,
           std::string("has its ") + eventName(row.event) + " event bound to no handler");
  if (row.event == EventKind::none && row.handler)
    reject(row, context, "has a handler but no event to bind it to");
  if (row.kind == ComponentKind::controlHost && !row.host)
    reject(row, context, "is a control host without a control to create");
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
  if (!kind) reject(row, context, "has an unknown kind");
  checkBinding(row, *kind, context);
  std::unique_ptr<Component> component = kind->make(row, context);
  if (!component) reject(row, context, "could not be created");
  // A kind that places itself keeps the font and bounds that make gave it.
  if (!kind->placesItself) {
    component->setFont(row.font);
    component->setBounds(row.bounds);
  }
  component->setTabOrder(row.tabOrder);
  if (!row.accessibleName.empty()) component->setAccessibleName(std::string(row.accessibleName));
  return component;
}

}  // namespace kel::ui
