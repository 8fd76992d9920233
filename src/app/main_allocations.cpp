// The game binary's allocation functions: plain malloc and free, counting every allocation so that
// `pomrit --bench` can say what a scene's load and frames allocate. Linked into the game only.

#include <cstdlib>
#include <new>

#include "app/bench_command.h"

namespace {
const bool kCounted = [] {
  app::gHeapAllocationsCounted.store(true, std::memory_order_relaxed);
  return true;
}();
}  // namespace

// g++ 12 takes the replaced pair for a mismatch of its own built-in one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  app::gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
// The nothrow forms too (std::stable_sort's buffer is one): their memory comes back through the
// replaced delete, so it must come from malloc as well.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  app::gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
