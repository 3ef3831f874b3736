// The unit tests shared by every backend (tests/*.cpp), run on the web
// backend in the browser: their page prints GoogleTest's report.
import assert from 'node:assert/strict';
import test from 'node:test';
import { ROOT } from './game.mjs';
import { session, waitFor } from './lib.mjs';

test('the shared unit tests pass on the web backend', async (t) => {
  const s = await session(t, { root: ROOT, path: 'rofo_tests.html' });
  await waitFor(s, () => document.readyState === 'complete');
  const done = (line) => /^\[ {2}(PASSED|FAILED) {2}\] \d+ tests?/.test(line);
  for (let waited = 0; !s.log.some((l) => done(l.replace(/^log: /, ''))); waited += 100) {
    assert.ok(waited < 60000, `no report after a minute:\n${s.log.slice(-20).join('\n')}`);
    assert.deepEqual(s.errors.map(String), [], 'the page raised no error');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const report = s.log.map((l) => l.replace(/^\w+: /, ''));
  const failed = report.filter((l) => l.startsWith('[  FAILED  ]'));
  const ran = report.find((l) => /^\[==========\] \d+ tests? from .* ran/.test(l));
  t.diagnostic(ran || 'no summary');
  for (const skipped of report.filter((l) => l.startsWith('[  SKIPPED ]'))) t.diagnostic(skipped);
  assert.deepEqual(failed, [], report.filter((l) => !l.startsWith('[ RUN') && !l.startsWith('[       OK')).join('\n'));
  assert.ok(report.some((l) => /^\[ {2}PASSED {2}\] \d+ tests?/.test(l)));
});
