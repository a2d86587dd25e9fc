/*
 * Instantiates the template under this object, skipping an unset one.
 */
#include "game/effects/add_change_mesh.h"

namespace velmora::game {

void AddChangeMesh::Start() {
    if (objectCheck.valid()) objectCheck.Instantiate(&gameObject());
}

}  // namespace velmora::game
