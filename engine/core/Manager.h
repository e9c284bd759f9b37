#pragma once

#include <string>

namespace tw {

class Event;

// The base of the engine's six singleton managers. Each derived class has a static
// getInstance() returning its one function-local instance, built on first use and
// destroyed at exit. Results: 0 success, -1 failure; lookups return null.
class Manager {
public:
    virtual ~Manager() = default;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Starts the manager: what each one starts, and when it fails, is told with its
    // class. The base version only marks the manager started.
    [[nodiscard]] virtual int startUp();
    // Stops the manager and undoes what its startUp() did, as told with its class.
    // The base version only marks the manager stopped.
    virtual void shutDown();

    // The manager's class name, e.g. "WorldManager".
    void setType(std::string new_type);
    const std::string& getType() const { return type; }
    // Set by startUp() (the log manager's, even when its file does not open), cleared
    // by shutDown().
    bool isStarted() const { return started; }

    // Hands the event to every object in a copy of the world's list taken before the
    // first handler runs, so objects created meanwhile miss it. Returns how many were called.
    int onEvent(const Event* event) const;

protected:
    Manager();

private:
    std::string type;
    bool started = false;
};

}  // namespace tw
