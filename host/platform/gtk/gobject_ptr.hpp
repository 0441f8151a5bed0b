#pragma once

// Owners for GObject references and GLib allocations, so no logic calls g_object_unref or
// g_free by hand. Copies are deleted; moves are noexcept.

#include <glib-object.h>

#include <utility>

namespace zelto::gtk {

// Holds one strong reference to a GObject-derived instance.
template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() noexcept = default;
  ~GObjectPtr() { reset(); }
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }

  // Takes over a reference the caller owns ("transfer full").
  static GObjectPtr adopt(T* object) noexcept { return GObjectPtr(object); }
  // Takes a new reference (sinking a floating one) to an object owned elsewhere.
  static GObjectPtr ref(T* object) noexcept {
    if (object != nullptr) g_object_ref_sink(object);
    return GObjectPtr(object);
  }

  T* get() const noexcept { return object_; }
  T* operator->() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  T* release() noexcept { return std::exchange(object_, nullptr); }
  void reset() noexcept {
    if (T* old = std::exchange(object_, nullptr)) g_object_unref(old);
  }

 private:
  explicit GObjectPtr(T* object) noexcept : object_(object) {}
  T* object_ = nullptr;
};

template <typename T>
GObjectPtr<T> adopt_gobject(T* object) noexcept {
  return GObjectPtr<T>::adopt(object);
}

// Owner of memory released with a specific GLib function (g_free, g_error_free, g_strfreev…).
template <typename T, void (*Free)(T*)>
class GOwned {
 public:
  GOwned() noexcept = default;
  explicit GOwned(T* value) noexcept : value_(value) {}
  ~GOwned() { reset(); }
  GOwned(const GOwned&) = delete;
  GOwned& operator=(const GOwned&) = delete;
  GOwned(GOwned&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
  GOwned& operator=(GOwned&& other) noexcept {
    if (this != &other) {
      reset();
      value_ = std::exchange(other.value_, nullptr);
    }
    return *this;
  }

  T* get() const noexcept { return value_; }
  T** out() noexcept {  // for "out" parameters: frees the old value first
    reset();
    return &value_;
  }
  explicit operator bool() const noexcept { return value_ != nullptr; }
  T* operator->() const noexcept { return value_; }
  T* release() noexcept { return std::exchange(value_, nullptr); }
  void reset() noexcept {
    if (T* old = std::exchange(value_, nullptr)) Free(old);
  }

 private:
  T* value_ = nullptr;
};

inline void free_chars(char* p) {
  g_free(p);
}
inline void free_strv(char** p) {
  g_strfreev(p);
}
using GCharPtr = GOwned<char, free_chars>;
using GStrvPtr = GOwned<char*, free_strv>;
using GErrorPtr = GOwned<GError, g_error_free>;
using GBytesPtr = GOwned<GBytes, g_bytes_unref>;
using GVariantPtr = GOwned<GVariant, g_variant_unref>;

// Disconnects a signal handler when it goes out of scope, if the instance is still alive.
class SignalConnection {
 public:
  SignalConnection() noexcept = default;
  SignalConnection(gpointer instance, gulong id) noexcept : instance_(instance), id_(id) {
    g_object_add_weak_pointer(G_OBJECT(instance_), &instance_);
  }
  ~SignalConnection() { disconnect(); }
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  SignalConnection(SignalConnection&& other) noexcept { *this = std::move(other); }
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    if (this != &other) {
      disconnect();
      if (other.instance_ != nullptr) {
        g_object_remove_weak_pointer(G_OBJECT(other.instance_), &other.instance_);
        instance_ = std::exchange(other.instance_, nullptr);
        id_ = std::exchange(other.id_, 0);
        g_object_add_weak_pointer(G_OBJECT(instance_), &instance_);
      }
    }
    return *this;
  }
  void disconnect() noexcept {
    if (instance_ != nullptr) {
      g_object_remove_weak_pointer(G_OBJECT(instance_), &instance_);
      g_signal_handler_disconnect(instance_, id_);
      instance_ = nullptr;
    }
  }

 private:
  gpointer instance_ = nullptr;
  gulong id_ = 0;
};

}  // namespace zelto::gtk
