#pragma once

#include <string>

namespace tw {

// An event record. Receivers compare getType() by content, then read the fields
// of the class that carries that type. The sender owns the event.
class Event {
public:
    // An event of type EVENT_TYPE_UNDEFINED; each event class sets its own type.
    Event();
    virtual ~Event() = default;

    // The type receivers compare by content, e.g. EVENT_TYPE_STEP.
    void setType(std::string new_type);
    const std::string& getType() const { return type; }

private:
    std::string type;
};

}  // namespace tw
