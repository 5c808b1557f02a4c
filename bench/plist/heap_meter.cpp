// Wraps the C allocator (every C++ allocation ends here too) to count live heap bytes.
#include "heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

extern "C" {
// glibc's own entry points. The wrappers below must call these, since calling malloc from malloc
// would recurse without end.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);
}

namespace {
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> top{0};

// Counts the usable size, which removed can read back from the pointer alone. The loop raises top
// only while now is larger, retrying when another thread changed it.
void added(void* p) {
  if (!p) return;
  std::size_t now = live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  std::size_t seen = top.load();
  while (now > seen && !top.compare_exchange_weak(seen, now)) {
  }
}
void removed(void* p) {
  if (p) live.fetch_sub(malloc_usable_size(p));
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  added(p);
  return p;
}
void* calloc(size_t n, size_t size) {
  void* p = __libc_calloc(n, size);
  added(p);
  return p;
}
void* realloc(void* old, size_t n) {
  // Taken off first, because the old block's size can't be read once it has been freed or moved.
  // With n = 0 glibc frees old and returns null, so nothing is added back.
  removed(old);
  void* p = __libc_realloc(old, n);
  if (p)
    added(p);
  else if (old && n)
    added(old);  // the old block stays on failure
  return p;
}
void free(void* p) {
  removed(p);
  __libc_free(p);
}
void* memalign(size_t align, size_t n) {
  void* p = __libc_memalign(align, n);
  added(p);
  return p;
}
void* aligned_alloc(size_t align, size_t n) {
  // memalign does the counting; adding here would count the block twice.
  return memalign(align, n);
}
int posix_memalign(void** out, size_t align, size_t n) {
  void* p = memalign(align, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}

namespace heapmeter {
std::size_t current() {
  return live.load();
}
std::size_t peak() {
  return top.load();
}
void resetPeak() {
  top.store(live.load());
}
}  // namespace heapmeter
