#pragma once
// Saves are files in the data folder. Natively a file is durable once its
// write returns. In the browser the folder lives in memory over IndexedDB
// (IDBFS): the page loads it before the game starts, and PersistDataFolder
// writes it back after each save, one write-back at a time, so a save
// survives a reload once the browser has stored it (a moment later).
namespace velmora::engine {

void PersistDataFolder();

}  // namespace velmora::engine
