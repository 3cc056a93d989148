// A slot of the canvas that owns one calculation object of a command without knowing its class:
// the command that needs the object creates it in the slot, the cancel empties or frees it.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace kelvo {

class OwnedObject {
 public:
  OwnedObject() = default;
  OwnedObject(const OwnedObject&) = delete;
  OwnedObject& operator=(const OwnedObject&) = delete;

  // Creates the object in the slot (freeing any previous one). `cls`, when given, is the object's
  // emptying operation that a cancel calls on the long-lived objects.
  template <class T, class... Args>
  T& emplace(Args&&... args) {
    reset();
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    ptr_ = std::shared_ptr<void>(owned.release(), [](void* p) { delete static_cast<T*>(p); });
    return ref;
  }
  // The object as its class; the caller knows which class its command put here.
  template <class T>
  T* get() const { return static_cast<T*>(ptr_.get()); }
  explicit operator bool() const { return ptr_ != nullptr; }

  // Sets the emptying operation used by Cls.
  void SetCls(std::function<void()> cls) { cls_ = std::move(cls); }
  // Empties the object without freeing it (the long-lived objects); nothing without one.
  void Cls() const {
    if (ptr_ && cls_) cls_();
  }
  // Frees the object: the slot is nil before the object's destructor runs.
  void reset() {
    std::shared_ptr<void> old = std::move(ptr_);
    ptr_.reset();
    cls_ = nullptr;
    old.reset();
  }

 private:
  std::shared_ptr<void> ptr_;
  std::function<void()> cls_;
};

}  // namespace kelvo
