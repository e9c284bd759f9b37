/*
 * Notes each event and draw in its own record and in an optional trace, then runs the test's
 * callback; probes sharing one trace show their order.
 */
#include "Probe.h"

#include <utility>

namespace tw_test {

Probe::Probe(std::string name, std::vector<std::string>* trace)
    : name(std::move(name)), trace(trace) {}

Probe::~Probe() {
    if (on_destroy) {
        on_destroy();
    }
}

int Probe::eventHandler(const tw::Event* event) {
    received.push_back(event->getType());
    // A probe named "a" adds "a:draw" when drawn.
    if (trace != nullptr) {
        trace->push_back(name + ":" + event->getType());
    }
    if (on_event) {
        on_event(event);
    }
    return 1;
}

int Probe::draw() {
    draws++;
    if (trace != nullptr) {
        trace->push_back(name + ":draw");
    }
    if (on_draw) {
        on_draw();
    }
    return tw::Object::draw();
}

}  // namespace tw_test
