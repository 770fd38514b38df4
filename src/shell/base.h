// The application object: the one c_App the host drives.
//
// Only the content pack's two streams are here so far; the shell fills in the rest of the class
// (its fields, constructor and life-cycle operations).
#pragma once

#include <memory>

#include "platform/files.h"
#include "platform/host.h"

namespace zv {

class c_base : public c_App {
public:
    // The open content pack: opened by the create operation and again by boot step 1.
    std::shared_ptr<c_FileStream> pack_stream;
    // The output stream of the latest extraction.
    std::shared_ptr<c_FileStream> extract_stream;
};

}  // namespace zv
