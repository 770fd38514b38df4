// The runtime types the game is written against: 16-bit text, arrays, the entity list and the
// string-keyed maps. Objects are kept alive by std::shared_ptr, so an object taken off its list
// stays valid for as long as anything still holds it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

using String = std::u16string;

template <class T>
using Array = std::vector<T>;

// ---- Text -------------------------------------------------------------------------------------

String utf8_to_string(std::string_view utf8);     // invalid sequences become U+FFFD
std::string string_to_utf8(const String& text);   // lone surrogates become U+FFFD
void append_utf8(std::string& out, char32_t code_point);  // one code point, as 1 to 4 bytes
inline String S(std::string_view utf8) { return utf8_to_string(utf8); }

String str_int(long long value);                  // "-12"
String str_float(float value);                    // shortest text that reads back as the same float
int str_to_int(const String& text);               // leading blanks, sign, digits; 0 when none
float str_to_float(const String& text);           // 0 when the text holds no number

String str_trim(const String& text);              // drops leading and trailing chars <= ' '
String str_slice(const String& text, int from);   // negative indices count from the end; clamped
String str_slice(const String& text, int from, int to);
int str_find(const String& text, const String& what, int start = 0);  // -1 when absent
int str_find_last(const String& text, const String& what);            // -1 when absent
bool str_starts_with(const String& text, const String& prefix);
bool str_ends_with(const String& text, const String& suffix);
String str_replace(const String& text, const String& what, const String& with);
String str_to_lower(const String& text);          // ASCII letters only
String str_to_upper(const String& text);
Array<String> str_split(const String& text, const String& separator);  // empty separator: one part
String str_join(const Array<String>& parts, const String& separator);

// ---- Entity list ------------------------------------------------------------------------------
//
// A doubly linked list with a head node. Adding an element never moves anybody's current-object
// variable: the list only links nodes. The owning walk (begin/end) hands out the element of the
// node its cursor stands on only after stepping the cursor on to the next node, so:
//   - an element appended during a walk is visited by that walk, unless the cursor had already
//     passed the last node (the element just handed out was the last one);
//   - unlinking any node during a walk is safe: an unlinked node keeps its link onward, so a cursor
//     standing on it goes on to the next node that is still in the list. Unlinked elements are
//     never handed out.
// The owning walk holds a share of its cursor, of the node handed out and of the element. The
// borrowed walk (walk_borrowed) holds none and costs no reference counting: it is for the inner
// walks that only read and write the elements (every shot against one hit rectangle), never for
// work that appends to or unlinks from the list it walks.
template <class T>
class List {
public:
    struct Node {
        std::shared_ptr<T> data;
        std::shared_ptr<Node> succ;
        Node* pred = nullptr;
        bool linked = false;
    };
    using NodePtr = std::shared_ptr<Node>;

    List() : head_(std::make_shared<Node>()) {
        head_->succ = nullptr;  // an empty list's head points at itself, without owning itself
        head_->pred = head_.get();
        head_->linked = true;
    }
    ~List() { clear(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    NodePtr add_last(std::shared_ptr<T> value) { return insert_before(head_.get(), std::move(value)); }
    NodePtr add_first(std::shared_ptr<T> value) { return insert_before(next_of(head_.get()), std::move(value)); }

    // Takes the node out of the list. Its own links are kept for any cursor standing on it.
    void unlink(Node* node) {
        if (node == nullptr || node == head_.get() || !node->linked) return;
        NodePtr keep = share(node);  // the link being cut may be the node's last owner
        Node* prev = node->pred;
        NodePtr next = node->succ;  // null means "the head"
        set_succ(prev, next);
        (next ? next.get() : head_.get())->pred = prev;
        node->linked = false;
        --count_;
        ++changes_;
        ++changes_but_appends_;
    }

    // Unlinks every node holding this element; returns how many there were.
    int remove_each(const std::shared_ptr<T>& value) {
        int removed = 0;
        for (Node* n = next_of(head_.get()); n != head_.get();) {
            Node* after = next_of(n);
            if (n->data == value) {
                unlink(n);
                ++removed;
            }
            n = after;
        }
        return removed;
    }

    // Unlinks every node. Walks under way end at their next step.
    void clear() {
        while (count_ > 0) unlink(head_->pred);
    }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Links and unlinks so far: unchanged means the list holds the same elements in the same order.
    uint32_t changes() const { return changes_; }
    // The same count less the links at the end: while it stays put, every change since only
    // appended an element, so the list is what it was with the elements since appended after it.
    uint32_t changes_but_appends() const { return changes_but_appends_; }
    // Told apart from every other list made in this run, even one made where a freed one stood; with
    // changes() it names one state of one list, for whatever is kept about it.
    uint64_t identity() const { return identity_; }
    std::shared_ptr<T> first() const { return empty() ? nullptr : next_of(head_.get())->data; }
    std::shared_ptr<T> last() const { return empty() ? nullptr : head_->pred->data; }
    // The list's own share of its last element (empty when the list is), for a walk that leaves its
    // current-object variable there without taking a share it does not need.
    const std::shared_ptr<T>& last_borrowed() const {
        static const std::shared_ptr<T> none;
        return empty() ? none : head_->pred->data;
    }

    class iterator {
    public:
        iterator() = default;
        iterator(const List* list, NodePtr cursor) : list_(list), cursor_(std::move(cursor)) { fetch(); }
        const std::shared_ptr<T>& operator*() const { return current_; }
        const std::shared_ptr<T>* operator->() const { return &current_; }
        Node* node() const { return node_.get(); }  // the node of the element handed out
        iterator& operator++() { fetch(); return *this; }
        bool operator==(const iterator& other) const { return done_ == other.done_ && (done_ || node_ == other.node_); }
        bool operator!=(const iterator& other) const { return !(*this == other); }
        static iterator end_marker() { iterator it; it.done_ = true; return it; }

    private:
        void fetch() {
            // Skip nodes unlinked since the cursor stepped onto them.
            while (cursor_ && !cursor_->linked) cursor_ = cursor_->succ;
            if (!cursor_ || cursor_.get() == list_->head_.get()) {
                done_ = true;
                current_.reset();
                node_.reset();
                return;
            }
            node_ = cursor_;
            current_ = cursor_->data;
            cursor_ = cursor_->succ;  // step first, then hand over
        }
        const List* list_ = nullptr;
        NodePtr cursor_;
        NodePtr node_;
        std::shared_ptr<T> current_;
        bool done_ = false;
    };

    iterator begin() const { return iterator(this, head_->succ); }
    iterator end() const { return iterator::end_marker(); }

    // Calls visit(element) for every element in list order, handing over a reference to the share
    // the list itself holds. The work must neither append to nor unlink from this list (either
    // could leave the walk on a freed node, or make it visit what an owning walk would not): a walk
    // that sees the list change ends the program at once rather than go on.
    template <class Visit>
    void walk_borrowed(Visit&& visit) const {
        const uint32_t stamp = changes_;
        for (Node* n = next_of(head_.get()); n != head_.get(); n = next_of(n)) {
            visit(static_cast<const std::shared_ptr<T>&>(n->data));
            if (changes_ != stamp) borrowed_walk_broken();
        }
    }

    // The same walk over the last `last` elements only (every element when it is count() or more).
    template <class Visit>
    void walk_borrowed_last(int last, Visit&& visit) const {
        Node* first = head_.get();
        for (int i = 0; i < last && first->pred != head_.get(); ++i) first = first->pred;
        if (first == head_.get()) return;
        const uint32_t stamp = changes_;
        for (Node* n = first; n != head_.get(); n = next_of(n)) {
            visit(static_cast<const std::shared_ptr<T>&>(n->data));
            if (changes_ != stamp) borrowed_walk_broken();
        }
    }

private:
    Node* next_of(Node* n) const { return n->succ ? n->succ.get() : head_.get(); }
    void set_succ(Node* n, NodePtr next) {
        // The last node's link to the head stays empty, so the ring holds no ownership cycle.
        n->succ = std::move(next);
    }
    NodePtr share(Node* n) const {
        if (n == head_.get()) return nullptr;
        return n->pred == head_.get() ? head_->succ : n->pred->succ;
    }
    NodePtr insert_before(Node* at, std::shared_ptr<T> value) {
        auto node = std::make_shared<Node>();
        node->data = std::move(value);
        node->linked = true;
        Node* prev = at->pred;
        node->succ = share(at);
        node->pred = prev;
        set_succ(prev, node);
        at->pred = node.get();
        ++count_;
        ++changes_;
        if (at != head_.get()) ++changes_but_appends_;
        return node;
    }
public:
    // Ends the program: a walk that must not see the list change saw it change.
    [[noreturn]] static void borrowed_walk_broken() {
        std::fputs("entity list changed during a borrowed walk\n", stderr);
        std::abort();
    }

private:
    static uint64_t next_identity() {
        static uint64_t made = 0;
        return ++made;
    }

    NodePtr head_;
    int count_ = 0;
    uint32_t changes_ = 0;  // links and unlinks so far; a borrowed walk checks it stays put
    uint32_t changes_but_appends_ = 0;
    uint64_t identity_ = next_identity();
};

// ---- String-keyed maps ------------------------------------------------------------------------

template <class V>
class c_StringMap {
public:
    bool contains(const String& key) const { return map_.count(key) != 0; }
    // The stored value, or a default V when the key is absent.
    V get(const String& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? V{} : it->second;
    }
    void set(const String& key, V value) { map_[key] = std::move(value); }
    bool add(const String& key, V value) { return map_.emplace(key, std::move(value)).second; }
    bool remove(const String& key) { return map_.erase(key) != 0; }
    void clear() { map_.clear(); }
    int count() const { return static_cast<int>(map_.size()); }
    bool empty() const { return map_.empty(); }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

private:
    std::map<String, V> map_;
};

}  // namespace zv
