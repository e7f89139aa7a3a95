/*
 * Pairs each stored pointer with one reference: adding or copying an entry retains it, and taking
 * it out releases it. An object stored twice therefore holds two references. Null is never stored,
 * so the loops and lookups need no null check. A release can run a destructor that comes back to
 * this list, so an entry leaves items_ before its reference is given up.
 */
#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace engine {

// A vector that retains what it holds, for lists of nodes that outlive their parent.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& o) : items_(o.items_) { for (T* p : items_) p->retain(); }
    RefVector& operator=(const RefVector& o) {
        if (this != &o) {
            // The copy retains the new items before the old ones are released, when copy goes out
            // of scope, so an object in both lists never drops to zero in between.
            RefVector copy(o);
            items_.swap(copy.items_);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* p) { if (p) { p->retain(); items_.push_back(p); } }
    void insert(size_t index, T* p) {
        if (!p) return;
        p->retain();
        // An index past the end is clamped: inserting at 9 into a list of 3 appends.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), p);
    }
    // Releases the first occurrence of p; true when it was there.
    bool eraseObject(T* p) {
        auto it = std::find(items_.begin(), items_.end(), p);
        if (it == items_.end()) return false;
        items_.erase(it);
        p->release();
        return true;
    }
    void erase(size_t index) {
        if (index >= items_.size()) return;
        T* p = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        p->release();
    }
    void clear() {
        // The list is already empty when the first release runs, so a destructor that reads or
        // changes it does not disturb this loop.
        std::vector<T*> old;
        old.swap(items_);
        for (T* p : old) p->release();
    }
    bool contains(const T* p) const { return std::find(items_.begin(), items_.end(), p) != items_.end(); }
    long indexOf(const T* p) const {
        auto it = std::find(items_.begin(), items_.end(), p);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }

    T* at(size_t i) const { return items_.at(i); }
    T* operator[](size_t i) const { return items_[i]; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

} // namespace engine
