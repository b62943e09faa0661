// The page's side of the game: the Module settings quiz.js reads, the writable folder on
// IndexedDB, the sound unlock, and the host the game calls (the calls the phone's Java host
// answers). No text the game passes is ever put into the page as HTML.
'use strict';

(function () {
  const toast = document.getElementById('toast');
  let toastTimer = 0;
  function showToast(text) {
    toast.textContent = String(text);
    toast.classList.add('shown');
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => toast.classList.remove('shown'), 3000);
  }

  // Only web links open, in a new tab that cannot reach back into this page.
  function openLink(text) {
    let url = null;
    try { url = new URL(String(text)); } catch (e) { url = null; }
    if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:')) {
      console.warn('host: openURL refused, not an http or https link: ' + String(text).slice(0, 64));
      return;
    }
    window.open(url.href, '_blank', 'noopener,noreferrer');
  }

  // What the desktop host answers, for the calls that answer something.
  const answers = {
    isSignedIn: false,
    isLoginFacebook: false,
    getVersionCode: 1,
    getPackageName: 'com.nerova.quiz',
    getVersionName: '1.0',
    getAppName: 'quiz',
  };

  const calls = [];
  function host(method, args) {
    calls.push({ method: method, args: args });
    console.log('host: ' + method + (args.length ? ' ' + JSON.stringify(args) : ''));
    switch (method) {
      case 'showMessage': showToast(args[0]); return undefined;
      case 'openURL': openLink(args[0]); return undefined;
      case 'getDeviceAttrByKey': return args[0] === 'DeviceName' ? 'web' : '';
      default: return answers[method];
    }
  }

  // Browsers start sound only after the player's first tap or key.
  function unlockSound() {
    const sdl = window.Module && Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(type, unlockSound, { capture: true, passive: true });
  }

  let syncing = false, syncAgain = false;
  function sync() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('page: cannot save to IndexedDB: ' + error);
      if (window.quizSyncs !== undefined) window.quizSyncs++;
      if (syncAgain) { syncAgain = false; sync(); }
    });
  }
  window.quizSyncs = 0;
  window.quizHostCalls = calls;

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    quizHost: host,
    quizSync: sync,
    quizFirstFrame: () => { window.quizFirstFrameMs = performance.now(); },
    preRun: [function () {
      // The writable folder lives in IndexedDB; it is read back before the game starts.
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('quiz-idbfs');
      FS.syncfs(true, (error) => {
        if (error) console.error('page: cannot read IndexedDB: ' + error);
        removeRunDependency('quiz-idbfs');
      });
    }],
  };
  window.addEventListener('pagehide', () => { if (window.FS) sync(); });
})();
