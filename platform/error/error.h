#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/error/message.h"

namespace kel {

// Every error the program raises derives from this; what() is the text a user sees, in English,
// and message() the same sentence for the part that shows it to say in the user's language
// (text::said). Failures of a call into a control add a code (com::SystemError); the window
// layer and the simulated brick raise this one, or their own kinds of it, for failures that have
// nothing to do with a call.
class Error : public std::runtime_error {
 public:
  // A text said as it is: from outside the program, or already in the user's language.
  explicit Error(const std::string& text)
      : std::runtime_error(text), message_(std::make_shared<Message>(Message::verbatim(text))) {}
  explicit Error(const char* text) : Error(std::string(text)) {}
  explicit Error(Message message)
      : std::runtime_error(message.english()),
        message_(std::make_shared<Message>(std::move(message))) {}

  const Message& message() const noexcept { return *message_; }

 private:
  // Shared, so that copying an error (as throwing it may) cannot throw.
  std::shared_ptr<const Message> message_;
};

}  // namespace kel
