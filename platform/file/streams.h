#pragma once

namespace kel::file {

// Whether a file a person named may be what is no file on a disk but takes or gives bytes as they
// come: a pipe, a FIFO, a character device (a terminal, /dev/null). A window must not wait for a
// FIFO's other end, so its reads and saves refuse them; the command line, with no window to
// hang, takes them as Unix tools do.
enum class Streams { refused, taken };

}  // namespace kel::file
