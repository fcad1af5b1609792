#include "panel/timeline_file.h"

#include "platform/error/error.h"
#include "platform/file/save_file.h"
#include "platform/text/translate.h"

namespace kel::panel {

void saveTimelineCsv(const std::string& path, const sim::History& history, file::Streams streams) {
  try {
    file::saveFile(path, history.csv(), streams);
  } catch (const file::SaveError& error) {
    throw kel::Error(
        Message("The timeline could not be saved to %1$s: %2$s.", path, text::said(error)));
  }
}

}  // namespace kel::panel
