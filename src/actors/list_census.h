// The records of a list that a pass looks at, in list order, gathered once and kept while the list
// neither gains nor loses an element. A crowd's lists hold hundreds of records spread over the
// heap; following every link of a list for each actor that looks at a few of them costs more than
// all the tests. Keep only by what stays fixed for a record's life (its kind, set when it is made):
// positions and states are read from the records at each test, never from the census.
//
// In the actor pass the lists mostly gain elements at their ends (an actor fires, a blast leaves
// sparks): when the list has only been appended to since, the census reads just the new elements.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime.h"

namespace zv {

template <class T>
class ListCensus {
public:
    // The kept records of the list as it stands now, brought up to date first when it is another
    // list or has changed since: the new elements read when it has only gained elements at its
    // end, every element otherwise. Valid until the list next changes.
    template <class Keep>
    const std::vector<T*>& of(const List<T>& list, Keep&& keep) {
        if (made_ && list.identity() == identity_ && list.changes() == changes_) return records_;
        const auto add = [&](const std::shared_ptr<T>& record) {
            if (keep(*record)) records_.push_back(record.get());
        };
        if (made_ && list.identity() == identity_ && list.changes_but_appends() == changes_but_appends_) {
            list.walk_borrowed_last(list.count() - count_, add);
        } else {
            records_.clear();
            list.walk_borrowed(add);
        }
        made_ = true;
        identity_ = list.identity();
        changes_ = list.changes();
        changes_but_appends_ = list.changes_but_appends();
        count_ = list.count();
        return records_;
    }

private:
    bool made_ = false;
    uint64_t identity_ = 0;
    uint32_t changes_ = 0;
    uint32_t changes_but_appends_ = 0;
    int count_ = 0;  // the list's elements when the census last read it
    std::vector<T*> records_;
};

}  // namespace zv
