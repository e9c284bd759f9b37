#pragma once

namespace tw {

class Object;

// The most objects a list holds, and so the most objects in the world.
inline constexpr int OBJECT_LIST_CAPACITY = 1000;

// A fixed list of object pointers, copied by value; it never owns the objects.
// insert() on a full list does nothing; at() outside 0..count-1 throws
// std::out_of_range("Invalid index!").
class ObjectList {
public:
    ObjectList() = default;
    // Copies only the slots in use: a world of a few objects copies a few pointers.
    ObjectList(const ObjectList& other);
    // Copies the other list's objects in their order.
    ObjectList& operator=(const ObjectList& other);

    // Appends the object; nothing happens when the list is full.
    void insert(Object* object);
    // Removes the first occurrence, keeping the order of the rest.
    void remove(Object* object);
    // True when the object is in the list.
    bool contains(const Object* object) const;
    // Empties the list; the objects are not touched.
    void clear() { count = 0; }
    // The object at the index, 0 to count-1; throws outside them.
    Object* at(int index) const {
        if (index < 0 || index >= count) {
            throwInvalidIndex();
        }
        return slots[index];
    }
    // The objects in the list.
    int getCount() const { return count; }
    // True when the list holds no object.
    bool isEmpty() const { return count == 0; }
    // True when the list holds OBJECT_LIST_CAPACITY objects.
    bool isFull() const { return count == OBJECT_LIST_CAPACITY; }

private:
    [[noreturn]] static void throwInvalidIndex();

    int count = 0;
    Object* slots[OBJECT_LIST_CAPACITY];
};

}  // namespace tw
