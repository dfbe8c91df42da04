#!/usr/bin/env node
// node web/tests/perf.mjs: the page's figures, measured in Debian's Chromium on a
// phone's viewport and written to build/web-perf.json (and standard error): the load
// time from the local server, the game's own step per tick and the frames per second
// over 10 s of a deathmatch (the player and the bots of both teams), the GL renderer Chromium drew
// with, and the bundle's size. It measures; it judges nothing.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser, nativeSim, openGame, paths, PHONE, shot, startServer, state, until, walk } from './harness.mjs';

function bundleSize(dir) {
  const files = {};
  let total = 0;
  let gzip = 0;
  const visit = (d) => {
    for (const e of fs.readdirSync(d, { withFileTypes: true })) {
      const p = path.join(d, e.name);
      if (e.isDirectory()) visit(p);
      else if (e.isFile()) {
        const body = fs.readFileSync(p);
        const z = zlib.gzipSync(body, { level: 9 }).length;
        files[path.relative(dir, p)] = { bytes: body.length, gzip: z };
        total += body.length;
        gzip += z;
      }
    }
  };
  visit(dir);
  return { bytes: total, gzip, files };
}

const mean = (xs) => (xs.length ? xs.reduce((a, b) => a + b, 0) / xs.length : null);

const server = await startServer();
const browser = await launchBrowser();
let failed = null;
const figures = { viewport: PHONE.viewport, deviceScaleFactor: PHONE.deviceScaleFactor, chromium: browser.version() };
try {
  const context = await browser.newContext(PHONE);
  // Load: from the start of the navigation to the game's first frame in the menu.
  const loads = [];
  let page;
  for (let i = 0; i < 3; ++i) {
    if (page) await page.close();
    ({ page } = await openGame(context, server.url, '?seed=1&autopilot=1'));
    await until(page, () => window.fpsPage.state().frame > 0, null, 30000);
    loads.push(await page.evaluate(() => performance.now()));
  }
  figures.loadMs = { first: loads[0], runs: loads };
  figures.renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2') || document.createElement('canvas').getContext('webgl');
    if (!gl) return 'no WebGL';
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
  });

  figures.bundle = bundleSize(paths.site);
  const [native] = nativeSim({ mode: 'TDM', map: 0, seed: 1 });
  await walk(page, native.menuPath);
  await until(page, () => window.fpsPage.state().scene?.startsWith('Map'), null, 30000);
  await page.locator('#autopilot').tap({ timeout: 30000 });
  await page.waitForTimeout(3000);
  const samples = [];
  for (let i = 0; i < 10; ++i) {
    await page.waitForTimeout(1000);
    const s = await state(page);
    samples.push({ fps: s.fps, stepMs: s.stepMs, ticks: s.ticks, scene: s.scene, missionOver: s.missionOver ?? false });
  }
  await shot(page, 'perf-fight');
  figures.fight = {
    mode: 'TDM map 0, autopilot',
    seconds: 10,
    meanFps: mean(samples.map((s) => s.fps)),
    minFps: Math.min(...samples.map((s) => s.fps)),
    meanStepMs: mean(samples.map((s) => s.stepMs)),
    maxStepMs: Math.max(...samples.map((s) => s.stepMs)),
    samples,
  };
} catch (e) {
  failed = e;
} finally {
  await browser.close();
  server.stop();
}
fs.mkdirSync(path.dirname(paths.perf), { recursive: true });
fs.writeFileSync(paths.perf, JSON.stringify(figures, null, 2));
if (failed) {
  process.stderr.write(`web perf: measuring stopped: ${failed.stack ?? failed}\nweb perf: what was measured: ${JSON.stringify({ ...figures, bundle: figures.bundle && { bytes: figures.bundle.bytes, gzip: figures.bundle.gzip } })}\n`);
  process.exit(1);
}
const f = figures.fight;
process.stderr.write(`web perf: load ${figures.loadMs.first.toFixed(0)} ms; fight ${f.meanFps?.toFixed(1)} fps (min ${f.minFps}), ` +
  `step ${f.meanStepMs?.toFixed(3)} ms a tick (max ${f.maxStepMs?.toFixed(3)}); bundle ${figures.bundle.bytes} bytes ` +
  `(${figures.bundle.gzip} gzipped); drawn with ${figures.renderer}\n`);
