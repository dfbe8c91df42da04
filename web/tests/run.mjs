#!/usr/bin/env node
// node web/tests/run.mjs: the page's unit tests and the server's, then the browser tests against the built
// site (build/web/) and the native fps (build/release/fps). The page's figures are
// measured apart, by bench/web_perf.sh. Exit 0 when all passed, 1 when a test failed, 3 when what the
// tests need is missing. Settings: FPS_CHROMIUM (the browser), FPS_WEB_SITE, FPS_BIN,
// FPS_WEB_SHOTS (screenshots, default build/web-shots/).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromiumPath, paths } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const missing = [];
if (!fs.existsSync(path.join(paths.site, 'index.html'))) missing.push(`the built site ${paths.site} (scripts/build-web.sh)`);
if (!fs.existsSync(paths.fps)) missing.push(`the native game ${paths.fps} (scripts/build.sh build/release)`);
if (!chromiumPath()) missing.push('Chromium (scripts/setup.sh installs it; FPS_CHROMIUM names another)');
if (missing.length) {
  for (const m of missing) process.stderr.write(`web tests: missing ${m}\n`);
  process.exit(3);
}

// The page's own unit tests first (web/unit/), then the server's, then the browser's.
const unit = path.join(here, '..', 'unit');
const files = [
  ...(fs.existsSync(unit) ? fs.readdirSync(unit).filter((f) => f.endsWith('.test.mjs')).sort().map((f) => path.join(unit, f)) : []),
  ...['serve.test.mjs', 'browser.test.mjs'].map((f) => path.join(here, f)),
];
// One file at a time: the browser tests time the game, and two Chromiums would
// share the cores with each other.
const tests = spawnSync(process.execPath, ['--test', '--test-concurrency=1', '--test-timeout=600000',
  '--test-reporter=spec', ...files], { stdio: ['ignore', 'inherit', 'inherit'] });
if (tests.status !== 0) {
  process.stderr.write(`web tests: failed (exit ${tests.status ?? tests.signal})\n`);
  process.exit(1);
}
process.stderr.write(`web tests: passed; screenshots in ${paths.shots}\n`);
