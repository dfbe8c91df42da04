#!/usr/bin/env node
// The game's static server: serves the built site (build/web/) and nothing else.
//
//   node web/serve.mjs [--port P] [--host ADDRESS] [--root DIR]
//
// Port 8080 and host 127.0.0.1 by default; --port 0 takes any free port. The first
// line on standard output is the address to open; with a host that listens on every
// interface the machine's own addresses follow, for a phone on the same network.
// Exit 1 when the port cannot be had (in use, no rights) or the site is missing,
// 2 for a refused command line.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const USAGE = 'usage: node web/serve.mjs [--port P] [--host ADDRESS] [--root DIR]';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
  '.data': 'application/octet-stream',
};

// Used only when the page carries no policy of its own: the page's meta tag is the
// one source, so the header can never say something else than the page does.
export const FALLBACK_POLICY =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data:; " +
  "connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'";

// The content of <meta http-equiv="Content-Security-Policy" content="…"> in a page.
export function policyOf(html) {
  for (const tag of html.match(/<meta\b[^>]*>/gi) ?? []) {
    if (!/http-equiv\s*=\s*["']?content-security-policy["'\s>]/i.test(tag)) continue;
    const m = tag.match(/\bcontent\s*=\s*"([^"]*)"/i) ?? tag.match(/\bcontent\s*=\s*'([^']*)'/i);
    if (m) return m[1].replace(/&quot;/g, '"').replace(/&#39;|&apos;/g, "'").replace(/&amp;/g, '&').trim();
  }
  return null;
}

// Parses the command line; throws a message for a refused one.
export function parseArgs(argv) {
  const opts = { port: 8080, host: '127.0.0.1', root: path.resolve(here, '..', 'build', 'web') };
  for (let i = 0; i < argv.length; ++i) {
    let [name, value] = argv[i].startsWith('--') && argv[i].includes('=')
      ? [argv[i].slice(0, argv[i].indexOf('=')), argv[i].slice(argv[i].indexOf('=') + 1)]
      : [argv[i], undefined];
    if (!['--port', '--host', '--root'].includes(name)) throw new Error(`unknown option "${argv[i]}"`);
    if (value === undefined) {
      if (i + 1 >= argv.length) throw new Error(`${name} needs a value`);
      value = argv[++i];
    }
    if (name === '--port') {
      // Plain decimal, as every number of the game's command lines.
      if (!/^[0-9]{1,5}$/.test(value) || Number(value) > 65535)
        throw new Error(`--port must be a whole number from 0 to 65535, not "${value}"`);
      opts.port = Number(value);
    } else if (name === '--host') {
      if (value === '' || /[\s/]/.test(value)) throw new Error(`--host must be an address or a host name, not "${value}"`);
      opts.host = value;
    } else {
      if (value === '') throw new Error('--root must not be empty');
      opts.root = path.resolve(value);
    }
  }
  return opts;
}

function plain(res, status, text, extra = {}) {
  const body = text + '\n';
  res.writeHead(status, {
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': Buffer.byteLength(body),
    'X-Content-Type-Options': 'nosniff',
    'Cache-Control': 'no-store',
    ...extra,
  });
  res.end(res.req.method === 'HEAD' ? undefined : body);
}

// The file under `root` a request path names, or null when it names none that
// may be served. `root` is already a real path.
function resolveInside(root, urlPath) {
  let rel;
  try {
    rel = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  // A NUL or a backslash has no business in a path of this site; ".." is refused
  // outright rather than normalised away, so a crafted link never means something
  // else than it says.
  if (!rel.startsWith('/') || rel.includes('\0') || rel.includes('\\')) return null;
  const parts = rel.split('/').filter((p) => p !== '' && p !== '.');
  if (parts.some((p) => p === '..')) return null;
  if (rel.endsWith('/')) parts.push('index.html');
  let real;
  try {
    real = fs.realpathSync(path.join(root, ...parts));
  } catch {
    return null;
  }
  // A link may point anywhere: what counts is where it lands.
  if (real !== root && !real.startsWith(root + path.sep)) return null;
  return real;
}

export function createServer(rootDir) {
  const root = fs.realpathSync(rootDir);
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      plain(res, 405, 'Method not allowed', { Allow: 'GET, HEAD' });
      return;
    }
    const urlPath = (req.url ?? '/').split(/[?#]/, 1)[0];
    const file = resolveInside(root, urlPath);
    if (!file) {
      plain(res, 404, 'Not found');
      return;
    }
    // O_NONBLOCK so a named pipe left in the site cannot hang the server; what is
    // opened is checked to be a plain file before a byte of it is sent.
    let fd;
    try {
      fd = fs.openSync(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK | fs.constants.O_NOFOLLOW);
    } catch {
      plain(res, 404, 'Not found');
      return;
    }
    let st;
    try {
      st = fs.fstatSync(fd);
    } catch {
      st = null;
    }
    if (!st || !st.isFile()) {
      fs.closeSync(fd);
      plain(res, 404, 'Not found');
      return;
    }
    const ext = path.extname(file).toLowerCase();
    const headers = {
      'Content-Type': TYPES[ext] ?? 'application/octet-stream',
      'Content-Length': st.size,
      'X-Content-Type-Options': 'nosniff',
      'Referrer-Policy': 'no-referrer',
    };
    if (ext === '.html') {
      let html;
      try {
        html = fs.readFileSync(fd, 'utf8');
      } catch {
        fs.closeSync(fd);
        plain(res, 500, 'Cannot read the page');
        return;
      }
      fs.closeSync(fd);
      const body = Buffer.from(html, 'utf8');
      headers['Content-Length'] = body.length;
      // frame-ancestors works only as a header (browsers ignore it in a meta tag),
      // so the server adds it: no other site can frame the game and steer its taps.
      headers['Content-Security-Policy'] = `${policyOf(html) ?? FALLBACK_POLICY}; frame-ancestors 'none'`;
      headers['X-Frame-Options'] = 'DENY';
      // The page names the bundle's files; an old page kept by a cache would
      // load an old game against new data.
      headers['Cache-Control'] = 'no-store';
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      return;
    }
    // The bundle's names carry no hash, so every use asks whether it changed.
    const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
    headers['Cache-Control'] = 'no-cache';
    headers.ETag = etag;
    if (req.headers['if-none-match'] === etag) {
      fs.closeSync(fd);
      delete headers['Content-Length'];
      res.writeHead(304, headers);
      res.end();
      return;
    }
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      fs.closeSync(fd);
      res.end();
      return;
    }
    const stream = fs.createReadStream(null, { fd, autoClose: true });
    stream.on('error', () => res.destroy());
    res.on('close', () => stream.destroy());
    stream.pipe(res);
  });
  return server;
}

// Addresses of this machine a phone on the same network can reach.
function networkAddresses() {
  const out = [];
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list ?? []) if (!a.internal && a.family === 'IPv4') out.push(a.address);
  return out;
}

function urlFor(host, port) {
  return `http://${host.includes(':') ? `[${host}]` : host}:${port}/`;
}

async function main() {
  let opts;
  try {
    opts = parseArgs(process.argv.slice(2));
  } catch (e) {
    process.stderr.write(`serve: ${e.message}\n${USAGE}\n`);
    process.exit(2);
  }
  let st;
  try {
    st = fs.statSync(opts.root);
  } catch {
    st = null;
  }
  if (!st || !st.isDirectory() || !fs.existsSync(path.join(opts.root, 'index.html'))) {
    process.stderr.write(`serve: ${opts.root} holds no built site (no index.html): build it with scripts/build-web.sh\n`);
    process.exit(1);
  }
  const server = createServer(opts.root);
  server.on('error', (e) => {
    const where = `${opts.host} port ${opts.port}`;
    const why = e.code === 'EADDRINUSE' ? `${where} is in use by another program: pick another with --port P`
      : e.code === 'EACCES' ? `no rights to listen on ${where}: ports below 1024 need root; pick another with --port P`
      : e.code === 'EADDRNOTAVAIL' || e.code === 'ENOTFOUND' || e.code === 'EAI_AGAIN'
        ? `${opts.host} is not an address of this machine: try --host 127.0.0.1 or --host 0.0.0.0`
      : `cannot listen on ${where}: ${e.message}`;
    process.stderr.write(`serve: ${why}\n`);
    process.exit(1);
  });
  server.listen(opts.port, opts.host, () => {
    const { port } = server.address();
    const everywhere = opts.host === '0.0.0.0' || opts.host === '::';
    const lines = [urlFor(everywhere ? '127.0.0.1' : opts.host, port)];
    if (everywhere) for (const a of networkAddresses()) lines.push(urlFor(a, port));
    // Standard output carries the addresses alone, one a line, for a script to read.
    process.stdout.write(lines.map((l) => `${l}\n`).join(''));
    process.stderr.write(`serve: open ${lines[0]} in a browser (Ctrl-C stops the server)\n`);
    for (const l of lines.slice(1)) process.stderr.write(`serve: on a phone on the same network: ${l}\n`);
    if (everywhere && lines.length === 1) process.stderr.write('serve: this machine has no network address a phone could use\n');
  });
  const stop = () => {
    server.close(() => process.exit(0));
    server.closeAllConnections();
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fileURLToPath(import.meta.url)) main();
