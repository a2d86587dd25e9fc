#pragma once
// The state fixture plus the platform services a test installs, cleared
// afterwards, and a frame clock the test moves.
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/services/platform_services.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game::testing {

class ServicesFixture : public StateFixture {
  protected:
    void TearDown() override {
        engine::PlatformServices::Clear();
        StateFixture::TearDown();
    }
    // Moves the clock and delivers the services' events, as a frame does.
    void Advance(double seconds) {
        now += seconds;
        engine::PlatformServices::Pump(now);
    }
    // An object whose components get their fields before their on-create
    // hook, as a scene builder sets them.
    template <class T, class Setup>
    T* Create(const std::string& name, Setup setup) {
        engine::SceneObject* object = engine::World::CreateObject(name);
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        setup(*component);
        object->SetActive(true);
        return component;
    }
    std::string DataFile(const std::string& name) const { return (dataDir_ / name).string(); }

    double now = 0;
};

}  // namespace velmora::game::testing
