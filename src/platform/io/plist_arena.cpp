/*
 * Hands out memory by moving a pointer through malloc'd blocks, and frees all blocks together once
 * the last count is gone.
 */
#include "platform/io/plist_arena.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace sp::plist {

namespace {
constexpr std::size_t kMinBlock = 4096;
constexpr std::size_t kMaxAlign = alignof(std::max_align_t);
}  // namespace

Arena* Arena::create(std::size_t sizeHint) {
  return new Arena(sizeHint);
}

Arena::Arena(std::size_t sizeHint) {
  addBlock(std::max(kMinBlock, sizeHint));
}

Arena::~Arena() {
  for (Block* b = blocks_; b;) {
    Block* next = b->next;
    std::free(b);
    b = next;
  }
}

// The new block becomes the current one; the unused tail of the previous block is not used again.
void Arena::addBlock(std::size_t atLeast) {
  // Each block at least as big as all before it: few blocks, so owns() stays short.
  std::size_t size = std::max(atLeast + kMaxAlign, total_) + sizeof(Block);
  void* raw = std::malloc(size);
  if (!raw) throw std::bad_alloc();
  auto* b = static_cast<Block*>(raw);
  b->next = blocks_;
  b->begin = static_cast<char*>(raw) + sizeof(Block);
  b->end = static_cast<char*>(raw) + size;
  blocks_ = b;
  cur_ = b->begin;
  end_ = b->end;
  total_ += size;
}

void* Arena::allocate(std::size_t bytes, std::size_t align) {
  auto aligned = [&] {
    auto a = reinterpret_cast<std::uintptr_t>(cur_);
    // Rounds up to the alignment, which must be a power of two: address 13 with alignment 8 gives
    // 16.
    return (a + align - 1) & ~(std::uintptr_t(align) - 1);
  };
  std::uintptr_t p = aligned();
  // Rounding can step past the end, so that is tested first; otherwise the subtraction would wrap.
  if (p > reinterpret_cast<std::uintptr_t>(end_) ||
      bytes > reinterpret_cast<std::uintptr_t>(end_) - p) {
    // The extra align bytes leave room for rounding in the new block.
    addBlock(bytes + align);
    p = aligned();
  }
  cur_ = reinterpret_cast<char*>(p + bytes);
  return reinterpret_cast<void*>(p);
}

bool Arena::owns(const void* p) const {
  auto* c = static_cast<const char*>(p);
  for (const Block* b = blocks_; b; b = b->next)
    if (c >= b->begin && c < b->end) return true;
  return false;
}

void Arena::nodeGone() noexcept {
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void Arena::seal() noexcept {
  // Set before the count changes, because afterwards another thread's last node may delete the
  // arena. With 3 nodes made and 1 already gone, the count goes from kReader - 1 to 2.
  sealed_ = true;
  // The nodes' counts come in and the reader's goes, in one step.
  if (refs_.fetch_add(made_ - kReader, std::memory_order_acq_rel) + made_ - kReader == 0)
    delete this;
}

}  // namespace sp::plist
