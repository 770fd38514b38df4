// Current-object variables after a walk that only reads and writes the elements of a list: the
// walk borrows the list (no share taken per element) and leaves the variable on the last element,
// where a walk that set it to every element would have left it.
#pragma once

#include <memory>

#include "platform/runtime.h"

namespace zv {

// Leaves `current` on the list's last element; an empty list leaves it as it was.
template <class T>
void leave_current_on_last(const List<T>& list, std::shared_ptr<T>& current) {
    const std::shared_ptr<T>& last = list.last_borrowed();
    if (last != nullptr && current != last) current = last;
}

}  // namespace zv
