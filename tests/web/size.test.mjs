// What a player's browser loads for the web edition, as a real host would
// send it (gzip): within 800 KB in all, nothing missing. How fast and how
// light the page is, is measured by bench/web.sh.
import assert from 'node:assert/strict';
import test from 'node:test';
import { openGame } from './game.mjs';

const KB = 1024;

test('everything the page loads is at most 800 KB gzipped', async (t) => {
  const s = await openGame(t, { gzip: true });
  await s.page.waitForLoadState('networkidle');
  const files = s.server.requests.map((r) => ({ path: r.path, status: r.status, raw: r.bytes, gzip: r.sent }));
  for (const f of files) t.diagnostic(`${f.path} ${f.status}: ${f.raw} bytes, ${f.gzip} gzipped`);
  assert.deepEqual(files.map((f) => f.status), files.map(() => 200), 'nothing missing');
  const total = files.reduce((sum, f) => sum + f.gzip, 0);
  t.diagnostic(`total ${(total / KB).toFixed(1)} KB gzipped`);
  assert.ok(total <= 800 * KB, `${total} bytes`);
});
