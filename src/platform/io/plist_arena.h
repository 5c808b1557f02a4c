#pragma once
// Storage for the tables and lists of one read document. The reader takes their nodes and
// entry arrays from a few large blocks instead of one heap allocation each, and the blocks go
// back together when the last of those nodes goes: reading and dropping a big document costs a
// handful of allocations instead of one per container.
//
// Only the reader allocates from an arena, and only until it seals it at the end of the read;
// after that, entry arrays that grow (a table edited later) take ordinary heap memory, so
// tables of one document may be edited on different threads like any others. Each node holds
// one count on its arena, so a table kept from a document keeps the blocks alive after the rest
// is gone.
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace sp::plist {

class Arena {
 public:
  // The first block is sized for `sizeHint` bytes (the reader passes a quarter of the
  // document's length: a document of long texts or data needs little); each next block is as
  // big as all before it.
  static Arena* create(std::size_t sizeHint);
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Bump allocation; only before seal().
  void* allocate(std::size_t bytes, std::size_t align);
  bool sealed() const { return sealed_; }
  bool owns(const void* p) const;

  // A node allocated from this arena (counted by the reader, which runs alone until seal).
  void nodeMade() { ++made_; }
  // A node went; the last one (after seal) frees the arena.
  void nodeGone() noexcept;
  // The read is over: the nodes made so far now hold the arena, the reader's hold ends, and
  // no more allocations come from the blocks. Frees the arena if no node survived.
  void seal() noexcept;

 private:
  struct Block {
    Block* next;
    char* begin;
    char* end;
  };
  explicit Arena(std::size_t sizeHint);
  ~Arena();
  void addBlock(std::size_t atLeast);

  // Biased by kReader while reading, so nodes dropped during the read never reach zero.
  static constexpr long kReader = 1L << 40;
  std::atomic<long> refs_{kReader};
  long made_ = 0;
  bool sealed_ = false;
  Block* blocks_ = nullptr;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  std::size_t total_ = 0;
};

// Allocator for entry arrays and list storage: from the arena while it is open, otherwise the
// heap. Holds no count (the container's own node does). A container copied or moved into
// another place never takes the arena along (see Table and List), so arena memory is only
// ever held by nodes that keep their arena alive.
template <class T>
class ArenaArray {
 public:
  using value_type = T;
  using propagate_on_container_copy_assignment = std::false_type;
  using propagate_on_container_move_assignment = std::false_type;
  using propagate_on_container_swap = std::false_type;
  using is_always_equal = std::false_type;

  ArenaArray() noexcept = default;
  explicit ArenaArray(Arena* arena) noexcept : arena_(arena) {}
  template <class U>
  ArenaArray(const ArenaArray<U>& o) noexcept : arena_(o.arena()) {}

  T* allocate(std::size_t n) {
    if (arena_ && !arena_->sealed())
      return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (arena_ && arena_->owns(p)) return;  // goes with the blocks
    std::allocator<T>().deallocate(p, n);
  }
  // Copies of a container live on the heap.
  ArenaArray select_on_container_copy_construction() const { return {}; }
  Arena* arena() const { return arena_; }
  friend bool operator==(const ArenaArray& a, const ArenaArray& b) { return a.arena_ == b.arena_; }

 private:
  Arena* arena_ = nullptr;
};

// Allocator of the shared nodes themselves (the reader's allocate_shared): each node counts
// on its arena from allocation to release.
template <class T>
class ArenaNode {
 public:
  using value_type = T;

  explicit ArenaNode(Arena* arena) noexcept : arena_(arena) {}
  template <class U>
  ArenaNode(const ArenaNode<U>& o) noexcept : arena_(o.arena()) {}

  T* allocate(std::size_t n) {
    void* p = arena_->allocate(n * sizeof(T), alignof(T));
    arena_->nodeMade();
    return static_cast<T*>(p);
  }
  void deallocate(T*, std::size_t) noexcept { arena_->nodeGone(); }
  Arena* arena() const { return arena_; }
  friend bool operator==(const ArenaNode& a, const ArenaNode& b) { return a.arena_ == b.arena_; }

 private:
  Arena* arena_;
};

}  // namespace sp::plist
