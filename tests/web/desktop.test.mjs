// A desktop window (1280×720, no touch) played with the keyboard: the selection screen takes arrows and
// Return, the fighter walks and punches with the keys, and the pause menu stops the game, steps the music
// down and resumes; the volume is kept across a reload. No touch controls show, and nothing goes to the
// console's errors.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import * as web from './support.mjs';

const desktop = { width: 1280, height: 720 };

const site = web.siteInBrowser();

async function press(page, key, times = 1) {
  for (let i = 0; i < times; i++) {
    await page.keyboard.press(key, { delay: 100 });
    await web.sleep(150);
  }
}

test('a desktop plays and pauses with the keyboard', async () => {
  const { page, errors } = await web.openGame(site.browser, site.url, desktop);
  await web.waitFor(page, 'the selection screen', (s) => s.scene === 'CharacterSelection' && s.game_seconds > 1.0);
  await page.focus('#canvas');
  await press(page, 'ArrowRight');
  await press(page, 'Enter');
  const entered = await web.waitFor(page, 'the first level', (s) => s.scene === 'Game' && s.player);
  const level = await web.waitFor(page, 'the level to fade in', (s) => s.game_seconds > entered.game_seconds + 1.5);
  assert.equal(level.fighter, 'Vela');
  assert.equal(level.touch_screen, false);
  assert.equal(level.touch_controls, false, 'no touch controls on a desktop');

  await page.keyboard.down('ArrowRight');
  await web.sleep(1500);
  await page.keyboard.up('ArrowRight');
  const walked = (await web.state(page)).player;
  assert.ok(Math.abs(walked.x - level.player.x) > 1.0, `the fighter walked: x ${level.player.x} -> ${walked.x}`);
  assert.equal(level.player2, null, 'one player');

  // F joins player two on the keyboard's second layout, with player one's fighter; the arrows stay his.
  await press(page, 'f');
  const joined = await web.waitFor(page, 'player two', (s) => s.player2);
  assert.equal(joined.player2.fighter, 'Vela');
  assert.ok(joined.player2.hp > 0, `player two's hit points ${joined.player2.hp}`);
  await page.keyboard.down('ArrowLeft');
  await web.sleep(800);
  await page.keyboard.up('ArrowLeft');
  const after = await web.state(page);
  assert.ok(Math.abs(after.player.x - joined.player.x) > 0.5, `player one walked: x ${joined.player.x} -> ${after.player.x}`);
  assert.ok(Math.abs(after.player2.x - joined.player2.x) < 1.0, `player two stood: x ${joined.player2.x} -> ${after.player2.x}`);

  await press(page, 'Escape');
  const paused = await web.waitFor(page, 'the pause menu', (s) => s.paused);
  const menu = await web.screenshot(page, 'desktop-pause');
  assert.ok(web.share(menu, { x: 0.3, y: 0.2, w: 0.4, h: 0.6 }, web.notBlack) > 0.5, `the menu shows in ${menu.file}`);
  await web.sleep(500);
  assert.equal((await web.state(page)).game_seconds, paused.game_seconds, 'game time stands still');

  // Music is the fourth row: two steps quieter, then back up to resume.
  await press(page, 'ArrowDown', 3);
  await press(page, 'ArrowLeft', 2);
  const quieter = await web.state(page);
  assert.ok(Math.abs(quieter.settings.music_volume - 0.8) < 1e-4, `music volume ${quieter.settings.music_volume}`);
  await press(page, 'ArrowUp', 3);
  await press(page, 'Enter');
  await web.waitFor(page, 'the game to resume', (s) => !s.paused && s.game_seconds > paused.game_seconds);

  // The volume is kept across a reload.
  await page.reload();
  await page.evaluate(() => window.knockabout.ready);
  const reloaded = await web.state(page);
  assert.ok(Math.abs(reloaded.settings.music_volume - 0.8) < 1e-4, `music volume after a reload ${reloaded.settings.music_volume}`);
  assert.deepEqual(errors, []);
});
