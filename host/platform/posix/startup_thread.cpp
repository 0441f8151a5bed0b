/*
 * Runs a task on a thread with a chosen stack size and blocks until it returns, so the caller's
 * task object can be passed by address without a copy.
 */
#include <pthread.h>

#include "platform/platform.hpp"

namespace zelto::platform {

bool run_on_thread_with_stack(size_t stack_bytes, const std::function<void()>& task) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  // A size the system refuses, such as one below its minimum, leads to false without the task
  // having run.
  const bool sized = pthread_attr_setstacksize(&attributes, stack_bytes) == 0;
  pthread_t thread;
  const bool created = sized && pthread_create(
                                    &thread, &attributes,
                                    [](void* data) -> void* {
                                      (*static_cast<const std::function<void()>*>(data))();
                                      return nullptr;
                                    },
                                    const_cast<std::function<void()>*>(&task)) == 0;
  pthread_attr_destroy(&attributes);
  if (!created) return false;
  return pthread_join(thread, nullptr) == 0;
}

}  // namespace zelto::platform
