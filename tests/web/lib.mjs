// Helpers for the browser tests (run with `node --test`): a static server for
// the built web folder, Debian's Chromium driven by playwright-core, exact
// canvas pixels, screenshots and a frozen wall clock.
//
//   import { session, waitFor, readCanvas, assertRect } from './lib.mjs';
//   test('draws the board', async (t) => {
//     const s = await session(t, { root: 'build-web', clock: 1700000000 });
//     await waitFor(s, () => window.ready);
//     assertRect(await readCanvas(s.page, 'screen'), { x: 0, y: 0, width: 4, height: 4 }, [0, 0, 0, 255]);
//   });
//
// Everything a session starts is closed by t.after(), so a failing test does
// not leave a browser or a server behind.

import { AssertionError } from 'node:assert';
import fs from 'node:fs';
import fsp from 'node:fs/promises';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Running as root needs --no-sandbox; the rest keeps Chromium from reaching
// the network or a GPU, which a test machine has neither of.
export const CHROMIUM_ARGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', // instantiateStreaming refuses any other type
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.bmp': 'image/bmp',
  '.ico': 'image/x-icon',
  '.data': 'application/octet-stream',
};
// Already compressed: gzip would only cost time.
const STORED = new Set(['.png', '.jpg', '.jpeg']);

export function contentType(file) {
  return TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// Size of a file after gzip at the level a web server would typically use for
// static files it compresses once.
export function gzipSize(file, level = 9) {
  return zlib.gzipSync(fs.readFileSync(file), { level }).length;
}

// Serves `root` on 127.0.0.1 at a free port. With gzip: true, answers a
// request that accepts gzip with Content-Encoding: gzip (as a real host would),
// so `requests` shows what went over the wire. Every request is recorded as
// { path, status, type, bytes, sent, encoding }.
export async function startServer(root, { gzip = false } = {}) {
  root = path.resolve(root);
  if (!fs.statSync(root).isDirectory()) throw new Error(`not a folder: ${root}`);
  const requests = [];
  const server = http.createServer(async (req, res) => {
    const record = { path: req.url, status: 200, type: '', bytes: 0, sent: 0, encoding: 'identity' };
    requests.push(record);
    const answer = (status, text) => {
      record.status = status;
      res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(text);
    };
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') return answer(405, 'method not allowed\n');
      const url = new URL(req.url, 'http://127.0.0.1');
      let file = path.join(root, decodeURIComponent(url.pathname));
      if (file !== root && !file.startsWith(root + path.sep)) return answer(403, 'outside the served folder\n');
      let stat = await fsp.stat(file).catch(() => null);
      if (stat?.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = await fsp.stat(file).catch(() => null);
      }
      if (!stat?.isFile()) {
        // Chromium asks for one on every page; a 404 would show as a console error.
        if (url.pathname === '/favicon.ico') return answer(204, '');
        return answer(404, 'not found\n');
      }
      const data = await fsp.readFile(file);
      const ext = path.extname(file).toLowerCase();
      const headers = { 'Content-Type': contentType(file), 'Cache-Control': 'no-store' };
      let body = data;
      if (gzip && !STORED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = zlib.gzipSync(data, { level: 9 });
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
        record.encoding = 'gzip';
      }
      headers['Content-Length'] = body.length;
      Object.assign(record, { type: headers['Content-Type'], bytes: data.length, sent: body.length });
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (error) {
      if (!res.headersSent) answer(500, `${error}\n`);
      else res.destroy(error);
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  let closed = null;
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    root,
    requests,
    close() {
      closed ??= new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      });
      return closed;
    },
  };
}

// Replaces Date in the page so that Date.now() and new Date() give `second`
// (Unix seconds) until changed; performance.now(), and so setTimeout,
// setInterval and Emscripten's emscripten_get_now(), keep running. On the
// C++ side time(), gettimeofday(), clock() and std::chrono::system_clock read
// Date.now() and so stop; std::chrono::steady_clock reads performance.now().
// window.__clock.set(s) moves the frozen second, window.__clock.get() reads it.
function installFrozenDate(second) {
  const RealDate = Date;
  let ms = second * 1000;
  function FrozenDate(...args) {
    if (!new.target) return new RealDate(ms).toString();
    return args.length ? new RealDate(...args) : new RealDate(ms);
  }
  Object.setPrototypeOf(FrozenDate, RealDate); // keeps Date.parse, Date.UTC
  FrozenDate.prototype = RealDate.prototype; // instanceof Date still holds
  FrozenDate.now = () => ms;
  Object.defineProperty(globalThis, 'Date', { value: FrozenDate, writable: true, configurable: true });
  Object.defineProperty(globalThis, '__clock', {
    value: Object.freeze({ set(s) { ms = s * 1000; }, get() { return ms / 1000; } }),
  });
}

// Must be called before the page navigates: the script runs in every new
// document of this page, before the page's own scripts.
export async function freezeClock(page, second) {
  if (!Number.isInteger(second)) throw new TypeError(`clock must be a whole Unix second, got ${second}`);
  await page.addInitScript(installFrozenDate, second);
}

// Moves an already frozen clock to another second.
export async function setClock(page, second) {
  await page.evaluate((s) => globalThis.__clock.set(s), second);
}

// Starts Chromium with a fresh profile folder and returns its one page.
// Options: deviceScaleFactor (1), viewport ({ width: 800, height: 600 }),
// clock (a Unix second to freeze Date at), timezoneId, locale, args (more
// Chromium flags), executablePath (CHROMIUM). Console messages and page
// errors collect in `log` and `errors`. close() closes the browser and
// removes the profile; it is safe to call twice.
export async function launch({
  deviceScaleFactor = 1,
  viewport = { width: 800, height: 600 },
  clock,
  timezoneId,
  locale,
  args = [],
  executablePath = CHROMIUM,
} = {}) {
  const profile = await fsp.mkdtemp(path.join(os.tmpdir(), 'web-test-profile-'));
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: true,
      args: [...CHROMIUM_ARGS, ...args],
      viewport,
      deviceScaleFactor,
      timezoneId,
      locale,
    });
  } catch (error) {
    await fsp.rm(profile, { recursive: true, force: true });
    throw error;
  }
  const page = context.pages()[0] ?? (await context.newPage());
  const log = [];
  const errors = [];
  page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => errors.push(e));
  let closed = null;
  const close = () => {
    closed ??= (async () => {
      try {
        await context.close();
      } finally {
        await fsp.rm(profile, { recursive: true, force: true });
      }
    })();
    return closed;
  };
  try {
    if (clock !== undefined) await freezeClock(page, clock);
  } catch (error) {
    await close();
    throw error;
  }
  return { context, page, log, errors, close, profile };
}

// A server for `root` and a browser page on it, both closed after the test
// `t` (pass/fail/timeout alike). Navigates to `path` (index.html) unless
// navigate: false. Takes launch()'s options, and gzip for the server.
// Returns { page, context, server, url, log, errors }.
export async function session(t, { root, path: start = 'index.html', navigate = true, gzip = false, ...options }) {
  const server = await startServer(root, { gzip });
  let browser;
  t.after(async () => {
    try {
      if (browser) await browser.close();
    } finally {
      await server.close();
    }
  });
  browser = await launch(options);
  const url = new URL(start, server.url).href;
  if (navigate) await browser.page.goto(url);
  return { ...browser, server, url };
}

// Waits until `condition` (a function run in the page, given `arg`) returns
// something truthy and returns that value. Adds the page's log to a timeout.
// `on` is a page or what session() returned.
export async function waitFor(on, condition, arg, { timeout = 10000 } = {}) {
  const { page, log = [], errors = [] } = on.page ? on : { page: on };
  try {
    const handle = await page.waitForFunction(condition, arg, { timeout, polling: 50 });
    const value = await handle.jsonValue();
    await handle.dispose();
    return value;
  } catch (error) {
    const more = [...errors.map((e) => `pageerror: ${e.message}`), ...log].slice(-20).join('\n  ');
    error.message += more ? `\npage said:\n  ${more}` : '';
    throw error;
  }
}

// Reads the pixels of <canvas id=...> (its 2D backing store, not the scaled
// screen image), whole or a rectangle of it, as { x, y, width, height, data }
// with data a Uint8Array of RGBA bytes, row by row. Opaque pixels come back
// exactly as drawn; translucent ones go through premultiplied alpha.
export async function readCanvas(page, id, rect = null) {
  const got = await page.evaluate(
    ([id, rect]) => {
      const canvas = document.getElementById(id);
      if (!(canvas instanceof HTMLCanvasElement)) throw new Error(`no <canvas id="${id}">`);
      const context = canvas.getContext('2d');
      if (!context) throw new Error(`<canvas id="${id}"> has no 2D context`);
      const { x = 0, y = 0, width = canvas.width, height = canvas.height } = rect || {};
      const bytes = context.getImageData(x, y, width, height).data;
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return { x, y, width, height, data: btoa(text) };
    },
    [id, rect],
  );
  return { ...got, data: new Uint8Array(Buffer.from(got.data, 'base64')) };
}

// RGBA of canvas pixel (x, y) of an image from readCanvas.
export function pixel(image, x, y) {
  const cx = x - image.x;
  const cy = y - image.y;
  if (cx < 0 || cy < 0 || cx >= image.width || cy >= image.height) throw new RangeError(`pixel ${x},${y} not in the image read`);
  const i = (cy * image.width + cx) * 4;
  return Array.from(image.data.subarray(i, i + 4));
}

// Compares a rectangle (canvas coordinates) of an image from readCanvas with
// `expected`: one [r, g, b, a] for every pixel, a function (x, y) => [r, g, b, a],
// or RGBA bytes of the rectangle row by row. A channel may differ by up to
// `tolerance`. Returns { mismatches, total, first } with the first few
// differing pixels as { x, y, got, want }.
export function compareRect(image, rect, expected, { tolerance = 0, report = 8 } = {}) {
  const { x: rx, y: ry, width, height } = rect;
  if (typeof expected !== 'function' && expected.length !== 4 && expected.length !== width * height * 4)
    throw new RangeError(`expected ${width * height * 4} bytes or one colour, got ${expected.length}`);
  const want = (x, y) => {
    if (typeof expected === 'function') return expected(x, y);
    if (expected.length === 4) return expected;
    const i = ((y - ry) * width + (x - rx)) * 4;
    return Array.from(expected.slice(i, i + 4));
  };
  const first = [];
  let mismatches = 0;
  for (let y = ry; y < ry + height; ++y) {
    for (let x = rx; x < rx + width; ++x) {
      const got = pixel(image, x, y);
      const w = want(x, y);
      if (got.some((v, c) => Math.abs(v - w[c]) > tolerance)) {
        ++mismatches;
        if (first.length < report) first.push({ x, y, got, want: Array.from(w) });
      }
    }
  }
  return { mismatches, total: width * height, first };
}

// compareRect that throws an AssertionError naming the first differences.
export function assertRect(image, rect, expected, options = {}) {
  const { mismatches, total, first } = compareRect(image, rect, expected, options);
  if (mismatches === 0) return;
  const lines = first.map((p) => `  (${p.x},${p.y}) got [${p.got}] want [${p.want}]`);
  throw new AssertionError({
    message: `${mismatches} of ${total} pixels differ in ${rect.width}x${rect.height} at ${rect.x},${rect.y}:\n${lines.join('\n')}`,
    operator: 'assertRect',
  });
}

// Screenshot of the page, or of the element with id `id`, as a PNG Buffer;
// written to `file` too when given. The image is in device pixels, so
// deviceScaleFactor 2 doubles its size.
export async function screenshot(page, { id, file } = {}) {
  if (file) await fsp.mkdir(path.dirname(path.resolve(file)), { recursive: true });
  const options = file ? { path: file } : {};
  return id ? page.locator(`[id="${id}"]`).screenshot(options) : page.screenshot(options);
}

// Width and height of a PNG (a screenshot), read from its header.
export function pngSize(png) {
  if (png.readUInt32BE(12) !== 0x49484452) throw new Error('not a PNG');
  return { width: png.readUInt32BE(16), height: png.readUInt32BE(20) };
}
