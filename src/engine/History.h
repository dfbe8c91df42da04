#pragma once
// The most recent entries of something that happens all session long (sounds
// played, triggers set, log lines), oldest first. Once full, a new entry takes
// the place of the oldest: the memory stays bounded, and an entry written in
// place (Next) reuses the storage of the one it replaces, so a steady stream
// allocates nothing.
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class History {
public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = const T&;
    using const_reference = const T&;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator() = default;
        const_iterator(const History* h, std::size_t i) : h_(h), i_(i) {}
        reference operator*() const { return (*h_)[i_]; }
        pointer operator->() const { return &(*h_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { auto t = *this; ++i_; return t; }
        const_iterator& operator--() { --i_; return *this; }
        const_iterator operator--(int) { auto t = *this; --i_; return t; }
        const_iterator& operator+=(difference_type d) { i_ = std::size_t(difference_type(i_) + d); return *this; }
        const_iterator& operator-=(difference_type d) { return *this += -d; }
        const_iterator operator+(difference_type d) const { auto t = *this; return t += d; }
        friend const_iterator operator+(difference_type d, const_iterator it) { return it += d; }
        const_iterator operator-(difference_type d) const { auto t = *this; return t -= d; }
        difference_type operator-(const const_iterator& o) const { return difference_type(i_) - difference_type(o.i_); }
        reference operator[](difference_type d) const { return *(*this + d); }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        auto operator<=>(const const_iterator& o) const { return i_ <=> o.i_; }

    private:
        const History* h_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = const_iterator;

    explicit History(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

    // The slot of a new entry, newest: a fresh one, or the oldest entry's to overwrite.
    T& Next() {
        ++total_;
        if (items_.size() < capacity_) return items_.emplace_back();
        T& slot = items_[head_];
        head_ = (head_ + 1) % capacity_;
        return slot;
    }
    void push_back(T v) { Next() = std::move(v); }
    void clear() {
        items_.clear();
        head_ = 0;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::size_t capacity() const { return capacity_; }
    // Entries ever added, kept or not.
    std::size_t total() const { return total_; }
    const T& operator[](std::size_t i) const { return items_[(head_ + i) % items_.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[items_.size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, items_.size()}; }

private:
    std::size_t capacity_;
    std::vector<T> items_;
    std::size_t head_ = 0;  // index of the oldest entry once full
    std::size_t total_ = 0;
};

}  // namespace engine
