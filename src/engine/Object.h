#pragma once
// Objects and the references the game holds to them. A Ref reads as null once
// its target is destroyed, and dereferencing a null Ref throws
// MissingReferenceError, which the frame loop catches and logs.
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object;

namespace detail {
// Shared between an object and every Ref to it; outlives the object while Refs remain.
struct Handle {
    Object* target;
    long refs;
};
// Out of line on purpose: inlined, g++ 12 cannot see that two Refs share one
// count and warns of a use after free that cannot happen.
void DropHandle(Handle* h);
}  // namespace detail

class Object {
public:
    Object() : handle_(new detail::Handle{this, 1}) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { release(); }

    detail::Handle* handle() const { return handle_; }

protected:
    // Called at destruction time: every Ref to this object reads null from here on.
    void release() {
        if (!handle_) return;
        handle_->target = nullptr;
        detail::DropHandle(handle_);
        handle_ = nullptr;
    }

private:
    detail::Handle* handle_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(p ? p->handle() : nullptr), ptr_(p) {
        // A pointer to an already released object is null from the start.
        if (handle_ && !handle_->target) { handle_ = nullptr; ptr_ = nullptr; }
        if (handle_) ++handle_->refs;
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    Ref(const Ref& o) : handle_(o.handle_), ptr_(o.ptr_) { if (handle_) ++handle_->refs; }
    Ref(Ref&& o) noexcept : handle_(o.handle_), ptr_(o.ptr_) { o.handle_ = nullptr; o.ptr_ = nullptr; }
    Ref& operator=(Ref o) noexcept { std::swap(handle_, o.handle_); std::swap(ptr_, o.ptr_); return *this; }
    ~Ref() { if (handle_) detail::DropHandle(handle_); }

    // The target, or nullptr once it is destroyed.
    T* get() const { return handle_ && handle_->target ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& deref() const {
        T* p = get();
        if (!p) throw MissingReferenceError(std::string("a reference to a ") +
                                            (handle_ ? "destroyed" : "missing") + " object was used");
        return *p;
    }

    detail::Handle* handle_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace engine
