#pragma once
// Handles to engine objects. A destroyed object's slot gets a new generation,
// so every Ref to it reads as none afterwards instead of dangling.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::engine {

class Object;

// The slot table behind every Ref. Slots are reused; generations are not.
class ObjectTable {
  public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t Acquire(Object* object);
    static void Release(uint32_t index);
    static Object* Resolve(uint32_t index, uint32_t generation) {
        auto& slots = Slots();
        if (index >= slots.size()) return nullptr;
        const Slot& slot = slots[index];
        return slot.generation == generation ? slot.object : nullptr;
    }
    static uint32_t GenerationOf(uint32_t index) { return Slots()[index].generation; }
    static size_t LiveCount();

  private:
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

// Common base of scene objects and components: gives them a slot.
class Object {
  public:
    Object() : slot_(ObjectTable::Acquire(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectTable::Release(slot_); }
    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return ObjectTable::GenerationOf(slot_); }
    // Set once destruction has been requested; the object still exists
    // until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

  protected:
    friend class World;
    bool destroyRequested_ = false;

  private:
    uint32_t slot_;
};

// A non-owning handle that reads as none once its object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, refs are assigned from pointers everywhere
        if (object) {
            index_ = object->Slot();
            generation_ = object->Generation();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        return generation_ ? static_cast<T*>(ObjectTable::Resolve(index_, generation_)) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { index_ = 0, generation_ = 0; }

  private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace velmora::engine
