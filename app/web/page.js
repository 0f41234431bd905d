// The page around the game: the run's options from the address (?bot&seed=3 -> --bot --seed 3), the
// loading line, the console, sound and fullscreen on the first gesture, and window.knockabout for
// scripts (the browser tests): ready (a promise of the first frame) and state() (the run as an object).
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const touch = navigator.maxTouchPoints > 0;
  if (touch) document.documentElement.classList.add('touch');

  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }

  let markReady;
  const ready = new Promise((resolve) => { markReady = resolve; });

  window.Module = {
    canvas,
    arguments: args,
    // The game's log: errors as errors, the rest as information.
    print: (line) => console.log(line),
    printErr: (line) => (/^error:|^knockabout:/.test(line) ? console.error(line) : console.info(line)),
    setStatus: (text) => { status.textContent = text ? 'Loading…' : ''; },
    onAbort: (what) => { status.textContent = 'Knockabout stopped: ' + what; },
    // Ready once the first frames are drawn, with the milliseconds since the page opened.
    postRun: [() => { status.textContent = ''; requestAnimationFrame(() => requestAnimationFrame(() => markReady(performance.now()))); }],
  };

  window.knockabout = {
    ready,
    state: () => JSON.parse(Module.ccall('knockabout_state', 'string', [], [])),
  };

  // Browsers start sound only after a gesture: the first tap, click or key resumes the game's audio.
  // A phone's first tap also asks for fullscreen, held sideways, where the browser allows it.
  let fullscreenAsked = false;
  function gesture(event) {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended' && document.visibilityState === 'visible') audio.resume().catch(() => {});
    const tapped = event.pointerType === 'touch' || event.type === 'touchend';
    if (tapped && !fullscreenAsked) {
      fullscreenAsked = true;
      const root = document.documentElement;
      if (root.requestFullscreen && !document.fullscreenElement) {
        root.requestFullscreen({ navigationUI: 'hide' })
          .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
          .catch(() => {});
      }
    }
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(type, gesture, { capture: true });

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('pointerdown', () => canvas.focus());
})();
