// Playing in the browser: the first piece, the keys, the speed, the frozen
// clock, a cleared word and the reveal, quitting.
import assert from 'node:assert/strict';
import test from 'node:test';
import {
  AT, BACK, PITCH, boardText, cellImages, clickAt, compareRgb, decodeJpeg, findPiece, idAt, openGame,
  paintCount, paintsSince, predict, readAt, readBoard,
} from './game.mjs';
import { setClock, waitFor } from './lib.mjs';

const CELLS = cellImages();
const SPAWN = { x: 6, y: 14 };
const LETTER_AT = [[0, -1], [1, 0], [0, 1], [-1, 0]];

// Seconds whose pieces point up, right, down and left.
const SECONDS = [];
for (let s = 1700000000; SECONDS.length < 4; ++s) {
  if (predict(s).dir === SECONDS.length) SECONDS.push(s);
}

async function typeInto(page, where, text) {
  await clickAt(page, where);
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// The times of the rise timer's ticks since paint `from`: timer callbacks
// that repaint the board.
async function ticksSince(page, from) {
  const board = await idAt(page, AT.board);
  const ticks = new Map();
  for (const p of await paintsSince(page, from)) {
    if (p.id === board && p.task) ticks.set(p.task.n, p.task.t);
  }
  return [...ticks.values()];
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const gaps = (xs) => xs.slice(1).map((x, i) => x - xs[i]);

test('a start places the first piece at the spawn cell, as the clock decides', async (t) => {
  const { page } = await openGame(t, { clock: SECONDS[0] });
  const board = await idAt(page, AT.board);
  for (const second of SECONDS) {
    await setClock(page, second);
    const want = predict(second);
    const before = await paintCount(page);
    await clickAt(page, AT.start);
    const grid = await readBoard(page, CELLS);
    const piece = findPiece(grid);
    assert.ok(piece, `one piece on the board\n${boardText(grid)}`);
    assert.deepEqual(piece, { x: SPAWN.x, y: SPAWN.y, dir: want.dir, letter: `${want.first}${want.turn}` }, `second ${second}`);
    // The ring's cell: left 180, top 420, the 29 x 29 ring tile (checked by readBoard).
    const drawn = (await paintsSince(page, before)).filter((p) => p.id === board && p.w === 29);
    const [dx, dy] = LETTER_AT[want.dir];
    assert.deepEqual(drawn.slice(0, 2).map((p) => [p.x, p.y]), [[180, 420], [180 + PITCH * dx, 420 + PITCH * dy]]);
  }
});

test('j, l and k move and turn the piece; a refused key changes nothing', async (t) => {
  const { page } = await openGame(t, { clock: SECONDS[3] });   // letter to the left
  await typeInto(page, AT.speed, '50');   // a tick every 500 ms
  await clickAt(page, AT.start);
  const board = await idAt(page, AT.board);
  await clickAt(page, AT.board);   // nothing has the focus now: keys still reach the game
  assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
  const turn = predict(SECONDS[3]).turn;

  // Each key: what the piece should become, relative to what it was.
  const cases = [
    ['j', { dx: -1 }], ['l', { dx: 1 }], ['J', { dx: -1 }], ['L', { dx: 1 }],
    ['k', { turn: 1 }], ['K', { turn: 1 }], ['k', { turn: 1 }], ['k', { turn: 1 }],
    ['x', {}], ['5', {}], ['@', {}],
  ];
  for (const [key, change] of cases) {
    const before = findPiece(await readBoard(page, CELLS));
    const from = await paintCount(page);
    await page.keyboard.press(key);
    const after = findPiece(await readBoard(page, CELLS));
    const keyPaints = (await paintsSince(page, from)).filter((p) => p.key !== null);
    const dir = (before.dir + (change.turn || 0)) % 4;
    const letterTurn = (Number(before.letter[1]) + (change.turn || 0)) % 4;
    assert.equal(after.x, before.x + (change.dx || 0), `${key}: column`);
    assert.ok(after.y === before.y || after.y === before.y - 1, `${key}: row (a tick may come between)`);
    assert.equal(after.dir, dir, `${key}: direction`);
    assert.equal(after.letter, `R${letterTurn}`, `${key}: letter`);
    // A move repaints the four cells involved, each on its own; nothing else does.
    const moved = change.dx || change.turn;
    assert.equal(keyPaints.length, moved ? 4 : 0, `${key}: repaints ${JSON.stringify(keyPaints)}`);
    assert.ok(keyPaints.every((p) => p.id === board && p.w === 29 && p.h === 29 && p.x % PITCH === 0 && p.y % PITCH === 0));
  }
  assert.equal(findPiece(await readBoard(page, CELLS)).letter, `R${turn}`, 'four turns bring the letter back');

  // Against the left edge (letter left, ring in column 1) j is refused.
  for (let i = 0; i < 6; ++i) await page.keyboard.press('j');
  const from = await paintCount(page);
  const edge = await readBoard(page, CELLS);
  assert.equal(findPiece(edge).x, 1);
  await page.keyboard.press('j');
  const keyPaints = (await paintsSince(page, from)).filter((p) => p.key !== null);
  assert.deepEqual(keyPaints, [], 'a refused key repaints nothing');
  const ticked = (await paintsSince(page, from)).length > 0;
  if (!ticked) assert.deepEqual(await readBoard(page, CELLS), edge, 'and the board is as it was');
});

// The two speeds are 3.5 times apart: the median gap tells them apart on a
// machine that stalls now and then (a stall makes one gap long and, as the
// timer catches up, the next one short).
test('a speed typed during a game takes effect at the next start', async (t) => {
  const { page } = await openGame(t, { clock: SECONDS[0] });   // letter up: the piece rises 13 rows
  await clickAt(page, AT.start);   // speed 200: a tick every 350 ms
  await typeInto(page, AT.speed, '450');
  assert.equal(await page.$eval(`[id="${await idAt(page, AT.speed)}"]`, (e) => e.value), '450');
  let from = await paintCount(page);
  await page.waitForTimeout(1600);
  const slow = gaps(await ticksSince(page, from));
  assert.ok(slow.length >= 2, `ticks at the old speed: ${slow}`);
  assert.ok(median(slow) > 250, `still 350 ms: ${slow.map(Math.round)}`);

  await clickAt(page, AT.start);
  from = await paintCount(page);
  await page.waitForTimeout(1000);
  const fast = gaps(await ticksSince(page, from)).slice(0, 8);
  assert.ok(fast.length >= 3, `ticks at the new speed: ${fast}`);
  assert.ok(median(fast) < 150, `now 100 ms: ${fast.map(Math.round)}`);
});

test('two starts within one frozen second give the same piece and picture', async (t) => {
  const second = 1712345678;
  const want = predict(second);
  const { page } = await openGame(t, { clock: second });
  const reward = decodeJpeg(want.picture);
  const seen = [];
  for (let i = 0; i < 2; ++i) {
    await clickAt(page, AT.start);
    const piece = findPiece(await readBoard(page, CELLS));
    seen.push(piece);
    assert.deepEqual(compareRgb(await readAt(page, AT.reward), reward), { worst: 0, differing: 0 }, `${want.picture}, start ${i + 1}`);
  }
  assert.deepEqual(seen[0], seen[1]);
  assert.equal(seen[0].letter, `${want.first}${want.turn}`);
});

// With the clock frozen every piece has the same turn and direction and the
// kinds alternate: turned to lie across with the letter on the left, an R
// piece at columns 0-1 and an F piece at columns 2-3 read R O F O on the top
// row once both have risen.
test('a word across the top clears and uncovers the picture from the bottom', async (t) => {
  const second = SECONDS[1];
  const want = predict(second);
  const { page } = await openGame(t, { clock: second });
  await typeInto(page, AT.speed, '450');   // a tick every 100 ms
  await clickAt(page, AT.start);
  const reward = decodeJpeg(want.picture);
  const ringColumn = { R: 1, F: 3 };
  let kind = want.first;

  // The piece still rising: the only one below the top row.
  const moving = (grid) => findPiece(grid.map((row, y) => (y === 0 ? row.map(() => '.') : row)));
  const poll = async (what, ok) => {
    for (let tries = 0; tries < 200; ++tries) {
      const grid = await readBoard(page, CELLS);
      if (ok(grid)) return grid;
      await page.waitForTimeout(20);
    }
    throw new Error(`waited in vain for ${what}\n${boardText(await readBoard(page, CELLS))}`);
  };
  const placePiece = async () => {
    const grid = await poll('a new piece', (g) => moving(g)?.y >= 8);
    for (let i = 0; i < (3 - moving(grid).dir + 4) % 4; ++i) await page.keyboard.press('k');
    for (let i = 0; i < SPAWN.x - ringColumn[kind]; ++i) await page.keyboard.press('j');
    const column = ringColumn[kind];
    kind = kind === 'R' ? 'F' : 'R';
    return column;
  };
  const picture = async () => {
    const image = await readAt(page, AT.picture);
    let top = 0;
    while (top < 299 && image.data.subarray(top * 1600, (top + 1) * 1600).every((v, i) => v === BACK[i % 4])) ++top;
    return { top, matches: compareRgb({ data: image.data.subarray(top * 1600) }, reward.subarray(top * 1200)) };
  };

  for (const word of [1, 2]) {
    const first = await placePiece();
    await poll('the first piece on the top row, the next one rising', (g) => g[0][first] === 'O' && moving(g)?.y >= 8);
    await placePiece();
    for (let tries = 0; (await picture()).top !== 299 - Math.floor((word * 299) / 5); ++tries) {
      assert.ok(tries < 100, `word ${word} uncovers a fifth more of the picture\n${boardText(await readBoard(page, CELLS))}`);
      await page.waitForTimeout(50);
    }
    const grid = await readBoard(page, CELLS);
    assert.deepEqual(grid[0], Array(12).fill('.'), `the word left the top row\n${boardText(grid)}`);
    // The clear target is 5: each word uncovers a fifth of 299 rows, and
    // above the strip the picture area stays in the board colour.
    assert.deepEqual((await picture()).matches, { worst: 0, differing: 0 }, 'the strip is the reward picture');
  }
});

test('quit ends the game: the form goes, the timers stop, the page says how to play again', async (t) => {
  const { page } = await openGame(t);
  await clickAt(page, AT.start);
  const elapsed = await idAt(page, AT.elapsed);
  await waitFor(page, (id) => document.getElementById(id).value.includes('1 秒'), elapsed, { timeout: 3000 });
  await clickAt(page, AT.quit);
  const shown = await page.evaluate(() => ({
    form: getComputedStyle(document.querySelector('.rofo-form')).display,
    notice: document.getElementById('rofo-ended').hidden ? '' : document.getElementById('rofo-ended').innerText,
  }));
  assert.equal(shown.form, 'none');
  assert.match(shown.notice, /ゲームを終了しました/);
  assert.match(shown.notice, /再読み込み/);
  const paints = await paintCount(page);
  const text = await page.$eval(`[id="${elapsed}"]`, (e) => e.value);
  await page.waitForTimeout(1500);
  assert.equal(await paintCount(page), paints, 'the rise timer no longer ticks');
  assert.equal(await page.$eval(`[id="${elapsed}"]`, (e) => e.value), text, 'nor does the elapsed time');
});
