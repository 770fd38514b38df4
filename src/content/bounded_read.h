// Reading no more of a settings or save file than its layout can hold, so that a damaged or
// hostile file costs no more time or memory than a good one.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace zv {

// Up to max_bytes of what is left of the stream, as raw bytes; more is set when the stream held
// more than that (the rest is not read). A stream that never opened gives nothing.
std::string read_bytes_at_most(const std::shared_ptr<c_FileStream>& stream, int max_bytes, bool& more);

}  // namespace zv
