// What the page tests share: the content service serving the built page over
// loopback HTTPS, Debian's Chromium driven by playwright-core, and the page's
// hooks (Module.tree(), Module.advance(n)) read from the tests.
//   CUPZOO_PAGE     the built page (default build/web/page)
//   CUPZOO_SERVER   cupzoo-content-server (default build/release/...)
//   CUPZOO_CHROMIUM the browser (default: chromium on PATH)
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const pageDir = process.env.CUPZOO_PAGE || path.join(root, 'build/web/page');
const serverProgram =
  process.env.CUPZOO_SERVER || path.join(root, 'build/release/server/cupzoo-content-server/cupzoo-content-server');
export const nativeGame = process.env.CUPZOO_GAME || path.join(root, 'build/release/app/cupzoo');

function findChromium() {
  if (process.env.CUPZOO_CHROMIUM) return process.env.CUPZOO_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH (scripts/setup installs it) and CUPZOO_CHROMIUM is not set');
}

// How long a test waits for something that takes a moment on a loaded two-core
// machine (a screen change, a download, a sound); a fault still shows as a
// failure, only later.
export const patience = 15000;

export function scratch() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'cupzoo-web-'));
}

// The content service with the page, on a free loopback port; `faults` are its switches.
export async function startService(faults = []) {
  if (!fs.existsSync(path.join(pageDir, 'cupzoo.wasm'))) throw new Error(`no built page in ${pageDir}: run scripts/web or scripts/test`);
  const dir = scratch();
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes', '-days', '1',
    '-subj', '/CN=localhost', '-addext', 'subjectAltName=DNS:localhost,IP:127.0.0.1',
    '-keyout', path.join(dir, 'key.pem'), '-out', path.join(dir, 'cert.pem')], { stdio: 'ignore' });
  const cert = path.join(dir, 'cert.pem');
  const child = spawn(serverProgram, ['--listen', '127.0.0.1:0', '--cert', cert, '--key', path.join(dir, 'key.pem'),
    '--web', pageDir, ...faults], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      const m = /listening on (https:\/\/\S+)/.exec(text);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`the content service stopped (${code})`)));
  });
  child.stdout.resume();
  return { url, cert, stop: () => child.kill() };
}

// The content service (with `faults`) and the browser for a test file's
// tests: started before them, stopped after them.
export function servedBrowser(faults = []) {
  const served = {};
  before(async () => {
    served.service = await startService(faults);
    served.browser = await launch();
  });
  after(async () => {
    await served.browser?.close();
    served.service?.stop();
  });
  return served;
}

// Headless, with nothing of its own reaching for the network; playwright gives it a
// fresh profile (and runs it without the sandbox, which as root it needs anyway).
export async function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  return chromium.launch({ executablePath: findChromium(), args });
}

// A touch device's page of `width` x `height` CSS pixels, its console errors collected.
export const androidPhone = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36';

export async function openPage(browser, url, { width = 540, height = 960, scale = 1, query = '', userAgent } = {}) {
  const context = await browser.newContext({ ignoreHTTPSErrors: true, hasTouch: true, isMobile: true,
    viewport: { width, height }, deviceScaleFactor: scale, userAgent });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${url}/${query}`);
  return { page, context, errors };
}

// A held page (`?held` and the given query): its frames run only when
// `advance` asks, on a virtual clock, from the moment the program runs.
export async function openHeldPage(browser, url, { query = '', ...options } = {}) {
  const opened = await openPage(browser, url, { ...options, query: `?held${query ? `&${query}` : ''}` });
  await opened.page.waitForFunction(() => window.Module && Module.tree && Module.tree() !== null, null,
    { timeout: patience });
  return opened;
}

export async function advance(page, frames) {
  await page.evaluate((n) => Module.advance(n), frames);
}

// The display tree of a page (a Playwright page, or any with its `evaluate`).
export async function tree(page) {
  return page.evaluate(() => (window.Module && Module.tree ? Module.tree() : null));
}

// The node at a dotted instance path below the root clip, or null.
export function at(node, dotted) {
  for (const name of dotted.split('.')) {
    if (!node) return null;
    node = (node.children || []).find((c) => c.name === name) || null;
  }
  return node;
}

// Runs a held page's frames, `step` at a time, until `test(tree)` holds: for
// at most `frames` of them and no longer than the patience (downloads take
// real time however fast the frames go).
export async function advanceUntil(page, test, what, { frames = 3000, step = 1 } = {}) {
  const end = Date.now() + patience;
  for (let n = 0; ; n += step) {
    const t = await tree(page);
    if (t && test(t)) return t;
    if (n >= frames || Date.now() > end) throw new Error(`${what} did not hold within ${n} frames`);
    await advance(page, step);
  }
}

// Polls the tree until `test(tree)` holds; fails after `ms`.
export async function until(page, test, ms = 10000, what = 'the condition') {
  const end = Date.now() + ms;
  for (;;) {
    const t = await tree(page);
    if (t && test(t)) return t;
    if (Date.now() > end) throw new Error(`${what} did not hold within ${ms} ms`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The centre of what shows of a node on the canvas, in CSS pixels of the page.
export async function centre(page, node) {
  const [ratio, width, height] = await page.evaluate(() => [window.devicePixelRatio, Module.canvas.width, Module.canvas.height]);
  const [x, y, w, h] = node.bounds;
  const x0 = Math.max(0, x), y0 = Math.max(0, y), x1 = Math.min(width, x + w), y1 = Math.min(height, y + h);
  return { x: (x0 + x1) / 2 / ratio, y: (y0 + y1) / 2 / ratio };
}

export async function tapAt(page, dotted) {
  const node = at(await tree(page), dotted);
  if (!node) throw new Error(`no ${dotted} on the page`);
  const p = await centre(page, node);
  await page.touchscreen.tap(p.x, p.y);
}

// A finger drawn from one point to another in `steps` moves (CSS pixels), with
// `between` awaited after each move (one frame of a held page).
export async function swipe(page, from, to, between, steps = 10) {
  const cdp = await page.context().newCDPSession(page);
  const point = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / steps) });
    await between();
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

export function label(t) {
  return at(t, 'game')?.currentLabel;
}
