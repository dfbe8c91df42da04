// What the browser tests share: the real server on a free port, Debian's Chromium
// through playwright-core, a phone's context with touch, and the ways a player
// (and the native game) are driven.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// Every place the tests read or write, overridable from the environment.
export const paths = {
  site: process.env.FPS_WEB_SITE || path.join(repo, 'build', 'web'),
  fps: process.env.FPS_BIN || path.join(repo, 'build', 'release', 'fps'),
  shots: process.env.FPS_WEB_SHOTS || path.join(repo, 'build', 'web-shots'),
  perf: process.env.FPS_WEB_PERF || path.join(repo, 'build', 'web-perf.json'),
  serve: path.join(repo, 'web', 'serve.mjs'),
};

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

// Chromium from FPS_CHROMIUM, else the first of the usual names on PATH.
export function chromiumPath() {
  if (process.env.FPS_CHROMIUM) return process.env.FPS_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':'))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  return null;
}

// serve.mjs as a player runs it, on any free port; resolves once it prints its address.
export function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [paths.serve, '--port', '0', '--root', paths.site],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    // A script that stops early (an uncaught error) takes its server with it.
    const stopWithUs = () => child.kill();
    process.on('exit', stopWithUs);
    child.on('exit', () => process.off('exit', stopWithUs));
    let out = '';
    let err = '';
    child.stdout.on('data', (d) => {
      out += d;
      const line = out.split('\n');
      if (line.length > 1) resolve({ url: line[0], stop: () => child.kill() });
    });
    child.stderr.on('data', (d) => { err += d; });
    child.on('exit', (code) => reject(new Error(`serve.mjs stopped (exit ${code}): ${err}`)));
  });
}

export async function launchBrowser() {
  const executablePath = chromiumPath();
  if (!executablePath) throw new Error('no Chromium found: set FPS_CHROMIUM or put chromium on PATH');
  // Headless Chromium has no GPU here: WebGL falls back to its software renderer.
  return chromium.launch({ executablePath, args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
}

// A page of the game in a phone's context; what it throws, logs as an error, or
// asks in a dialog is kept for the test to judge.
export async function openGame(context, url, query = '') {
  const page = await context.newPage();
  const seen = { errors: [], dialogs: [], console: [] };
  page.on('pageerror', (e) => seen.errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') seen.console.push(m.text()); });
  page.on('dialog', (d) => { seen.dialogs.push(d.message()); d.dismiss().catch(() => {}); });
  await page.goto(url + query);
  await waitReady(page);
  return { page, seen };
}

export async function waitReady(page) {
  await page.waitForFunction(() => window.fpsPage && window.fpsPage.ready, null, { timeout: 30000 });
  await page.evaluate(() => window.fpsPage.ready);
}

export function state(page) {
  return page.evaluate(() => window.fpsPage.state());
}

// Waits until the game has run `n` more frames: what a tap asked for has been seen by then.
export async function frames(page, n) {
  const f0 = (await state(page)).frame;
  await page.waitForFunction(([f, k]) => window.fpsPage.state().frame >= f + k, [f0, n], { timeout: 20000 });
}

export async function until(page, fn, arg, timeout = 30000) {
  await page.waitForFunction(fn, arg, { timeout, polling: 100 });
}

export function widget(page, p) {
  return page.locator(`#ui [data-path="${p}"]`);
}

// A finger on the widget at `p`, as soon as it shows and is enabled; Playwright's tap
// also waits until no other element covers it.
export async function tap(page, p, timeout = 20000) {
  await widget(page, p).first().tap({ timeout });
  await frames(page, 3);
}

// The widget paths `fps sim` presses to start a mission, taken from the native game itself.
export function nativeSim(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fps-web-sim-'));
  try {
    const cli = ['--data-dir', dir, 'sim', '--json'];
    for (const [k, v] of Object.entries(args)) cli.push(`--${k}`, String(v));
    const out = execFileSync(paths.fps, cli, { encoding: 'utf8', env: { ...process.env, FPS_SCRATCH_DATA: '1' } });
    return out.trim().split('\n').map((l) => JSON.parse(l));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Fingers through Chromium's own touch input, so the page sees real touch and
// pointer events: `touches` is a list of {id, x, y}.
export class Fingers {
  static async on(page) {
    const f = new Fingers();
    f.cdp = await page.context().newCDPSession(page);
    f.down = new Map();
    return f;
  }
  async send(type) {
    await this.cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: [...this.down.values()].map(({ id, x, y }) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 })) });
  }
  async press(id, x, y) {
    this.down.set(id, { id, x, y });
    await this.send('touchStart');
  }
  async move(id, x, y) {
    Object.assign(this.down.get(id), { x, y });
    await this.send('touchMove');
  }
  async lift(id) {
    const gone = this.down.get(id);
    this.down.delete(id);
    // touchEnd lists the fingers still down, with the lifted one reported by its absence.
    if (this.down.size === 0) await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    else await this.send('touchEnd');
    return gone;
  }
  // A drag of finger `id` from where it is by (dx, dy) in `steps` moves, a frame or so apart.
  async drag(page, id, dx, dy, steps = 12) {
    const start = { ...this.down.get(id) };
    for (let i = 1; i <= steps; ++i) {
      await this.move(id, start.x + (dx * i) / steps, start.y + (dy * i) / steps);
      await page.waitForTimeout(20);
    }
  }
}

export async function centre(locator) {
  const box = await locator.boundingBox();
  if (!box) throw new Error('element has no box on screen');
  return { x: box.x + box.width / 2, y: box.y + box.height / 2, box };
}

export function shot(page, name) {
  fs.mkdirSync(paths.shots, { recursive: true });
  return page.screenshot({ path: path.join(paths.shots, `${name}.png`) });
}

// Walks the menu through the given paths, one tap each.
export async function walk(page, menuPath) {
  for (const p of menuPath) await tap(page, p);
}

// The paths of the shown texts whose words paint outside their box, where they
// would run over the widgets around them (a text cut at its box paints inside it).
export function spilledTexts(page) {
  return page.evaluate(() => [...document.querySelectorAll('#ui > .text')].filter((el) => {
    if (el.hidden || el.textContent === '' || getComputedStyle(el).overflow === 'hidden') return false;
    const box = el.getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(el);
    const words = range.getBoundingClientRect();
    return words.top < box.top - 1 || words.bottom > box.bottom + 1 || words.left < box.left - 1 || words.right > box.right + 1;
  }).map((el) => `${el.dataset.path} "${el.textContent}"`));
}

// The shown buttons whose caption lies under an opaque image drawn after them
// (a selection mark drawn as a filled box, say), where a player cannot read it.
export function hiddenCaptions(page) {
  return page.evaluate(() => {
    // In drawing order, which the page gives by z-index.
    const shown = [...document.querySelectorAll('#ui > *')].filter((el) => !el.hidden)
      .sort((a, b) => Number(a.style.zIndex) - Number(b.style.zIndex));
    const opaque = (el) => {
      const m = /rgba?\(([^)]*)\)/.exec(getComputedStyle(el).backgroundColor);
      const parts = m ? m[1].split(',').map(Number) : [];
      return parts.length === 3 || (parts.length === 4 && parts[3] > 0.6);
    };
    const out = [];
    shown.forEach((button, i) => {
      if (button.tagName !== 'BUTTON' || button.textContent.trim() === '') return;
      const b = button.getBoundingClientRect();
      const cx = b.left + b.width / 2;
      const cy = b.top + b.height / 2;
      for (const over of shown.slice(i + 1)) {
        if (!over.classList.contains('image') || !opaque(over)) continue;
        const r = over.getBoundingClientRect();
        if (cx > r.left && cx < r.right && cy > r.top && cy < r.bottom) {
          out.push(`${button.dataset.path} "${button.textContent}" under ${over.dataset.path}`);
          break;
        }
      }
    });
    return out;
  });
}
