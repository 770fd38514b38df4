// A record's fields by name: what a dump of the world prints for each actor, shot or particle,
// and what a test walks to check every field it did not set.
#pragma once

#include <variant>

#include "platform/runtime.h"

namespace zv {

template <class R>
struct RecordField {
    const char* name;
    std::variant<int R::*, float R::*, bool R::*, String R::*> member;
};

}  // namespace zv
