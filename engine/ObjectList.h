#pragma once

namespace tw {

class Object;

inline constexpr int OBJECT_LIST_CAPACITY = 1000;

// A fixed list of object pointers, copied by value; it never owns the objects.
// insert() on a full list does nothing; at() outside 0..count-1 throws
// std::out_of_range("Invalid index!").
class ObjectList {
public:
    ObjectList() = default;
    // Copies only the slots in use: a world of a few objects copies a few pointers.
    ObjectList(const ObjectList& other);
    ObjectList& operator=(const ObjectList& other);

    void insert(Object* object);
    // Removes the first occurrence, keeping the order of the rest.
    void remove(Object* object);
    bool contains(const Object* object) const;
    void clear() { count = 0; }
    Object* at(int index) const {
        if (index < 0 || index >= count) {
            throwInvalidIndex();
        }
        return slots[index];
    }
    int getCount() const { return count; }
    bool isEmpty() const { return count == 0; }
    bool isFull() const { return count == OBJECT_LIST_CAPACITY; }

private:
    [[noreturn]] static void throwInvalidIndex();

    int count = 0;
    Object* slots[OBJECT_LIST_CAPACITY];
};

}  // namespace tw
