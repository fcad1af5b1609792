#include "language/call.h"

namespace kel::language {

std::string callText(const Call& call) {
  std::string text(brick_interface::operation(call.op).name);
  text += '(';
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    if (i > 0) text += ", ";
    if (const auto* number = std::get_if<std::int16_t>(&call.args[i])) {
      text += std::to_string(*number);
    } else {
      text += '"' + std::get<std::string>(call.args[i]) + '"';
    }
  }
  text += ')';
  return text;
}

}  // namespace kel::language
