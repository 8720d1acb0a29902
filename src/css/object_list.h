// The ordered, growable list of model-object pointers that serves as both the selector list and
// the declaration list. Whether destroying the list destroys its elements is fixed by its type:
// an owning list holds them through std::unique_ptr, a borrowing list holds plain pointers whose
// owner lives elsewhere (a query result over declarations that their rules own). A list tells
// where its elements are to be made: on the heap or in an arena.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <type_traits>
#include <utility>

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
        : arena_(arena), storage_(storage) {}
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ObjectList(ObjectList&& other) noexcept
        : arena_(other.arena_),
          storage_(other.storage_),
          items_(std::exchange(other.items_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    // Lists whose storage differs move their element pointers one by one, which may allocate.
    ObjectList& operator=(ObjectList&& other) {
        if (this != &other) {
            clear();
            if (sameStorage(other)) {
                release();
                items_ = std::exchange(other.items_, nullptr);
                size_ = std::exchange(other.size_, 0);
                capacity_ = std::exchange(other.capacity_, 0);
            } else {
                moveElementsFrom(other);
            }
        }
        return *this;
    }
    ~ObjectList() {
        clear();
        release();
    }

    // A null element is not stored: every element of a list can be used without a test.
    void append(Holder item) {
        if (item != nullptr) {
            if (size_ == capacity_) {
                grow(size_ + 1);
            }
            std::construct_at(items_ + size_, std::move(item));
            ++size_;
        }
    }

    // Moves every element of `other` behind the elements of this list, in order.
    void appendAll(ObjectList&& other) {
        if (size_ == 0 && sameStorage(other)) {
            std::swap(items_, other.items_);
            std::swap(size_, other.size_);
            std::swap(capacity_, other.capacity_);
            return;
        }
        moveElementsFrom(other);
    }

    // Moves every element of `other` into `room`, space for exactly that many holders that lasts
    // as long as this list, which holds no element and no storage and then takes `room` as its
    // storage: a list in an arena takes its elements this way into room carved together with
    // its owner. Leaves `other` empty with its storage.
    void takeElementsInto(ObjectList& other, void* room) noexcept {
        items_ = static_cast<Holder*>(room);
        size_ = other.size_;
        capacity_ = other.size_;
        other.moveHoldersTo(items_);
    }

    void reserve(std::size_t count) {
        if (count > capacity_) {
            reallocate(count);
        }
    }

    // An owning list destroys its elements from the last to the first. The storage stays for
    // the next elements.
    void clear() noexcept {
        while (size_ != 0) {
            --size_;
            std::destroy_at(items_ + size_);
        }
    }

    // Where the elements of this list are made; null for the heap.
    ModelArena* arena() const noexcept { return arena_; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    T& operator[](std::size_t index) const { return *items_[index]; }

    // Iteration yields the element pointers, in insertion order.
    const Holder* begin() const noexcept { return items_; }
    const Holder* end() const noexcept { return items_ + size_; }

  private:
    bool sameStorage(const ObjectList& other) const noexcept {
        return storage_ == other.storage_ || storage_->is_equal(*other.storage_);
    }

    // Behind the elements of this list, then empties `other` and keeps its storage.
    void moveElementsFrom(ObjectList& other) {
        reserve(size_ + other.size_);
        const std::uint32_t count = other.size_;
        other.moveHoldersTo(items_ + size_);
        size_ += count;
    }
    // Moves the elements to `to`, room for all of them, and keeps the storage. The holders left
    // behind hold nothing, so destroying them would do nothing: the list forgets them, and the
    // next elements are made in their place.
    void moveHoldersTo(Holder* to) noexcept {
        for (std::uint32_t i = 0; i < size_; ++i) {
            if constexpr (O == Ownership::owning) {
                std::construct_at(to + i, items_[i].release());
            } else {
                std::construct_at(to + i, items_[i]);
            }
        }
        size_ = 0;
    }

    // Room for at least `count` elements, doubling, as a vector grows.
    void grow(std::size_t count) { reallocate(std::max<std::size_t>(count, 2 * capacity_)); }

    void reallocate(std::size_t count) {
        // In 32 bits, the element count fits 32 bits long before its bytes stop fitting size_t.
        if (count > std::numeric_limits<std::uint32_t>::max() ||
            count > std::numeric_limits<std::size_t>::max() / sizeof(Holder)) {
            throw std::length_error("object list");
        }
        auto* const grown =
            static_cast<Holder*>(storage_->allocate(count * sizeof(Holder), alignof(Holder)));
        for (std::uint32_t i = 0; i < size_; ++i) {
            std::construct_at(grown + i, std::move(items_[i]));
            std::destroy_at(items_ + i);
        }
        release();
        items_ = grown;
        capacity_ = static_cast<std::uint32_t>(count);
    }

    // Gives the storage back; the list holds no element.
    void release() noexcept {
        if (items_ != nullptr) {
            storage_->deallocate(items_, capacity_ * sizeof(Holder), alignof(Holder));
            items_ = nullptr;
            capacity_ = 0;
        }
    }

    ModelArena* arena_ = nullptr;
    std::pmr::memory_resource* storage_ = std::pmr::new_delete_resource();
    Holder* items_ = nullptr;
    // A rule's lists are counted in 32 bits, which keeps a rule small.
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace telvo::css
