// What the browser tests share: a static server for the built page, Debian's Chromium started over its
// DevTools protocol with a fresh profile, the page's console, and screenshots read back as pixels.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { after, before } from 'node:test';

import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.KNOCKABOUT_SITE || path.resolve(here, '../../build/web/site');
export const picturesDir = process.env.KNOCKABOUT_PICTURES || path.join(os.tmpdir(), 'knockabout-web-test');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };

/** Serves the built page on a free port of 127.0.0.1; resolves to { url, close }. */
export function serveSite() {
  if (!fs.existsSync(path.join(siteDir, 'knockabout.wasm'))) {
    throw new Error(`no web build in ${siteDir}: run scripts/web.sh --build-only`);
  }
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(siteDir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(siteDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    // Cross-origin isolated, the page's clock has microseconds, not a tenth of a millisecond (the profile).
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

/** Debian's Chromium, headless, with software WebGL and nothing that reaches out to the network. */
export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'knockabout-chromium-'));
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
  };
  return browser;
}

/** The built page served and Chromium started before a file's tests, both stopped after them. */
export function siteInBrowser() {
  const site = { url: '', browser: null };
  let server = null;
  before(async () => {
    server = await serveSite();
    site.url = server.url;
    site.browser = await launchBrowser();
  });
  after(async () => {
    await site.browser?.close();
    server?.close();
  });
  return site;
}

/**
 * Opens the page in `viewport` and collects its console's errors and the page's uncaught errors; loadMs
 * is the time from opening the page to its first drawn frames.
 */
export async function openGame(browser, url, viewport) {
  const page = await browser.newPage();
  const errors = [];
  const log = [];
  page.on('console', (message) => {
    log.push(`${message.type()}: ${message.text()}`);
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));
  await page.setViewport(viewport);
  await page.goto(url);
  const loadMs = await page.evaluate(() => window.knockabout.ready);
  return { page, errors, log, loadMs };
}

/** The run's state as the page reports it. */
export function state(page) {
  return page.evaluate(() => window.knockabout.state());
}

/** Waits until `test(state)` holds, polling; fails naming `what` after `seconds`. */
export async function waitFor(page, what, test, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (test(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** The tap target named `name`: its place as fractions of the screen from the top left. */
export async function target(page, name) {
  const { targets } = await state(page);
  const found = targets.find((t) => t.name === name);
  if (!found) throw new Error(`no tap target "${name}" among ${targets.map((t) => t.name).join(', ')}`);
  return found;
}

/** The centre of the tap target named `name`, in the page's pixels. */
export async function targetCentre(page, name) {
  const found = await target(page, name);
  const { width, height } = page.viewport();
  return { x: (found.x + found.w / 2) * width, y: (found.y + found.h / 2) * height };
}

/** A screenshot of the page as pixels (saved under picturesDir as `name`.png, to look at). */
export async function screenshot(page, name) {
  fs.mkdirSync(picturesDir, { recursive: true });
  const file = path.join(picturesDir, `${name}.png`);
  await page.screenshot({ path: file });
  return { file, ...PNG.sync.read(fs.readFileSync(file)) };
}

/**
 * The share of pixels in a region (fractions of the picture: x, y, w, h from the top left) for which
 * `test({r, g, b})` holds.
 */
export function share(picture, region, test) {
  const x0 = Math.floor(region.x * picture.width);
  const y0 = Math.floor(region.y * picture.height);
  const x1 = Math.ceil((region.x + region.w) * picture.width);
  const y1 = Math.ceil((region.y + region.h) * picture.height);
  let hits = 0;
  let count = 0;
  for (let y = y0; y < y1; y += 2) {
    for (let x = x0; x < x1; x += 2) {
      const i = (y * picture.width + x) * 4;
      if (test({ r: picture.data[i], g: picture.data[i + 1], b: picture.data[i + 2] }, i)) hits++;
      count++;
    }
  }
  return count ? hits / count : 0;
}

/** The share of pixels in a region that differ clearly between two pictures of one size. */
export function changed(before, after, region) {
  const data = after.data;
  return share(before, region, (c, i) => Math.abs(c.r - data[i]) + Math.abs(c.g - data[i + 1]) + Math.abs(c.b - data[i + 2]) > 60);
}

export const yellow = (c) => c.r > 200 && c.g > 160 && c.b < 120;
export const notBlack = (c) => c.r + c.g + c.b > 60;
export const reddish = (c) => c.r > c.g + 30 && c.r > c.b + 30;
export const light = (c) => c.r > 170 && c.g > 170 && c.b > 170;
export const whole = { x: 0, y: 0, w: 1, h: 1 };
