// The game in the page, as the browser tests see it: where its controls are,
// what its tiles and pictures look like (decoded here from res/, not taken
// from the page), which piece a frozen clock gives, and a recorder of every
// canvas repaint.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { session, readCanvas, waitFor } from './lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const TOP = path.resolve(here, '../..');
export const RES = path.join(TOP, 'res');
// The built page: index.html, rofo.js, rofo.wasm and the test variants.
export const ROOT = path.resolve(process.env.ROFO_WEB_DIR || path.join(TOP, 'build-web'));

// Client coordinates of the controls (the form's layout).
export const AT = {
  board: [25, 24],
  picture: [408, 125],
  reward: [416, 133],
  start: [408, 72],
  quit: [720, 472],
  elapsed: [616, 72],
  speed: [624, 472],
  speedArrows: [664, 472],
  target: [496, 472],
  targetArrows: [536, 472],
  ring: [456, 296],
};
export const BACK = [0, 0, 70, 255];
export const WHITE = [255, 255, 255, 255];
export const LINES = [90, 150, 175, 220, 265, 290, 315, 340];
export const CELL = 29;
export const PITCH = 30;
export const COLUMNS = 12;
export const ROWS = 16;

// Records, before the page's own scripts run, every putImageData (canvas,
// rectangle, time, and the key being handled when it happened) and the
// first animation frame in which the board shows the instruction text.
// A click counts as the key 'click'; a timer callback is the repaint's task.
function instrument() {
  const paints = [];
  let key = null;
  addEventListener('keydown', (e) => { key = e.key; }, true);
  addEventListener('keydown', () => { key = null; }, false);
  addEventListener('click', () => { key = 'click'; }, true);
  addEventListener('click', () => { key = null; }, false);
  // Timer callbacks are numbered, so that the repaints of one tick group
  // together and the tick has the time its callback started.
  let task = null;
  let tasks = 0;
  const later = setTimeout;
  globalThis.setTimeout = (fn, ms, ...args) => later(function () {
    task = { n: ++tasks, t: performance.now() };
    try {
      return typeof fn === 'function' ? fn.apply(this, args) : undefined;
    } finally {
      task = null;
    }
  }, ms);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (data, x, y, ...rest) {
    paints.push({ t: performance.now(), id: this.canvas.id, x, y, w: data.width, h: data.height, key, task });
    return put.call(this, data, x, y, ...rest);
  };
  const first = { frame: null };
  const look = () => {
    const board = [...document.querySelectorAll('canvas')].find((c) => c.width === 360 && c.height === 480);
    if (board) {
      const band = board.getContext('2d').getImageData(0, 90, 360, 12).data;
      for (let i = 0; i < band.length; i += 4) {
        if (band[i] === 255 && band[i + 1] === 255 && band[i + 2] === 255) {
          first.frame = performance.now();
          return;
        }
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
  Object.defineProperty(globalThis, '__rofo', { value: { paints, first } });
}

// A browser on the game's page, the game started up (board text drawn).
// An error the page raises fails the test.
// Options as lib.session's (clock, deviceScaleFactor...), and page: the
// HTML file to open.
export async function openGame(t, { page: file = 'index.html', waitForBoard = true, ...options } = {}) {
  const s = await session(t, { root: ROOT, navigate: false, viewport: { width: 900, height: 600 }, ...options });
  t.after(() => {
    if (s.errors.length) throw new Error(`the page raised: ${s.errors.map(String).join('; ')}`);
  });
  await s.page.addInitScript(instrument);
  await s.page.goto(new URL(file, s.server.url).href);
  if (waitForBoard) await waitFor(s, () => globalThis.__rofo.first.frame !== null);
  return s;
}

// What opening the game's page loads, as a host sends it (gzip): each file's
// path, status, size and bytes sent, and the bytes sent in all.
export async function pageLoad(t) {
  const s = await openGame(t, { gzip: true });
  await s.page.waitForLoadState('networkidle');
  const files = s.server.requests.map((r) => ({ path: r.path, status: r.status, raw: r.bytes, gzip: r.sent }));
  return { files, gzipTotal: files.reduce((sum, f) => sum + f.gzip, 0) };
}

// The id of the form's element at client position (left, top); for image
// controls, the id of their canvas.
export async function idAt(page, [left, top]) {
  return page.evaluate(([l, tp]) => {
    for (const el of document.querySelectorAll('.rofo-form > *')) {
      if (el.style.left === `${l}px` && el.style.top === `${tp}px`) return (el.querySelector('canvas') || el).id;
    }
    return null;
  }, [left, top]);
}

export async function readAt(page, where, rect) {
  return readCanvas(page, await idAt(page, where), rect);
}

export async function clickAt(page, where) {
  await page.click(`[id="${await idAt(page, where)}"]`);
}

export async function paintsSince(page, from) {
  return page.evaluate((n) => globalThis.__rofo.paints.slice(n), from);
}

export async function paintCount(page) {
  return page.evaluate(() => globalThis.__rofo.paints.length);
}

// --- reference pictures ------------------------------------------------------

// A 4-bit DIB (information header, palette, rows bottom up) as RGBA. An
// icon's image is twice as high: its colours, then an AND mask whose set
// bits leave a pixel transparent.
function decodeDib4(d, { icon = false } = {}) {
  const header = d.readUInt32LE(0);
  const width = d.readInt32LE(4);
  const height = d.readInt32LE(8) / (icon ? 2 : 1);
  const pixels = header + 4 * (d.readUInt32LE(32) || 16);
  const stride = Math.floor((width * 4 + 31) / 32) * 4;
  const mask = pixels + stride * height;
  const maskStride = Math.floor((width + 31) / 32) * 4;
  const out = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = height - 1 - y;
    for (let x = 0; x < width; ++x) {
      if (icon && d[mask + maskStride * row + (x >> 3)] & (0x80 >> (x % 8))) continue;
      const pair = d[pixels + stride * row + (x >> 1)];
      const index = x % 2 === 0 ? pair >> 4 : pair & 15;
      const at = (y * width + x) * 4;
      out[at] = d[header + 4 * index + 2];
      out[at + 1] = d[header + 4 * index + 1];
      out[at + 2] = d[header + 4 * index];
      out[at + 3] = 255;
    }
  }
  return { width, height, data: out };
}

// A tile's bitmap resource as RGBA.
export function decodeDib(file) {
  return decodeDib4(fs.readFileSync(file));
}

// A tile as the board shows it: the top-left 19 x 19 stretched over 29 x 29,
// each pixel taking the source pixel under its centre.
export function cellImage(tile) {
  const out = new Uint8Array(CELL * CELL * 4);
  const src = (d) => Math.floor(((2 * d + 1) * 19) / (2 * CELL));
  for (let y = 0; y < CELL; ++y) {
    for (let x = 0; x < CELL; ++x) {
      const from = (src(y) * tile.width + src(x)) * 4;
      out.set(tile.data.subarray(from, from + 4), (y * CELL + x) * 4);
    }
  }
  return out;
}

// Cell images by name: O, R0..R3, F0..F3 (letter and turn).
export function cellImages() {
  const cells = { O: cellImage(decodeDib(path.join(RES, 'BITMAPO.dib'))) };
  for (const letter of ['R', 'F']) {
    for (let turn = 0; turn < 4; ++turn) cells[`${letter}${turn}`] = cellImage(decodeDib(path.join(RES, `BITMAP${letter}${turn + 1}.dib`)));
  }
  return cells;
}

// A JPEG resource decoded by Debian's libjpeg through Python's PIL, as RGB.
export function decodeJpeg(name) {
  const script = 'import sys\nfrom PIL import Image\nsys.stdout.buffer.write(Image.open(sys.argv[1]).convert("RGB").tobytes())';
  return execFileSync('/usr/bin/python3', ['-c', script, path.join(RES, `${name}.jpg`)], { maxBuffer: 1 << 22 });
}

// The largest channel difference and the number of differing pixels between
// an RGBA canvas image and RGB bytes.
export function compareRgb(image, rgb) {
  let worst = 0;
  let differing = 0;
  for (let i = 0, j = 0; j < rgb.length; i += 4, j += 3) {
    const d = Math.max(Math.abs(image.data[i] - rgb[j]), Math.abs(image.data[i + 1] - rgb[j + 1]), Math.abs(image.data[i + 2] - rgb[j + 2]));
    worst = Math.max(worst, d);
    if (d) ++differing;
  }
  return { worst, differing };
}

// --- the board ---------------------------------------------------------------

// Every cell of the board canvas named: '.' blank, O, R0..R3, F0..F3, or '?'.
export async function readBoard(page, cells) {
  const image = await readAt(page, AT.board);
  const grid = [];
  for (let y = 0; y < ROWS; ++y) {
    const row = [];
    for (let x = 0; x < COLUMNS; ++x) row.push(nameCell(image, x, y, cells));
    grid.push(row);
  }
  return grid;
}

function nameCell(image, cx, cy, cells) {
  const block = new Uint8Array(CELL * CELL * 4);
  for (let y = 0; y < CELL; ++y) {
    const from = ((cy * PITCH + y) * image.width + cx * PITCH) * 4;
    block.set(image.data.subarray(from, from + CELL * 4), y * CELL * 4);
  }
  if (block.every((v, i) => v === BACK[i % 4])) return '.';
  for (const [name, want] of Object.entries(cells)) {
    if (block.every((v, i) => v === want[i])) return name;
  }
  return '?';
}

export function boardText(grid) {
  return grid.map((row) => row.map((c) => c.padEnd(2)).join('')).join('\n');
}

// The moving piece on a board with only one piece: ring and letter cells.
export function findPiece(grid) {
  const cells = [];
  grid.forEach((row, y) => row.forEach((c, x) => { if (c !== '.') cells.push({ x, y, c }); }));
  const ring = cells.find((c) => c.c === 'O');
  const letter = cells.find((c) => c.c !== 'O');
  if (cells.length !== 2 || !ring || !letter) return null;
  const dir = letter.y < ring.y ? 0 : letter.x > ring.x ? 1 : letter.y > ring.y ? 2 : 3;
  return { x: ring.x, y: ring.y, dir, letter: letter.c };
}

// --- the frozen clock --------------------------------------------------------

// The game's generator (the classic one with 15-bit results), seeded with
// the calendar second, which is mixed first.
export function draws(second, n) {
  let s = second >>> 0;
  s = (s ^ (s >>> 16)) >>> 0;
  s = Math.imul(s, 0x7feb352d) >>> 0;
  s = (s ^ (s >>> 15)) >>> 0;
  s = Math.imul(s, 0x846ca68b) >>> 0;
  s = (s ^ (s >>> 16)) >>> 0;
  const out = [];
  for (let i = 0; i < n; ++i) {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    out.push((s >>> 16) & 0x7fff);
  }
  return out;
}

// What a start within that second gives: the reward picture and the pieces
// (every piece the same turn and direction; kinds alternate from `first`).
export function predict(second) {
  const [a, b] = draws(second, 2);
  const first = ((b % 2) + 1) % 2 + 1 === 1 ? 'R' : 'F';
  const baseTurn = (a % 4) + 1;
  const dir = b % 4;
  return { picture: `JPEG${(a % 9) + 2}`, first, dir, turn: (baseTurn - 1 + dir) % 4 };
}

// The 32 x 32 image of an icon file (one 4-bit image and its mask) as RGBA;
// masked pixels are transparent.
export function decodeIcon(file) {
  const d = fs.readFileSync(file);
  return decodeDib4(d.subarray(d.readUInt32LE(6 + 12)), { icon: true });
}

// An 8-bit, non-interlaced RGB or RGBA PNG (a screenshot) as RGBA.
export function decodePng(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const parts = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('unsupported PNG');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') parts.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const rowBytes = width * channels;
  const rows = new Uint8Array(height * rowBytes);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (rowBytes + 1)];
    const line = raw.subarray(y * (rowBytes + 1) + 1, (y + 1) * (rowBytes + 1));
    for (let i = 0; i < rowBytes; ++i) {
      const a = i >= channels ? rows[y * rowBytes + i - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * rowBytes + i] : 0;
      const c = y > 0 && i >= channels ? rows[(y - 1) * rowBytes + i - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a);
      const pb = Math.abs(p - b);
      const pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * rowBytes + i] = (line[i] + predictor) & 255;
    }
  }
  const data = new Uint8Array(width * height * 4);
  for (let i = 0, j = 0; i < data.length; i += 4, j += channels) {
    data[i] = rows[j];
    data[i + 1] = rows[j + 1];
    data[i + 2] = rows[j + 2];
    data[i + 3] = channels === 4 ? rows[j + 3] : 255;
  }
  return { width, height, data };
}
