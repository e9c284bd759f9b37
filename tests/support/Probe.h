#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Event.h"
#include "Object.h"

namespace tw_test {

// An object that records what reaches it and runs test code on events and draws.
class Probe : public tw::Object {
public:
    explicit Probe(std::string name = "probe", std::vector<std::string>* trace = nullptr);
    ~Probe() override;

    int eventHandler(const tw::Event* event) override;
    int draw() override;

    std::function<void(const tw::Event*)> on_event;
    std::function<void()> on_draw;
    std::function<void()> on_destroy;
    std::vector<std::string> received;
    int draws = 0;

private:
    std::string name;
    std::vector<std::string>* trace;
};

}  // namespace tw_test
