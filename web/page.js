// The page around the game: loading bar, fullscreen and about buttons, the text box that opens a
// phone's keyboard for the game's name field, the device pixel ratio cap, the service worker.
'use strict';
(function () {
  // Beyond 2 device pixels per CSS pixel the picture looks the same and costs far more.
  const realRatio = window.devicePixelRatio || 1;
  const cap = 2;
  if (realRatio > cap) Object.defineProperty(window, 'devicePixelRatio', { get: () => cap, configurable: true });

  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const chinese = /^zh/i.test(navigator.language || '');
  // The game's own arguments, for tests and links: index.html?args=--seed%201%20--match%201
  const query = new URLSearchParams(location.search);
  const args = (query.get('args') || '').split(' ').filter(Boolean);

  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    showEnded(chinese ? '图形上下文丢失，请重新加载页面' : 'The graphics context was lost: reload the page to play on.');
  });
  // No page scroll, zoom or long-press menu under a finger.
  document.addEventListener('touchmove', (e) => { if (!e.target.closest('#about')) e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', (e) => e.preventDefault());

  function showEnded(text) {
    const el = $('ended');
    el.textContent = text;
    el.style.display = 'flex';
  }

  // The name field's box: what is typed there goes to the game as typing and backspaces.
  const box = $('text');
  let boxText = '';
  let typedAt = 0;
  let closing = false;
  const stopKeys = (e) => {
    e.stopPropagation();  // the game's own key handling would see these keys twice
    if (e.type === 'keydown' && e.key === 'Enter') {
      e.preventDefault();
      Module.ccall('devour_web_submit', null, [], []);
      box.blur();
    }
  };
  for (const t of ['keydown', 'keyup', 'keypress']) box.addEventListener(t, stopKeys);
  box.addEventListener('input', () => {
    typedAt = performance.now();
    const before = Array.from(boxText), after = Array.from(box.value);
    let same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) same++;
    if (before.length > same) Module.ccall('devour_web_backspaces', null, ['number'], [before.length - same]);
    if (after.length > same) Module.ccall('devour_web_typed', null, ['string'], [after.slice(same).join('')]);
    boxText = box.value;
  });
  box.addEventListener('blur', () => {
    // The keyboard was put away: the edit ends as with Enter.
    if (!closing && box.style.display === 'block') Module.ccall('devour_web_submit', null, [], []);
  });

  let frames = 0;
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    // The game's log lines are reports, not page faults.
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) $('bar').firstElementChild.style.width = (100 * m[1] / m[2]).toFixed(1) + '%';
      $('status').textContent = m ? Math.round(m[2] / 1048576 * 10) / 10 + ' MB' : '';
    },
    devourFramed: () => {
      if (frames++ === 0) {
        $('loading').style.display = 'none';
        Module.devourFirstFrameMs = performance.now();
      }
      Module.devourFrames = frames;
    },
    devourShowText: (text) => {
      if (text === null) {
        closing = true;
        box.blur();
        box.style.display = 'none';
        closing = false;
        return;
      }
      // The game's text takes over the box once the typing has reached it (it may have cut the
      // text to the field's limit); before that it is behind the box, and would undo keys.
      if (text !== box.value && (box.style.display !== 'block' || performance.now() - typedAt > 500)) {
        box.value = text;
        boxText = text;
      }
      if (box.style.display !== 'block') {
        box.style.display = 'block';
        box.focus({ preventScroll: true });
      }
    },
    devourPlaceText: (x, y, w, h) => {
      const r = canvas.getBoundingClientRect();
      box.style.left = r.left + x + 'px';
      box.style.top = r.top + y + 'px';
      box.style.width = Math.max(1, w) + 'px';
      box.style.height = Math.max(1, h) + 'px';
    },
    devourEnded: () => showEnded(chinese ? '游戏已结束，重新加载页面即可再玩' : 'The game has ended: reload the page to play again.'),
    onAbort: () => showEnded(chinese ? '游戏无法运行' : 'The game cannot run in this browser.'),
  };

  $('fullscreen').addEventListener('click', () => {
    const el = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (el.requestFullscreen) el.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    else if (el.webkitRequestFullscreen) el.webkitRequestFullscreen();
  });
  if (!document.fullscreenEnabled && !document.webkitFullscreenEnabled) $('fullscreen').style.display = 'none';
  $('aboutButton').addEventListener('click', () => {
    $('about').style.display = 'block';
    const pre = $('licences');
    if (!pre.textContent) {
      fetch('THIRD_PARTY.md').then((r) => (r.ok ? r.text() : '')).then((t) => { pre.textContent = t; }).catch(() => {});
    }
  });
  $('aboutClose').addEventListener('click', () => { $('about').style.display = 'none'; });

  if ('serviceWorker' in navigator && window.isSecureContext && !query.has('nosw')) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('devour: no offline copy: ' + e));
    });
  }
})();
