// A phone held sideways (844×390 at pixel ratio 3, touch): the touch screen is known from the start, the
// first tap goes fullscreen and starts the sound, a tap on a fighter's card and on FIGHT! start the first
// level with its touch controls, the on-screen stick walks the fighter right, the punch button hurts an
// enemy; a hidden tab pauses the level and stops frames and sound; upright, the page asks to turn the
// phone. Nothing goes to the console's errors.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import * as web from './support.mjs';

const phone = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true };

const site = web.siteInBrowser();

async function tap(page, name) {
  const at = await web.targetCentre(page, name);
  await page.touchscreen.tap(at.x, at.y);
}

// Holds a finger on the stick pushed `dx` pixels to the right for `ms`.
async function pushStick(page, dx, ms) {
  const at = await web.targetCentre(page, 'Joystick');
  await page.touchscreen.touchStart(at.x, at.y);
  for (let step = 1; step <= 4; step++) await page.touchscreen.touchMove(at.x + (dx * step) / 4, at.y);
  await web.sleep(ms);
  await page.touchscreen.touchEnd();
}

test('a phone plays the first level by touch', async () => {
  const { page, errors, loadMs } = await web.openGame(site.browser, site.url, phone);
  console.log(`the selection screen drew its first frame ${Math.round(loadMs)} ms after the page opened`);
  // Past the screen's fade-in (1 s after a 0.3 s wait), so the picture shows it as a player sees it.
  const selection = await web.waitFor(page, 'the selection screen', (s) => s.scene === 'CharacterSelection' && s.game_seconds > 2.0);
  assert.equal(selection.touch_screen, true, 'the page knows its touch screen before the first touch');
  const chosen = await web.screenshot(page, 'phone-selection');
  assert.ok(web.share(chosen, { x: 0.3, y: 0.02, w: 0.4, h: 0.12 }, web.yellow) > 0.05, `title in ${chosen.file}`);

  await tap(page, 'VelaPortrait');
  assert.equal(await page.evaluate(() => !!document.fullscreenElement), true, 'the first tap goes fullscreen');
  await tap(page, 'ContinueButton');
  const entered = await web.waitFor(page, 'the first level', (s) => s.scene === 'Game' && s.player && s.touch_controls);
  const level = await web.waitFor(page, 'the level to fade in', (s) => s.game_seconds > entered.game_seconds + 1.5);
  assert.equal(level.fighter, 'Vela');
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'sound runs after the first tap');

  // The controls show on the picture: the stick's light ring, the red punch button.
  const standing = await web.screenshot(page, 'phone-level');
  const stick = await web.target(page, 'Joystick');
  const punch = await web.target(page, 'PUNCHButton');
  assert.ok(web.share(standing, stick, web.light) > 0.05, `the stick shows in ${standing.file}`);
  assert.ok(web.share(standing, punch, web.reddish) > 0.3, `the punch button shows in ${standing.file}`);

  const start = level.player;
  await pushStick(page, 60, 2000);
  const walked = (await web.state(page)).player;
  assert.ok(Math.abs(walked.x - start.x) > 1.0, `the fighter walked: x ${start.x} -> ${walked.x}`);
  // The camera followed: the street behind has moved.
  const moved = await web.screenshot(page, 'phone-walked');
  const street = { x: 0, y: 0.15, w: 1, h: 0.4 };
  assert.ok(web.changed(standing, moved, street) > 0.2, `the street moved between ${standing.file} and ${moved.file}`);

  // Punch, turning to the nearest enemy now and then (screen right is the way the walk went).
  const right = Math.sign(walked.x - start.x);
  const hurt = (s) => s.enemies.some((e) => e.hp < e.max_hp);
  let fight = await web.state(page);
  for (let i = 0; i < 80 && !hurt(fight); i++) {
    if (i % 8 === 7 && fight.player && fight.enemies.length) {
      const nearest = fight.enemies.reduce((a, b) => (Math.abs(a.x - fight.player.x) < Math.abs(b.x - fight.player.x) ? a : b));
      await pushStick(page, (nearest.x - fight.player.x) * right > 0 ? 60 : -60, 250);
    }
    await tap(page, 'PUNCHButton');
    await web.sleep(150);
    fight = await web.state(page);
  }
  assert.ok(hurt(fight), `an enemy lost health: ${JSON.stringify(fight.enemies)}`);

  // The fighter's yellow bar top left, the hurt enemy's red one top right.
  const picture = await web.screenshot(page, 'phone-fight');
  const bar = (c) => web.yellow(c) || web.reddish(c);
  assert.ok(web.share(picture, { x: 0.1, y: 0.125, w: 0.16, h: 0.02 }, bar) > 0.8, `the fighter's bar in ${picture.file}`);
  assert.ok(web.share(picture, { x: 0.82, y: 0.125, w: 0.15, h: 0.02 }, web.reddish) > 0.8, `the enemy's bar in ${picture.file}`);
  if (process.env.KNOCKABOUT_PHONE_PICTURE) fs.copyFileSync(picture.file, path.resolve(process.env.KNOCKABOUT_PHONE_PICTURE));

  // A keyboard's F brings player two in beside the touch player; the stick stays player one's.
  await page.keyboard.press('f', { delay: 100 });
  const joined = await web.waitFor(page, 'player two', (s) => s.player2 && s.player);
  await pushStick(page, -60, 800);
  const moved2 = await web.state(page);
  assert.ok(Math.abs(moved2.player.x - joined.player.x) > 0.5, `player one walked: x ${joined.player.x} -> ${moved2.player.x}`);
  assert.ok(Math.abs(moved2.player2.x - joined.player2.x) < 1.0, `player two stood: ${JSON.stringify(moved2.player2)}`);

  // Another tab in front: the level pauses, no frame runs and the sound stops; back, the menu waits.
  const other = await site.browser.newPage();
  await other.bringToFront();
  await web.sleep(300);
  const hidden = await web.state(page);
  await web.sleep(1000);
  const stillHidden = await web.state(page);
  assert.equal(stillHidden.frames, hidden.frames, 'no frames while hidden');
  assert.equal(hidden.paused, true, 'the level paused');
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended', 'silent while hidden');
  await page.bringToFront();
  await other.close();
  const back = await web.waitFor(page, 'frames again', (s) => s.frames > hidden.frames);
  assert.equal(back.paused, true, 'the pause menu waits');
  // The sound comes back as the browser resumes it, which takes a moment of its own.
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });

  // Held upright, the phone asks to be turned.
  await page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: false });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'flex');
  assert.deepEqual(errors, []);
});
