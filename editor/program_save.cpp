/*
 * Saves through file::saveFile and turns its SaveError into a kel::Error whose sentence holds both
 * path and reason.
 */
#include "editor/program_save.h"

#include "platform/error/error.h"
#include "platform/file/save_file.h"

namespace kel::editor {

void saveProgramText(const std::string& path, const std::string& text) {
  try {
    file::saveFile(path, text);
  } catch (const file::SaveError& error) {
    throw kel::Error("The program text could not be saved to " + path + ": " + error.what() + ".");
  }
}

}  // namespace kel::editor
