// The web edition's figures in headless Chromium on loopback: what the page
// loads, how soon the start screen shows, how evenly the rise timer ticks at
// 50 ms, and what the page costs in CPU idle and in play. Prints them and
// writes them to bench-web.json in the build folder; judges none of them.
//
//   node bench/web/budgets.mjs [--short]    --short: few runs, short spans
//
// Run by bench/web.sh, which builds the page first.
import fs from 'node:fs';
import path from 'node:path';
import { AT, ROOT, clickAt, idAt, openGame, pageLoad, paintCount, paintsSince } from '../../tests/web/game.mjs';
import { launch } from '../../tests/web/lib.mjs';

const short = process.argv.includes('--short');
const KB = 1024;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.ceil((p / 100) * xs.length) - 1)];
const say = (line) => console.log(line);

// The page helpers close what they open when the test ends: here, when one
// measurement ends.
async function measuring(what) {
  const cleanups = [];
  const t = { after: (f) => cleanups.push(f), diagnostic: say };
  try {
    return await what(t);
  } finally {
    for (const f of cleanups.reverse()) await f();
  }
}

async function loaded(t) {
  const load = await pageLoad(t);
  for (const f of load.files) say(`  ${f.path} ${f.status}: ${f.raw} bytes, ${f.gzip} gzipped`);
  say(`  total ${(load.gzipTotal / KB).toFixed(1)} KB gzipped`);
  return load;
}

// From navigation to the first frame that shows the start screen.
async function firstFrame(t, loads) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const s = await openGame(t);
    times.push(await s.page.evaluate(() => globalThis.__rofo.first.frame));
    await s.close();
  }
  say(`  ${times.map((x) => x.toFixed(0)).join(' ')} ms; median ${median(times).toFixed(0)} ms`);
  return { runs: times, median: median(times) };
}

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

// Intervals of the rise timer at speed 500 (a tick every 50 ms). A stall of
// the machine of two periods or more shows as an interval of 100 ms or more
// (the timer drops the periods missed, as a desktop timer does).
async function riseTimer(t, wanted) {
  const { page } = await openGame(t, { clock: 1700000000 });
  await clickAt(page, AT.speed);
  await page.keyboard.press('Control+A');
  await page.keyboard.type('500');
  await page.keyboard.press('Enter');
  const ticks = await riseIntervals(page, wanted);
  const deviations = ticks.map((x) => Math.abs(x - 50));
  const r = {
    intervals: ticks.length, mean: ticks.reduce((a, b) => a + b, 0) / ticks.length,
    stalls: ticks.filter((x) => x >= 100).length,
    p50: percentile(deviations, 50), p99: percentile(deviations, 99), max: Math.max(...deviations),
  };
  say(`  ${r.intervals} intervals, mean ${r.mean.toFixed(3)} ms, deviation p50 ${r.p50.toFixed(2)} p99 ${r.p99.toFixed(2)} max ${r.max.toFixed(2)} ms, ${r.stalls} stalls`);
  return r;
}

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

// Over a span each: an empty page in a browser of its own, the game's page
// idle on the start screen, the same page in play at the default speed.
async function cpuUse(t, seconds) {
  const measure = async (s) => {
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
  const blank = await measure(empty);
  await empty.close();

  // After start-up the engine still compiles the module's optimized code in
  // the background for a few seconds: idle is measured once that is done.
  const s = await openGame(t, { clock: 1700000000 });
  await s.page.waitForTimeout(short ? 1000 : 5000);
  const idle = await measure(s);
  await clickAt(s.page, AT.start);
  const play = await measure(s);
  const pct = (x) => `${(100 * x).toFixed(2)} %`;
  for (const [name, m] of [['empty page', blank], ['idle', idle], ['play (speed 200)', play]]) {
    say(`  ${name}: Chromium ${pct(m.processes)} of a core, page main thread ${pct(m.mainThread)}`);
  }
  return { seconds, idle, play, blank };
}

const figures = {};
say('loaded (gzip):');
figures.loaded = await measuring((t) => loaded(t));
say('first frame of the start screen after navigation:');
figures.firstFrame = await measuring((t) => firstFrame(t, short ? 2 : 5));
say('rise timer at 50 ms:');
figures.riseTimer = await measuring((t) => riseTimer(t, short ? 20 : 200));
say('CPU use:');
figures.cpu = await measuring((t) => cpuUse(t, short ? 2 : 10));
const out = path.join(ROOT, 'bench-web.json');
fs.writeFileSync(out, `${JSON.stringify(figures, null, 2)}\n`);
say(`figures in ${out}`);
