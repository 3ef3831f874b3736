import test from 'node:test';
import { launch, startServer } from './lib.mjs';
import { ROOT } from './game.mjs';
test('probe', async (t) => {
  const server = await startServer(ROOT);
  const b = await launch({ viewport: { width: 900, height: 600 } });
  const cdp = await b.page.context().newCDPSession(b.page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await cdp.send('Profiler.start');
  await b.page.goto(server.url);
  await b.page.waitForTimeout(1000);
  const { profile } = await cdp.send('Profiler.stop');
  const self = new Map();
  const byId = new Map(profile.nodes.map(n => [n.id, n]));
  const dt = profile.timeDeltas; const counts = new Map();
  profile.samples.forEach((id, i) => counts.set(id, (counts.get(id) || 0) + (dt[i] || 0)));
  for (const [id, us] of counts) { const n = byId.get(id); const k = n.callFrame.functionName + ' ' + n.callFrame.url.slice(-12); self.set(k, (self.get(k) || 0) + us); }
  console.log([...self].sort((a, b) => b[1] - a[1]).slice(0, 25).map(([k, v]) => `${(v / 1000).toFixed(1)}ms ${k}`).join('\n'));
  console.log(b.log.join('\n'));
  await b.close(); await server.close();
});
