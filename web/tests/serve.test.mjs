// The static server, through real requests on a real port.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { createServer, parseArgs, policyOf } from '../serve.mjs';

const serveScript = fileURLToPath(new URL('../serve.mjs', import.meta.url));
const runScript = fileURLToPath(new URL('../../run', import.meta.url));
const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

// A site of a few files, a secret beside it, and the links and oddities a site
// folder can come to hold.
function makeSite() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-test-'));
  const site = path.join(top, 'site');
  fs.mkdirSync(path.join(site, 'src'), { recursive: true });
  fs.mkdirSync(path.join(site, 'empty'));
  fs.writeFileSync(path.join(site, 'index.html'),
    `<!doctype html><html><head><meta http-equiv="Content-Security-Policy" content="${POLICY}"></head><body>game</body></html>`);
  for (const [name, body] of [['fps.js', 'export default 1;'], ['fps.wasm', '\0asm'], ['style.css', 'p{}'],
    ['a.json', '{}'], ['a.png', 'png'], ['fps.data', 'data'], ['src/ui.js', 'ui'], ['notes.unknownext', 'x']])
    fs.writeFileSync(path.join(site, name), body);
  fs.writeFileSync(path.join(top, 'secret.txt'), 'secret');
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(site, 'out.txt'));
  fs.symlinkSync(top, path.join(site, 'updir'));
  fs.symlinkSync(path.join(site, 'fps.js'), path.join(site, 'alias.js'));
  execFileSync('mkfifo', [path.join(site, 'pipe.js')]);
  return { top, site };
}

// A raw request: the path goes out exactly as written, unlike a browser's.
function request(port, rawPath, method = 'GET', headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: rawPath, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks).toString() }));
    });
    req.on('error', reject);
    req.setTimeout(3000, () => req.destroy(new Error(`no answer for ${rawPath}`)));
    req.end();
  });
}

// Runs serve.mjs as a process; resolves with its exit code and output.
function runServe(args, { waitForLine = false } = {}) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [serveScript, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    child.stdout.on('data', (d) => {
      out += d;
      if (waitForLine && out.includes('\n')) resolve({ child, out, err });
    });
    child.stderr.on('data', (d) => { err += d; });
    child.on('exit', (code) => resolve({ code, out, err }));
  });
}

describe('serving the site', () => {
  let site;
  let server;
  let port;
  before(async () => {
    site = makeSite();
    server = createServer(site.site);
    await new Promise((r) => server.listen(0, '127.0.0.1', r));
    port = server.address().port;
  });
  after(() => {
    server.close();
    server.closeAllConnections();
    fs.rmSync(site.top, { recursive: true, force: true });
  });

  test('each kind of file goes out with its type and nosniff', async () => {
    for (const [p, type] of [['/', 'text/html; charset=utf-8'], ['/index.html', 'text/html; charset=utf-8'],
      ['/fps.js', 'text/javascript; charset=utf-8'], ['/src/ui.js', 'text/javascript; charset=utf-8'],
      ['/fps.wasm', 'application/wasm'], ['/style.css', 'text/css; charset=utf-8'],
      ['/a.json', 'application/json; charset=utf-8'], ['/a.png', 'image/png'],
      ['/fps.data', 'application/octet-stream'], ['/notes.unknownext', 'application/octet-stream'],
      ['/fps.js?v=2', 'text/javascript; charset=utf-8'], ['/alias.js', 'text/javascript; charset=utf-8']]) {
      const r = await request(port, p);
      assert.equal(r.status, 200, p);
      assert.equal(r.headers['content-type'], type, p);
      assert.equal(r.headers['x-content-type-options'], 'nosniff', p);
    }
    assert.equal((await request(port, '/fps.wasm')).body, '\0asm');
  });

  test('the page carries its own policy as a header and is never cached', async () => {
    const r = await request(port, '/');
    assert.equal(r.headers['content-security-policy'], `${POLICY}; frame-ancestors 'none'`);
    assert.equal(r.headers['x-frame-options'], 'DENY');
    assert.equal(r.headers['cache-control'], 'no-store');
    assert.match(r.body, /game/);
    // The bundle is revalidated instead, and an unchanged file is not sent again.
    const js = await request(port, '/fps.js');
    assert.equal(js.headers['cache-control'], 'no-cache');
    const again = await request(port, '/fps.js', 'GET', { 'If-None-Match': js.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body, '');
  });

  test('nothing outside the site, no listing, no odd files', async () => {
    for (const p of ['/../secret.txt', '/src/../../secret.txt', '/%2e%2e/secret.txt', '/src/%2E%2E/%2e%2e/secret.txt',
      '/..%2fsecret.txt', '/out.txt', '/updir/secret.txt', '/src', '/src/', '/empty/',
      '/pipe.js', '/missing.js', '/%00index.html', '/index.html%00', '/%zz', '/..\\secret.txt', '/%5c..%5csecret.txt']) {
      const r = await request(port, p);
      assert.equal(r.status, 404, p);
      assert.equal(r.body, 'Not found\n', p);
      assert.doesNotMatch(r.body, /secret/, p);
    }
  });

  test('only GET and HEAD', async () => {
    const head = await request(port, '/fps.js', 'HEAD');
    assert.equal(head.status, 200);
    assert.equal(head.body, '');
    assert.equal(head.headers['content-length'], String('export default 1;'.length));
    for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS']) {
      const r = await request(port, '/index.html', method);
      assert.equal(r.status, 405, method);
      assert.equal(r.headers.allow, 'GET, HEAD');
    }
  });
});

describe('the page policy and the command line', () => {
  test('the policy is read from the meta tag whatever its quoting', () => {
    for (const [html, want] of [
      [`<meta http-equiv="Content-Security-Policy" content="default-src 'self'">`, "default-src 'self'"],
      [`<META content="img-src 'self'" HTTP-EQUIV='content-security-policy'>`, "img-src 'self'"],
      [`<meta http-equiv="Content-Security-Policy" content='a &amp; "b"'>`, 'a & "b"'],
      ['<meta charset="utf-8"><meta name="viewport" content="width=device-width">', null],
    ]) assert.equal(policyOf(html), want, html);
  });

  test('options are read or refused', () => {
    assert.deepEqual(
      (({ port, host }) => ({ port, host }))(parseArgs([])), { port: 8080, host: '127.0.0.1' });
    assert.equal(parseArgs(['--port', '0']).port, 0);
    assert.equal(parseArgs(['--port=9000', '--host=0.0.0.0']).host, '0.0.0.0');
    for (const bad of [['--port'], ['--port', '-1'], ['--port', '65536'], ['--port', '0x50'], ['--port', ''],
      ['--port', '80 '], ['--host', ''], ['--bogus'], ['8080']])
      assert.throws(() => parseArgs(bad), Error, bad.join(' '));
  });

  test('the real server: a port in use is exit 1, a bad option exit 2, the address comes first', async (t) => {
    const site = makeSite();
    t.after(() => fs.rmSync(site.top, { recursive: true, force: true }));
    const first = await runServe(['--root', site.site, '--port', '0'], { waitForLine: true });
    t.after(() => first.child.kill());
    const url = first.out.split('\n')[0];
    assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    const port = new URL(url).port;
    assert.equal((await request(Number(port), '/fps.wasm')).headers['content-type'], 'application/wasm');

    const second = await runServe(['--root', site.site, '--port', port]);
    assert.equal(second.code, 1);
    assert.match(second.err, /in use/);
    assert.equal(second.out, '');

    const bad = await runServe(['--port', 'eighty']);
    assert.equal(bad.code, 2);
    assert.match(bad.err, /usage:/);

    const noSite = await runServe(['--root', path.join(site.top, 'nothing-here'), '--port', '0']);
    assert.equal(noSite.code, 1);
    assert.match(noSite.err, /build-web\.sh/);
  });
});

describe('./run play', () => {
  test('a bad option is refused with a usage line before anything is installed or built', () => {
    for (const args of [['play', '--bogus'], ['play', '--port'], ['play', '--port', '70000'], ['play', '--port', '+80'],
      ['play', '--port=8o'], ['play', '--host', ''], ['play', 'extra'], ['--port', 'x']]) {
      let code = 0;
      let err = '';
      try {
        execFileSync(runScript, args, { stdio: ['ignore', 'pipe', 'pipe'], encoding: 'utf8' });
      } catch (e) {
        code = e.status;
        err = e.stderr;
      }
      assert.equal(code, 2, args.join(' '));
      assert.match(err, /usage: \.\/run/, args.join(' '));
      assert.doesNotMatch(err, /setup:|build:/, args.join(' '));
    }
  });
});
