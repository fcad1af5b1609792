#include "panel/timeline_file.h"

#include "platform/error/error.h"
#include "platform/file/save_file.h"

namespace kel::panel {

void saveTimelineCsv(const std::string& path, const sim::History& history, file::Streams streams) {
  try {
    file::saveFile(path, history.csv(), streams);
  } catch (const file::SaveError& error) {
    throw kel::Error("The timeline could not be saved to " + path + ": " + error.what() + ".");
  }
}

}  // namespace kel::panel
