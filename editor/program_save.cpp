#include "editor/program_save.h"

#include "platform/error/error.h"
#include "platform/file/save_file.h"
#include "platform/text/translate.h"

namespace kel::editor {

void saveProgramText(const std::string& path, const std::string& text) {
  try {
    file::saveFile(path, text);
  } catch (const file::SaveError& error) {
    throw kel::Error(
        Message("The program text could not be saved to %1$s: %2$s.", path, text::said(error)));
  }
}

}  // namespace kel::editor
