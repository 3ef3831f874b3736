// What a player's browser loads for the web edition, as a real host would
// send it (gzip): within 800 KB in all, nothing missing. How fast and how
// light the page is, is measured by bench/web.sh.
import assert from 'node:assert/strict';
import test from 'node:test';
import { pageLoad } from './game.mjs';

const KB = 1024;

test('everything the page loads is at most 800 KB gzipped', async (t) => {
  const { files, gzipTotal } = await pageLoad(t);
  for (const f of files) t.diagnostic(`${f.path} ${f.status}: ${f.raw} bytes, ${f.gzip} gzipped`);
  assert.deepEqual(files.map((f) => f.status), files.map(() => 200), 'nothing missing');
  t.diagnostic(`total ${(gzipTotal / KB).toFixed(1)} KB gzipped`);
  assert.ok(gzipTotal <= 800 * KB, `${gzipTotal} bytes`);
});
