#pragma once

#include <string>

namespace tw {

// An event record. Receivers compare getType() by content, then read the fields
// of the class that carries that type. The sender owns the event.
class Event {
public:
    Event();
    virtual ~Event() = default;

    void setType(std::string new_type);
    const std::string& getType() const { return type; }

private:
    std::string type;
};

}  // namespace tw
