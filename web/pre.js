// Runs before the game starts: the page's side of sound, a hidden page, a lost WebGL context and the saved
// progress (one writing tab, IndexedDB), and for a developer's ?script=PATH the scenario file.
Module.preRun = Module.preRun || [];

// Sound. The game makes its AudioContext itself; every one made is kept here so that the page can start it
// on a gesture and stop it while the page is hidden. Phone browsers allow a start only inside the handler
// of a gesture they count (touchend, pointerup, click, keydown), so each of them tries again until it runs.
Module.audioContexts = [];
(function () {
  const Native = window.AudioContext || window.webkitAudioContext;
  if (!Native) {
    return;
  }
  const Tracked = function (options) {
    const context = options === undefined ? new Native() : new Native(options);
    Module.audioContexts.push(context);
    return context;
  };
  Tracked.prototype = Native.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) {
    window.webkitAudioContext = Tracked;
  }
  const resumeSound = function () {
    if (document.visibilityState !== 'visible' || Module.pageAway) {
      return;
    }
    Module.audioContexts.forEach(function (context) {
      if (context.state !== 'running' && context.state !== 'closed') {
        context.resume().catch(function () {});
      }
    });
  };
  Module.resumeSound = resumeSound;
  Module.suspendSound = function () {
    Module.audioContexts.forEach(function (context) {
      if (context.state === 'running') {
        context.suspend().catch(function () {});
      }
    });
  };
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
})();

// The page away from the player (hidden, phone turned upright, the game taken over by another tab): the
// game lets go of held controls, saves and asks for its pause menu; its frames and sound stop until the
// page is back. Each reason is counted, so the game comes back only once every one has gone.
Module.awayReasons = new Set();
Module.setAway = function (reason, away) {
  const wasAway = Module.awayReasons.size > 0;
  if (away) {
    Module.awayReasons.add(reason);
  } else {
    Module.awayReasons.delete(reason);
  }
  const isAway = Module.awayReasons.size > 0;
  if (isAway === wasAway) {
    return;
  }
  Module.pageAway = isAway;
  if (isAway) {
    if (Module.calledRun && Module._web_on_page_hidden) {
      Module._web_on_page_hidden();
    }
    Module.suspendSound();
    if (Module.calledRun && typeof Browser !== 'undefined' && Browser.mainLoop.func) {
      Browser.mainLoop.pause();
    }
  } else {
    if (Module.calledRun && Module._web_on_page_shown) {
      Module._web_on_page_shown();
    }
    if (Module.calledRun && typeof Browser !== 'undefined' && Browser.mainLoop.func) {
      Browser.mainLoop.resume();
    }
    Module.resumeSound();
  }
};
document.addEventListener('visibilitychange', function () {
  Module.setAway('hidden', document.visibilityState === 'hidden');
});
window.addEventListener('pagehide', function () { Module.setAway('hidden', true); });
window.addEventListener('pageshow', function () {
  Module.setAway('hidden', document.visibilityState === 'hidden');
});

// A lost WebGL context. Without preventDefault the browser never gives it back; the game pauses and the
// page says what happened, and when it is restored the game makes its GPU resources again and plays on.
(function () {
  const canvas = Module.canvas;
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    Module.graphicsLost = true;
    if (Module._web_on_graphics_lost) {
      Module._web_on_graphics_lost();
    }
    if (Module.showNotice) {
      Module.showNotice('graphics', 'The picture was lost. Waiting for the graphics to come back…');
    }
  });
  canvas.addEventListener('webglcontextrestored', function () {
    // The restored context has none of the extensions the old one had switched on.
    if (typeof GL !== 'undefined' && GL.currentContext) {
      GL.currentContext.initExtensionsDone = false;
      GL.initExtensions(GL.currentContext);
    }
    if (Module._web_on_graphics_restored) {
      Module._web_on_graphics_restored();
    }
    Module.graphicsLost = false;
    if (Module.hideNotice) {
      Module.hideNotice('graphics');
    }
  });
})();

// Saved progress. Each tab has its own copy of the saved files in memory and writes the whole of them to
// IndexedDB, so two tabs would overwrite each other: only the tab holding the lock mounts the saved files
// and writes them. Another tab asks the holder to hand over (it saves and lets go) before it loads them.
Module.storeLock = 'harbour-city-saved-files';
// A copy counts as saved only once it is on disk, not when the browser has merely taken it.
(function () {
  const nativeTransaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, options) {
    return nativeTransaction.call(this, stores, mode, mode === 'readwrite' && !options ? { durability: 'strict' } : options);
  };
})();
Module.whenSaved = function (callback) {
  if (!Module.savedFilesSyncing) {
    callback();
  } else {
    (Module.savedCallbacks = Module.savedCallbacks || []).push(callback);
  }
};
Module.handOver = function () {
  if (!Module.releaseStoreLock) {
    return;
  }
  Module.setAway('elsewhere', true);
  Module.whenSaved(function () {
    Module.storeWritable = false;
    const release = Module.releaseStoreLock;
    Module.releaseStoreLock = null;
    release();
    if (Module.showNotice) {
      Module.showNotice('elsewhere', 'Harbour City is now open in another tab.', 'Play here', function () {
        location.reload();
      });
    }
  });
};
Module.preRun.push(function () {
  // SDL keeps the user's preference folder (and so the store file) under /libsdl on the web.
  FS.mkdir('/libsdl');
  if (Module.scenario) {
    // A scenario keeps its own store in memory; it never reads or writes the player's saved files.
    Module.storeWritable = false;
    fetchScenario();
    return;
  }
  FS.mount(IDBFS, {}, '/libsdl');
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().catch(function () {});
  }
  addRunDependency('saved-files');
  const load = function () {
    Module.storeWritable = true;
    FS.syncfs(true, function (error) {
      if (error) {
        console.error('store: cannot read the saved files from IndexedDB: ' + error);
      }
      removeRunDependency('saved-files');
    });
  };
  if (!navigator.locks) {
    load();
    return;
  }
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel(Module.storeLock) : null;
  if (channel) {
    channel.onmessage = function (message) {
      if (message.data === 'hand-over') {
        Module.handOver();
      }
    };
  }
  // A tab holds the lock once at most: a grant that comes after it has handed over is let go at once.
  const hold = function (lock) {
    if (Module.storeLockTaken) {
      return null;
    }
    Module.storeLockTaken = true;
    Module.hideNotice('elsewhere');
    load();
    return new Promise(function (release) { Module.releaseStoreLock = release; });
  };
  // A tab that steals the lock ends this tab's hold with an AbortError: it stops writing at once.
  const request = function (options, granted) {
    navigator.locks.request(Module.storeLock, options, granted).catch(function (error) {
      if (error && error.name === 'AbortError') {
        Module.handOver();
      }
    });
  };
  request({ ifAvailable: true }, function (lock) {
    if (lock) {
      return hold(lock);
    }
    let stuck = null;
    Module.showNotice('elsewhere', 'Harbour City is open in another tab.', 'Play here', function () {
      Module.showNotice('elsewhere', 'Taking over from the other tab…');
      if (channel) {
        channel.postMessage('hand-over');
      }
      // A tab that does not answer (frozen in the background) loses the lock after a while.
      stuck = setTimeout(function () { request({ steal: true }, hold); }, 3000);
    });
    // The game starts here as soon as the other tab lets go: handed over, or closed.
    request({}, function (granted) {
      clearTimeout(stuck);
      return hold(granted);
    });
    return null;
  });
});

function fetchScenario() {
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
