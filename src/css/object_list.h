// The ordered, growable list of model-object pointers that serves as both the selector list and
// the declaration list. Whether destroying the list destroys its elements is fixed by its type:
// an owning list holds them through std::unique_ptr, a borrowing list holds plain pointers whose
// owner lives elsewhere (a query result over declarations that their rules own). A list tells
// where its elements are to be made: on the heap or in an arena.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <type_traits>
#include <utility>
#include <vector>

#include "css/model_arena.h"

namespace telvo::css {

enum class Ownership { owning, borrowing };

template <class T, Ownership O = Ownership::owning>
class ObjectList {
  public:
    using Holder = std::conditional_t<O == Ownership::owning, std::unique_ptr<T>, T*>;

    ObjectList() = default;
    // Elements are made in `arena`, or on the heap when it is null; the element pointers are
    // kept in `storage`.
    ObjectList(ModelArena* arena, std::pmr::memory_resource* storage)
        : arena_(arena), items_(storage) {}
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ObjectList(ObjectList&& other) noexcept
        : arena_(other.arena_), items_(std::move(other.items_)) {}
    // Lists whose storage differs move their element pointers one by one, which may allocate.
    ObjectList& operator=(ObjectList&& other) {
        if (this != &other) {
            clear();
            items_ = std::move(other.items_);
            other.items_.clear();
        }
        return *this;
    }
    ~ObjectList() { clear(); }

    // A null element is not stored: every element of a list can be used without a test.
    void append(Holder item) {
        if (item != nullptr) {
            items_.push_back(std::move(item));
        }
    }

    // Moves every element of `other` behind the elements of this list, in order.
    void appendAll(ObjectList&& other) {
        if (items_.empty() && items_.get_allocator() == other.items_.get_allocator()) {
            items_.swap(other.items_);
            return;
        }
        items_.reserve(items_.size() + other.items_.size());
        for (Holder& item : other.items_) {
            items_.push_back(std::move(item));
        }
        other.items_.clear();
    }

    void reserve(std::size_t count) { items_.reserve(count); }

    // An owning list destroys its elements from the last to the first.
    void clear() noexcept {
        while (!items_.empty()) {
            items_.pop_back();
        }
    }

    // Where the elements of this list are made; null for the heap.
    ModelArena* arena() const noexcept { return arena_; }
    std::size_t size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    T& operator[](std::size_t index) const { return *items_[index]; }

    // Iteration yields the element pointers, in insertion order.
    auto begin() const noexcept { return items_.cbegin(); }
    auto end() const noexcept { return items_.cend(); }

  private:
    ModelArena* arena_ = nullptr;
    std::pmr::vector<Holder> items_{std::pmr::new_delete_resource()};
};

}  // namespace telvo::css
