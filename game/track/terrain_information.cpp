/*
 * Puts the contents of a track piece back to their starting state whenever the piece is laid.
 * GetStart collects the objects into two lists and notes their local positions under the same
 * indexes, so it must run before Restart. Restart then resets everything at once, or arms
 * startReset, typeReset and runReset for Update to work through in portions, insteads before
 * displays.
 */
#include "game/track/terrain_information.h"

#include "game/state/modules.h"
#include "game/track/piece_content.h"

namespace velmora::game {
namespace {

void AppendChildren(engine::SceneObject* parent, std::vector<ObjectRef>& out) {
    if (!parent) return;
    for (size_t i = 0; i < parent->childCount(); ++i) out.emplace_back(parent->GetChild(i));
}

// Goes one level deeper than AppendChildren: the groups themselves are left out and their children
// are added.
void AppendRows(engine::SceneObject* groups, std::vector<ObjectRef>& out) {
    if (!groups) return;
    for (size_t i = 0; i < groups->childCount(); ++i) AppendChildren(groups->GetChild(i), out);
}

void RecordOrigins(const std::vector<ObjectRef>& objects, std::vector<glm::vec3>& out) {
    out.clear();
    out.reserve(objects.size());
    // A missing object still gets an entry, which keeps positions and objects aligned by index.
    for (const ObjectRef& o : objects)
        out.push_back(o ? o->transform().localPosition() : glm::vec3(0.0f));
}

}  // namespace

void TerrainInformation::GetStart() {
    listDisplays.clear();
    listInsteads.clear();
    AppendChildren(containDisplays.Get(), listDisplays);
    AppendChildren(containInsteads.Get(), listInsteads);
    AppendRows(coinDisplays.Get(), listDisplays);
    AppendRows(coinInsteads.Get(), listInsteads);
    for (const ObjectRef& ref : listObjectChilds) {
        engine::SceneObject* object = ref.Get();
        if (!object) continue;
        // An object with its own PieceContent is a display itself; any other is only a holder, and
        // its children are taken.
        if (object->GetComponent<PieceContent>()) {
            listDisplays.emplace_back(object);
        } else {
            AppendChildren(object, listDisplays);
        }
    }
    // Must follow all the appending, and the objects must still stand where they were authored.
    RecordOrigins(listDisplays, listOriginPointDisplays);
    RecordOrigins(listInsteads, listOriginPointInsteads);
}

void TerrainInformation::ResetInstead(size_t index) {
    engine::SceneObject* object = listInsteads[index].Get();
    if (!object) return;
    object->SetActive(false);
    object->transform().SetLocalPosition(listOriginPointInsteads[index]);
}

void TerrainInformation::ResetDisplay(size_t index) {
    engine::SceneObject* object = listDisplays[index].Get();
    if (!object) return;
    object->SetActive(true);
    object->transform().SetLocalPosition(listOriginPointDisplays[index]);
    // Content restarts last, when the object is active and back in place.
    if (auto* content = object->GetComponent<PieceContent>()) content->CallStart();
}

void TerrainInformation::Restart(bool handleSafe) {
    if (engine::SceneObject* twoSide = objectTwoSide.Get())
        twoSide->SetActive(Modules::reducedEffect != 2);
    if (handleSafe) {
        runReset = 0;
        typeReset = 0;
        startReset = true;
        return;
    }
    // Cancels a spread reset still under way, which would otherwise repeat the work in Update.
    startReset = false;
    for (size_t i = 0; i < listInsteads.size(); ++i) ResetInstead(i);
    for (size_t i = 0; i < listDisplays.size(); ++i) ResetDisplay(i);
}

void TerrainInformation::Update() {
    if (!startReset) return;
    // Each pass spends one step, the switch between lists included. With 4 insteads, 12 displays
    // and 10 steps, the first call does 4 insteads, the switch and 5 displays; the second does the
    // other 7 and finishes.
    for (int n = 0; n < handelPerTime; ++n) {
        if (typeReset == 0) {
            if (runReset < static_cast<int>(listInsteads.size())) {
                ResetInstead(runReset++);
            } else {
                runReset = 0;
                typeReset = 1;
            }
            continue;
        }
        if (runReset >= static_cast<int>(listDisplays.size())) {
            runReset = 0;
            typeReset = 0;
            startReset = false;
            return;
        }
        ResetDisplay(runReset++);
    }
}

}  // namespace velmora::game
