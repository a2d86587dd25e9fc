/*
 * Hands out table slots to objects and takes them back for reuse, the most recently freed first.
 * The table never shrinks, so an index once given stays in range.
 */
#include "engine/core/object_ref.h"

namespace velmora::engine {

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<uint32_t>& ObjectTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

uint32_t ObjectTable::Acquire(Object* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    if (!free.empty()) {
        uint32_t index = free.back();
        free.pop_back();
        // The generation was already raised by Release, so Refs to the previous object do not
        // match the new one.
        slots[index].object = object;
        return index;
    }
    slots.push_back(Slot{object, 1});
    return static_cast<uint32_t>(slots.size() - 1);
}

// Call once per Acquire; a second release would list the index twice and give two objects the same
// slot.
void ObjectTable::Release(uint32_t index) {
    auto& slot = Slots()[index];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // 0 marks an empty Ref
    FreeList().push_back(index);
}

size_t ObjectTable::LiveCount() { return Slots().size() - FreeList().size(); }

}  // namespace velmora::engine
