// Figures of the browser build, printed as one JSON object (not a test):
//   node tests/web/measure.mjs [game seconds]    (KNOCKABOUT=path/to/native/knockabout, default the release build)
// - download: the bytes of the page's code, data and script;
// - load_ms: opening the page to its first frame of the selection screen (the mean of three loads);
// - logic: the bot's fight in "Game" with a fixed frame time, so the very frames (the same state hash) of
//   the native build's window run with the same --seed, --seconds and --fixed-dt, which runs beside it
//   (off-screen): the --profile means of every frame step and the ratio of their game logic (every step
//   but drawing and sound). Both draw and wait between frames; a headless run, frames back to back on warm
//   caches, is much faster and no fair comparison;
// - fight_frame_ms: the real time a frame of the bot's fight takes in this headless Chromium, drawing
//   included (software WebGL: a figure to compare versions by, not a goal).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import * as web from './support.mjs';

const seconds = Number(process.argv[2] || 30);
const desktop = { width: 1280, height: 720 };

const server = await web.serveSite();
const browser = await web.launchBrowser();
try {
  const download = {};
  for (const name of ['knockabout.wasm', 'knockabout.data', 'knockabout.js']) download[name] = fs.statSync(path.join(web.siteDir, name)).size;

  const loads = [];
  for (let i = 0; i < 3; i++) {
    const { page, loadMs } = await web.openGame(browser, server.url, desktop);
    loads.push(loadMs);
    await page.close();
  }

  // The last summary the run prints is its end.
  async function profiledRun(query) {
    const { page, log } = await web.openGame(browser, `${server.url}?${query}`, desktop);
    await web.waitFor(page, 'the run to end', () => log.some((line) => line.includes('"outcome":"timeout"')), seconds * 20);
    await page.close();
    return JSON.parse(log.filter((line) => line.includes('"outcome":"timeout"')).pop().replace(/^log: /, ''));
  }
  const fixed = await profiledRun(`bot&profile&scene=Game&seed=1&seconds=${seconds}&fixed-dt=0.0166666667`);
  const live = await profiledRun(`bot&profile&scene=Game&seed=1&seconds=${seconds}`);
  const means = (summary) => Object.fromEntries(summary.profile.map((s) => [s.name, s.mean_us]));
  const logicUs = (summary) => summary.profile.filter((s) => s.name !== 'render_audio').reduce((sum, s) => sum + s.mean_us, 0);
  const native = process.env.KNOCKABOUT || path.resolve(web.siteDir, '../../release/app/knockabout');
  let nativeRun = null;
  if (fs.existsSync(native)) {
    const line = execFileSync(native, ['--bot', '--profile', '--scene', 'Game', '--seed', '1', '--seconds', String(seconds), '--fixed-dt', '0.0166666667'], {
      env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
      stdio: ['ignore', 'pipe', 'ignore'],
    }).toString();
    nativeRun = JSON.parse(line.trim().split('\n').pop());
  }
  console.log(JSON.stringify({
    download,
    download_total: Object.values(download).reduce((a, b) => a + b, 0),
    load_ms: Math.round(loads.reduce((a, b) => a + b, 0) / loads.length),
    logic: {
      frames: fixed.frames,
      state_hash: fixed.state_hash,
      browser_us: Math.round(logicUs(fixed)),
      native_us: nativeRun && Math.round(logicUs(nativeRun)),
      native_state_hash: nativeRun && nativeRun.state_hash,
      ratio: nativeRun && Math.round((logicUs(fixed) / logicUs(nativeRun)) * 100) / 100,
      browser_mean_us: means(fixed),
      native_mean_us: nativeRun && means(nativeRun),
    },
    fight_frame_ms: Math.round((live.real_seconds / live.frames) * 1000 * 10) / 10,
    fight_mean_us: means(live),
  }, null, 1));
} finally {
  await browser.close();
  server.close();
}
