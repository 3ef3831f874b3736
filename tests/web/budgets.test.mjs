// The web edition's budgets, measured in headless Chromium on loopback:
// what the page loads, how soon the start screen shows, how evenly the rise
// timer ticks at 50 ms, and what the page costs in CPU idle and in play.
// The figures are printed and written to budgets.json in the build folder.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { AT, ROOT, clickAt, idAt, openGame, paintCount, paintsSince } from './game.mjs';
import { launch } from './lib.mjs';

const figures = {};
const KB = 1024;
test.after(() => fs.writeFileSync(path.join(ROOT, 'budgets.json'), `${JSON.stringify(figures, null, 2)}\n`));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.ceil((p / 100) * xs.length) - 1)];

test('everything the page loads is at most 800 KB gzipped', async (t) => {
  const s = await openGame(t, { gzip: true });
  await s.page.waitForLoadState('networkidle');
  const files = s.server.requests.map((r) => ({ path: r.path, status: r.status, raw: r.bytes, gzip: r.sent }));
  figures.files = files;
  for (const f of files) t.diagnostic(`${f.path} ${f.status}: ${f.raw} bytes, ${f.gzip} gzipped`);
  assert.deepEqual(files.map((f) => f.status), files.map(() => 200), 'nothing missing');
  const total = files.reduce((sum, f) => sum + f.gzip, 0);
  figures.gzipTotal = total;
  t.diagnostic(`total ${(total / KB).toFixed(1)} KB gzipped`);
  assert.ok(total <= 800 * KB, `${total} bytes`);
});

test('the start screen shows within 300 ms of navigation', async (t) => {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const s = await openGame(t);
    times.push(await s.page.evaluate(() => globalThis.__rofo.first.frame));
    await s.close();
  }
  figures.firstFrame = { runs: times, median: median(times) };
  t.diagnostic(`first frame (ms): ${times.map((x) => x.toFixed(0)).join(' ')}; median ${median(times).toFixed(0)}`);
  assert.ok(median(times) <= 300, `median ${median(times)} ms`);
});

// A tick is a timer callback that repaints the board, at the time the
// callback started; an interval across a restart (after a game over) is
// left out, and so is the first interval of each game, whose first tick
// often waits for the start's repaint.
async function riseIntervals(page, wanted) {
  const board = await idAt(page, AT.board);
  let seen = await paintCount(page);
  await clickAt(page, AT.start);
  const intervals = [];
  let last = null;
  let counted = 0;   // ticks since the last start
  while (intervals.length < wanted) {
    // A second's repaints at a time: the reading hardly takes the page's thread.
    await page.waitForTimeout(1000);
    const paints = await paintsSince(page, seen);
    seen += paints.length;
    for (const p of paints) {
      if (p.id !== board) continue;
      if (!p.task) {
        last = null;
        counted = 0;
      } else if (!last || p.task.n !== last.n) {
        if (last && ++counted > 1) intervals.push(p.task.t - last.t);
        last = p.task;
      }
    }
    // Game over or won (the first two labels): start again.
    const ended = await page.$$eval('.rofo-label',
      (labels) => labels.slice(0, 2).some((e) => getComputedStyle(e).visibility === 'visible'));
    if (ended) {
      last = null;
      counted = 0;
      await clickAt(page, AT.start);
    }
  }
  return intervals.slice(0, wanted);
}

// When the page or the machine stalls for two periods or more, the timer
// drops the periods missed, as a desktop timer does, and the mean grows with
// the stall: a window of 200 intervals whose mean is off and that holds such
// a stall is measured again (at most three times). A timer that drifts or
// rounds its delay is late on every tick and fails at once.
test('the rise timer keeps 50 ms on average, within 1 %', async (t) => {
  const { page } = await openGame(t, { clock: 1700000000 });
  await clickAt(page, AT.speed);
  await page.keyboard.press('Control+A');
  await page.keyboard.type('500');
  await page.keyboard.press('Enter');
  const windows = [];
  for (let attempt = 0; attempt < 3; ++attempt) {
    const ticks = await riseIntervals(page, 200);
    const deviations = ticks.map((x) => Math.abs(x - 50));
    const r = {
      intervals: ticks.length, mean: ticks.reduce((a, b) => a + b, 0) / ticks.length,
      stalls: ticks.filter((x) => x >= 100).length,
      p50: percentile(deviations, 50), p99: percentile(deviations, 99), max: Math.max(...deviations),
    };
    windows.push(r);
    t.diagnostic(`rise timer: ${r.intervals} intervals, mean ${r.mean.toFixed(3)} ms, deviation p50 ${r.p50.toFixed(2)} p99 ${r.p99.toFixed(2)} max ${r.max.toFixed(2)} ms, ${r.stalls} stalls`);
    if (Math.abs(r.mean - 50) <= 0.5 || r.stalls === 0) break;
  }
  figures.riseTimer = windows;
  const r = windows.at(-1);
  assert.ok(Math.abs(r.mean - 50) <= 0.5, `mean ${r.mean} (${r.stalls} stalls)`);
});

// CPU time of Chromium's processes (browser, renderer, GPU, utility) from
// /proc, and the renderer main thread's busy time from the Performance domain.
function chromiumCpu(profileHint) {
  const stats = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      stats.set(pid, { ppid: fields[1], ticks: Number(fields[11]) + Number(fields[12]), cmd });
    } catch {
      // gone meanwhile
    }
  }
  const roots = [...stats].filter(([, s]) => s.cmd.includes(profileHint)).map(([pid]) => pid);
  const tree = new Set(roots);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, s] of stats) {
      if (!tree.has(pid) && tree.has(s.ppid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  return [...tree].reduce((sum, pid) => sum + stats.get(pid).ticks, 0) / 100;
}

// Over 10 s each: the game's page idle on the start screen, the same page
// in play at the default speed, and an empty page in a browser of its own.
test('CPU use of the page idle and in play', async (t) => {
  const measure = async (s, seconds) => {
    const cdp = await s.context.newCDPSession(s.page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const hint = `--user-data-dir=${s.profile}`;
    const cpu0 = chromiumCpu(hint);
    const busy0 = await busy();
    const t0 = performance.now();
    await s.page.waitForTimeout(seconds * 1000);
    const wall = (performance.now() - t0) / 1000;
    return { processes: (chromiumCpu(hint) - cpu0) / wall, mainThread: (await busy() - busy0) / wall };
  };
  const empty = await launch();
  t.after(() => empty.close());
  await empty.page.goto('about:blank');
  await empty.page.waitForTimeout(2000);
  const blank = await measure(empty, 10);
  await empty.close();

  // After start-up the engine still compiles the module's optimized code in
  // the background for a few seconds: idle is measured once that is done.
  const s = await openGame(t, { clock: 1700000000 });
  await s.page.waitForTimeout(5000);
  const idle = await measure(s, 10);
  await clickAt(s.page, AT.start);
  const play = await measure(s, 10);
  figures.cpu = { idle, play, blank };
  const pct = (x) => `${(100 * x).toFixed(2)} %`;
  for (const [name, m] of [['empty page', blank], ['idle', idle], ['play (speed 200)', play]]) {
    t.diagnostic(`${name}: Chromium ${pct(m.processes)} of a core, page main thread ${pct(m.mainThread)}`);
  }
  assert.ok(idle.mainThread < 0.02, 'an idle page does (almost) nothing');
});
