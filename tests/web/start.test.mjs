// The start screen in the browser: the board's instruction text, the title
// picture, the controls' first state, the page around the form.
import assert from 'node:assert/strict';
import path from 'node:path';
import test from 'node:test';
import {
  AT, BACK, LINES, RES, WHITE, compareRgb, decodeIcon, decodeJpeg, decodePng, idAt, openGame, readAt,
} from './game.mjs';

const same = (a, b) => a.every((v, i) => v === b[i]);

test('the board is navy with white text only on the eight instruction lines', async (t) => {
  const { page } = await openGame(t);
  const board = await readAt(page, AT.board);
  assert.equal(board.width, 360);
  assert.equal(board.height, 480);
  const lineHeight = 12;
  const inkPerLine = new Map(LINES.map((y) => [y, 0]));
  const strays = [];
  for (let y = 0; y < 480; ++y) {
    for (let x = 0; x < 360; ++x) {
      const i = (y * 360 + x) * 4;
      const p = board.data.subarray(i, i + 4);
      if (same(p, BACK)) continue;
      const line = LINES.find((top) => y >= top && y < top + lineHeight);
      if (!same(p, WHITE) || line === undefined || x < (line === 90 ? 75 : 10)) strays.push(`${x},${y}: ${[...p]}`);
      else inkPerLine.set(line, inkPerLine.get(line) + 1);
    }
  }
  assert.deepEqual(strays.slice(0, 5), [], 'only two colours, and white only in the bands');
  for (const [y, ink] of inkPerLine) assert.ok(ink > 150, `line ${y} has text (${ink} white pixels)`);
});

// Debian's libjpeg-turbo (through PIL) and ours are the same version with the
// same defaults (accurate integer IDCT, smooth upsampling), whose C and SIMD
// code give identical results: no tolerance is needed, and none is allowed.
test('the picture area shows JPEG1 exactly as libjpeg decodes it', async (t) => {
  const { page } = await openGame(t);
  const picture = await readAt(page, AT.picture);
  assert.equal(picture.width, 400);
  assert.equal(picture.height, 299);
  assert.deepEqual(compareRgb(picture, decodeJpeg('JPEG1')), { worst: 0, differing: 0 });
});

test('controls start as laid out: texts, settings, hidden labels, focus', async (t) => {
  const { page } = await openGame(t);
  const value = async (where) => page.$eval(`[id="${await idAt(page, where)}"]`, (e) => e.value);
  assert.equal(await value(AT.elapsed), '');
  assert.equal(await value(AT.speed), '200');
  assert.equal(await value(AT.target), '5');
  const labels = await page.$$eval('.rofo-label', (all) => all.map((e) => [e.textContent, getComputedStyle(e).visibility]));
  assert.deepEqual(new Map(labels), new Map([
    ['ＧＡＭＥ　ＯＶＥＲ', 'hidden'], [' 祝！入学！！', 'hidden'], ['難易度設定', 'visible'], ['スピード', 'visible'],
    ['クリアー目標値', 'visible'], ['所要時間', 'visible'], ['目指せ！　ＲＯＦＯ！', 'visible'],
  ]));
  const buttons = await page.$$eval('.rofo-button', (all) => all.map((e) => e.textContent));
  assert.deepEqual(buttons, ['スタート', '終了']);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'スタート', 'the first tab stop has the focus');
  // The tile sources are there but hidden.
  const ring = await page.$eval(`[id="${await idAt(page, AT.ring)}"]`, (c) => getComputedStyle(c).visibility);
  assert.equal(ring, 'hidden');
});

test('the page: caption as title, icon from MAINICON, the embedded face, nothing but the form', async (t) => {
  const { page } = await openGame(t);
  const title = await page.evaluate(() => document.title);
  // document.title collapses runs of ASCII spaces.
  assert.equal(title, "　目指せ！ＲＯＦＯ！ ( ver.1.1 '06.9.29 作：ＲＯＦＯ制作チーム )");
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel~="icon"]');
    const image = new Image();
    image.src = link.href;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    return { type: link.href.slice(0, 22), width: image.width, data: [...g.getImageData(0, 0, image.width, image.height).data] };
  });
  assert.equal(icon.type, 'data:image/png;base64,');
  const want = decodeIcon(path.join(RES, 'MAINICON.ico'));
  assert.equal(icon.width, want.width);
  assert.deepEqual(icon.data, [...want.data]);

  const fonts = await page.evaluate(() => ({
    loaded: [...document.fonts].filter((f) => f.family.replace(/"/g, '') === 'Rofo PGothic').map((f) => f.status),
    label: getComputedStyle(document.querySelector('.rofo-label')).fontFamily,
  }));
  assert.deepEqual(fonts.loaded, ['loaded']);
  assert.match(fonts.label, /^"Rofo PGothic"/);

  const page_ = await page.evaluate(() => ({
    children: [...document.body.children].map((e) => `${e.tagName.toLowerCase()}#${e.id}`),
    form: document.querySelector('.rofo-form').getBoundingClientRect().toJSON(),
    view: [innerWidth, innerHeight],
  }));
  assert.deepEqual(page_.children.filter((c) => c !== 'noscript#'), ['main#rofo', 'div#rofo-ended']);
  assert.equal(page_.form.width, 835);
  assert.equal(page_.form.height, 528);
  assert.ok(Math.abs(page_.form.x + page_.form.width / 2 - page_.view[0] / 2) <= 1, 'centred across');
  assert.ok(Math.abs(page_.form.y + page_.form.height / 2 - page_.view[1] / 2) <= 1, 'centred down');
});

// Scaled for the screen, each board pixel covers whole device pixels: the
// screen shows the board's two colours and nothing blended between them
// (the form sits at a half pixel when centred in this window).
for (const scale of [1, 1.5, 2]) {
  test(`the board stays two colours at a device pixel ratio of ${scale}`, async (t) => {
    const { page } = await openGame(t, { deviceScaleFactor: scale });
    const id = await idAt(page, AT.board);
    const box = await page.$eval(`[id="${id}"]`, (c) => c.getBoundingClientRect().toJSON());
    assert.equal(box.width, 360);
    const clip = { x: box.x + 1, y: box.y + 1, width: box.width - 2, height: box.height - 2 };
    const shot = decodePng(await page.screenshot({ clip }));
    assert.ok(Math.abs(shot.width - 358 * scale) <= 2, `${shot.width} device pixels across`);
    const colours = new Set();
    for (let i = 0; i < shot.data.length; i += 4) colours.add(shot.data.slice(i, i + 3).join(','));
    assert.deepEqual([...colours].sort(), ['0,0,70', '255,255,255']);
  });
}
