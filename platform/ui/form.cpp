#include "platform/ui/form.h"

#include <utility>

#include "platform/error/error.h"
#include "platform/text/translate.h"
#include "platform/ui/command.h"
#include "platform/ui/label.h"

namespace kel::ui {

Form::Form(Application& application, std::string_view name, std::string_view caption,
           view::Rect bounds, Font font)
    : application_(&application),
      name_(name),
      caption_(caption),
      bounds_(bounds),
      font_(std::move(font)) {}

Form::~Form() {
  // The native window lets go of the components before they go.
  window_.reset();
}

void Form::setMinimumSize(view::Size size) {
  minimumSize_ = size;
  if (window_) window_->minimumSizeChanged();
}

void Form::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  if (window_) window_->captionChanged();
}

Component* Form::find(std::string_view name) const noexcept {
  for (const auto& component : components_)
    if (component->name() == name) return component.get();
  return nullptr;
}

std::string_view Form::said(Words words, std::string_view text) {
  if (words == Words::asWritten || text.empty()) return text;
  return text::tr(text);
}

void Form::add(const ComponentRow& row, const com::ClassRegistry& registry) {
  if (find(row.name)) {
    throw kel::Error(Message("The window definition of %1$s names %2$s twice.", name_, row.name));
  }
  components_.push_back(loadComponent(row, LoadContext{name_, registry, application_->toolkit()}));
}

void Form::label(std::string_view name, std::string_view by) {
  Component* labelled = find(name);
  const auto* label = dynamic_cast<const Label*>(find(by));
  if (!labelled || !label || labelled == label) {
    throw kel::Error(
        Message("The window definition of %1$s does not resolve: %2$s is labelled "
                "by %3$s, which is no other label of the window.",
                name_, name, by));
  }
  labelled->setLabelledBy(label);
}

void Form::missing(std::string_view name, bool otherKind) const {
  if (otherKind) {
    throw kel::Error(
        Message("The window %1$s has %2$s, but not of the kind its class declares.", name_, name));
  }
  throw kel::Error(Message("The window %1$s has no component named %2$s.", name_, name));
}

void Form::create() {
  // May run before the window is built; events_ then passes a null window along.
  events_.deliver(onCreate_);
}

bool Form::mayClose() {
  if (!closeQuery_) return true;
  // Stays false when the query throws, because deliver() stops the error before the assignment.
  // The capture by reference relies on the handler having run when deliver() returns.
  bool may = false;
  events_.deliver([this, &may] { may = closeQuery_(); });
  return may;
}

void Form::close() {
  if (window_) window_->requestClose();
}

void Form::addCommand(std::string name, std::string_view caption, Handler handler) {
  if (window_) {
    throw kel::Error(
        Message("The window %1$s is shown already: %2$s cannot be added to it.", name_, name));
  }
  if (find(name)) {
    throw kel::Error(Message("The window %1$s has a component named %2$s already.", name_, name));
  }
  auto command = std::make_unique<Command>(std::move(name));
  command->setCaption(caption);
  command->setOnClick(std::move(handler));
  components_.push_back(std::move(command));
}

WindowPeer& Form::realise() {
  if (!window_) window_ = application_->toolkit().realise(*this, events_);
  return *window_;
}

void Form::show() {
  realise().show();
}

void Form::resized(view::Size inside) {
  // Tested here because the lambda below is never an empty handler: deliver() would run it, and
  // calling an empty onResize_ throws.
  if (!onResize_) return;
  events_.deliver([this, inside] { onResize_(inside); });
}

int Form::run() {
  // Tests whether a code is present, not its value, so an exit code of 0 also returns at once.
  if (const auto code = application_->exitCode()) return *code;
  show();
  // show() has gone through realise(), so window_ is set here.
  return application_->run(*window_);
}

// The window is looked up as each event comes: it is built only when the form is first shown.
void Form::Events::deliver(const Handler& handler) noexcept {
  form_->application_->deliver(handler, form_->window());
}

void Form::Events::serve(const Handler& work) noexcept {
  form_->application_->serve(work, form_->window());
}

}  // namespace kel::ui
