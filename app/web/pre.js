// The page's loader, run before the game starts.
//
// Arguments: the page address's query, one argument per `arg` entry
// (`/play/?arg=--seed&arg=7`). The game's server is the page's own origin
// unless the query names another or asks for --offline.
//
// Saves: the data folder is IndexedDB-backed (IDBFS). It is loaded before
// main() runs, and written back whenever the game has saved
// (Module.velmoraPersist) and when the page is hidden or left.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.velmoraDataDir = '/velmora';
(function() {
  var query = new URLSearchParams(window.location.search);
  var args = query.getAll('arg');
  if (args.indexOf('--server') < 0 && args.indexOf('--offline') < 0) {
    args.push('--server', window.location.origin + '/');
  }
  if (args.indexOf('--data-dir') < 0) args.push('--data-dir', Module.velmoraDataDir);
  Module.arguments = args;
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var dir = Module.velmoraDataDir;
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('velmora-saves');
  FS.syncfs(true, function(error) {
    if (error) console.error('velmora: saves could not be loaded: ' + error);
    removeRunDependency('velmora-saves');
  });

  // One write-back at a time; saves made meanwhile go in the next one.
  var writing = false;
  var again = false;
  Module.velmoraPersist = function() {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function(error) {
      writing = false;
      if (error) console.error('velmora: saves could not be stored: ' + error);
      if (Module.velmoraOnPersisted) Module.velmoraOnPersisted(error);
      if (again) {
        again = false;
        Module.velmoraPersist();
      }
    });
  };
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') Module.velmoraPersist();
  });
  window.addEventListener('pagehide', function() { Module.velmoraPersist(); });
});
