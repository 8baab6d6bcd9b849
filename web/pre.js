// Runs before the game starts: mounts the saved-progress folder from IndexedDB and, for ?script=PATH,
// fetches the scenario file into the game's file system.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // SDL keeps the user's preference folder (and so the store file) under /libsdl on the web.
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('saved-files');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('store: cannot read the saved files from IndexedDB: ' + error);
    }
    removeRunDependency('saved-files');
  });

  if (Module.scenario) {
    addRunDependency('scenario');
    fetch(Module.scenario.url)
      .then(function (response) {
        if (!response.ok) {
          throw new Error(response.status + ' ' + response.statusText);
        }
        return response.text();
      })
      .then(function (text) {
        const path = Module.scenario.path;
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
        FS.writeFile(path, text);
      })
      .catch(function (error) {
        console.error(Module.scenario.url + ': cannot fetch the scenario file: ' + error.message);
      })
      .finally(function () {
        removeRunDependency('scenario');
      });
  }
});
