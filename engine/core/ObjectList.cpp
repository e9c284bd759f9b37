/*
 * Keeps the pointers packed at the front of a fixed array in insertion order, with the count
 * marking the end; slots beyond it hold nothing meaningful and are not read.
 */
#include "ObjectList.h"

#include <algorithm>
#include <stdexcept>

namespace tw {

ObjectList::ObjectList(const ObjectList& other) { *this = other; }

ObjectList& ObjectList::operator=(const ObjectList& other) {
    count = other.count;
    std::copy(other.slots, other.slots + other.count, slots);
    return *this;
}

void ObjectList::insert(Object* object) {
    if (isFull()) {
        return;
    }
    slots[count++] = object;
}

void ObjectList::remove(Object* object) {
    for (int i = 0; i < count; i++) {
        if (slots[i] == object) {
            // Shifts the later pointers one place left: removing B from A, B, C leaves A, C and a
            // count of 2.
            for (int j = i; j + 1 < count; j++) {
                slots[j] = slots[j + 1];
            }
            count--;
            return;
        }
    }
}

bool ObjectList::contains(const Object* object) const {
    for (int i = 0; i < count; i++) {
        if (slots[i] == object) {
            return true;
        }
    }
    return false;
}

void ObjectList::throwInvalidIndex() { throw std::out_of_range("Invalid index!"); }

}  // namespace tw
