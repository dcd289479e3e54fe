// Run inside the game's script before main(): where its files are, and the save folder kept in
// IndexedDB. One tab owns the save (a Web Lock held while it is open); it copies the folder to
// IndexedDB after each committed write and when the page is hidden. Another tab reads the save
// and keeps nothing.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.DEVOUR_ASSETS = '/assets';
  ENV.DEVOUR_FONT = '/fonts/devour-font.ttf';
  var dir = '/home/web_user/.local/share/devour';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('devour-save');
  var waiting = 2;
  function ready() {
    if (--waiting === 0) removeRunDependency('devour-save');
  }
  FS.syncfs(true, function (err) {
    if (err) console.warn('devour: the save could not be read from IndexedDB: ' + err);
    ready();
  });
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('devour-save', { ifAvailable: true }, function (lock) {
      Module.devourOwnsSave = lock !== null;
      ready();
      // Held until the tab goes away.
      return lock ? new Promise(function () {}) : undefined;
    });
  } else {
    // No Web Locks (a page not served from a secure origin): this tab takes the save.
    console.warn('devour: this browser cannot tell other tabs of the game apart; this one keeps the save');
    Module.devourOwnsSave = true;
    ready();
  }

  var syncing = false, again = false;
  Module.devourSaved = 0;
  Module.devourPersist = function () {
    if (!Module.devourOwnsSave) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('devour: the save could not be written to IndexedDB: ' + err);
      else Module.devourSaved++;
      if (again) {
        again = false;
        Module.devourPersist();
      }
    });
  };
  // A hidden page may be closed without another word: what is in memory goes out now.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.devourPersist();
  });
  window.addEventListener('pagehide', Module.devourPersist);
});
