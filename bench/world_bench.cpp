// One world update with 1000 objects, all moving, none overlapping: the per-frame
// cost of motion with its collision scans. Reported in milliseconds per update; it
// should stay well under a tenth of the 33 ms frame.
#include <benchmark/benchmark.h>

#include "Box.h"
#include "Object.h"
#include "ObjectList.h"
#include "WorldManager.h"

namespace {

void populate(tw::Solidness solidness) {
    tw::WorldManager& world = tw::WorldManager::getInstance();
    world.setBoundary(tw::Box(tw::Vector(0, 0), 1000, 1000));
    for (int i = 0; i < tw::OBJECT_LIST_CAPACITY; i++) {
        auto* object = new tw::Object;
        // A grid of 1-cell objects 3 cells apart, each moving 0.1 a frame: never touching.
        object->setPosition(tw::Vector(static_cast<float>(i % 40) * 3 + 10, static_cast<float>(i / 40) * 3 + 10));
        object->setSolidness(solidness);
        object->setVelocity(tw::Vector(0.1f, 0));
    }
}

void worldUpdate(benchmark::State& state, tw::Solidness solidness) {
    populate(solidness);
    tw::WorldManager& world = tw::WorldManager::getInstance();
    int frames = 0;
    for (auto _ : state) {
        world.update();
        // Swing back and forth so that nothing ever drifts into a neighbour.
        if (++frames % 10 == 0) {
            const tw::ObjectList objects = world.getObjects();
            for (int i = 0; i < objects.getCount(); i++) {
                objects.at(i)->setVelocity(objects.at(i)->getVelocity() * -1);
            }
        }
    }
    world.shutDown();
}

BENCHMARK_CAPTURE(worldUpdate, blocking, tw::Solidness::BLOCKING)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worldUpdate, ghost, tw::Solidness::GHOST)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
