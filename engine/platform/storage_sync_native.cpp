#include "engine/platform/storage_sync.h"

namespace velmora::engine {

// The store's own fsync made the write durable.
void PersistDataFolder() {}

}  // namespace velmora::engine
