/*
 * SetUp fills the page and dialog fields of Modules after the base fixture has run, so a derived
 * fixture must call it before using them. The main page starts shown and the others hidden.
 */
#pragma once
// The state store's fixture plus the page roots and dialogs the run end
// switches between, each with a "MainCamera" that counts its starts.
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game::testing {

class StartCounter : public engine::Component {
  public:
    int starts = 0;
    // Counts only "CallStart" and passes other names to the base class, so whatever that handles
    // still works.
    bool CallMethod(std::string_view method, const engine::MethodArg& arg) override {
        if (method != "CallStart") return Component::CallMethod(method, arg);
        ++starts;
        return true;
    }
};

class FlowFixture : public StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        Modules::containMainGame = engine::World::CreateObject("ContainMainGame");
        Modules::containHighScore = Page("ContainHighScore", &highScore);
        Modules::containAchievement = Page("ContainAchievement", &achievement);
        Modules::containOpenBox = Page("ContainOpenBox", &openBox);
        Modules::bonusFirstBox = Hidden("BonusFirstBox");
        Modules::mesNotEnoughKey = Hidden("MesNotEnoughKey");
    }

    // Creates the object and hides it at once, so a test that finds it active knows that the code
    // under test opened it.
    static engine::SceneObject* Hidden(const std::string& name) {
        engine::SceneObject* o = engine::World::CreateObject(name);
        o->SetActive(false);
        return o;
    }
    // Puts the camera under the hidden root and hands its counter back through the pointer, so the
    // test can read the starts without searching the scene.
    static engine::SceneObject* Page(const std::string& name, StartCounter** counter) {
        engine::SceneObject* root = Hidden(name);
        *counter = engine::World::CreateObject("MainCamera", root)->AddComponent<StartCounter>();
        return root;
    }
    static engine::Label* LabelOn(const std::string& name) {
        return engine::World::CreateObject(name)->AddComponent<engine::Label>();
    }

    // Plain pointers to components that belong to scene objects, valid only while those objects
    // exist.
    StartCounter *highScore = nullptr, *achievement = nullptr, *openBox = nullptr;
};

}  // namespace velmora::game::testing
