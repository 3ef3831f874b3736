// The controls as a browser user meets them: focus and Tab, buttons on the
// keyboard, the edit boxes and their arrows, key preview from any control
// and from an input method, and error boxes.
import assert from 'node:assert/strict';
import test from 'node:test';
import { AT, cellImages, clickAt, findPiece, idAt, openGame, predict, readBoard } from './game.mjs';
import { waitFor } from './lib.mjs';

const CELLS = cellImages();
let LEFT = 1700000000;   // a second whose pieces have the letter on the left
while (predict(LEFT).dir !== 3) ++LEFT;

const focused = (page) => page.evaluate(() => document.activeElement.textContent || document.activeElement.value);
const valueAt = async (page, where) => page.$eval(`[id="${await idAt(page, where)}"]`, (e) => e.value);

test('Tab and Shift+Tab move between the two buttons only', async (t) => {
  const { page } = await openGame(t);
  assert.equal(await focused(page), 'スタート');
  const seen = [];
  for (const key of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab']) {
    await page.keyboard.press(key);
    seen.push(await focused(page));
  }
  assert.deepEqual(seen, ['終了', 'スタート', '終了', 'スタート', '終了']);
  // From an edit box (clickable, not a tab stop) Tab goes to the first button.
  await clickAt(page, AT.target);
  assert.equal(await focused(page), '5');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'スタート');
  const tabIndexes = await page.$$eval('.rofo-edit, .rofo-arrow', (all) => all.map((e) => e.tabIndex));
  assert.deepEqual([...new Set(tabIndexes)], [-1]);
});

test('Enter and Space click the focused button', async (t) => {
  const { page } = await openGame(t);
  await page.keyboard.press('Enter');
  assert.ok(findPiece(await readBoard(page, CELLS)), 'Enter on スタート starts a game');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  await waitFor(page, () => !document.getElementById('rofo-ended').hidden, undefined, { timeout: 2000 });
});

test('edit boxes: arrows step, Enter and leaving show the position, typing is clamped', async (t) => {
  const { page } = await openGame(t);
  await clickAt(page, AT.speed);
  const keys = async (...list) => { for (const k of list) await page.keyboard.press(k); };
  const type = async (text) => { await page.keyboard.press('Control+A'); await page.keyboard.type(text); };

  await keys('ArrowUp');
  assert.equal(await valueAt(page, AT.speed), '201');
  await keys('ArrowDown', 'ArrowDown', 'ArrowDown');
  assert.equal(await valueAt(page, AT.speed), '198');
  await type('abc');
  await keys('Enter');
  assert.equal(await valueAt(page, AT.speed), '198', 'no number: the position stays and shows again');
  await type('999');
  await clickAt(page, AT.target);   // leaving the box ends editing
  assert.equal(await valueAt(page, AT.speed), '500');
  await keys('ArrowDown', 'ArrowDown', 'ArrowDown');
  assert.equal(await valueAt(page, AT.target), '3', 'the clear target stops at its minimum');
  await page.keyboard.press('Control+A');
  await page.keyboard.insertText('２０');   // full-width digits, as an input method gives them
  await keys('Enter');
  assert.equal(await valueAt(page, AT.target), '20');
  // The caret stays where it was: the box itself did not act on the arrows.
  await keys('End', 'ArrowUp');
  assert.equal(await page.evaluate(() => document.activeElement.selectionStart), 2);
});

test('the arrows step the position, repeat while held and leave the focus alone', async (t) => {
  const { page } = await openGame(t);
  const box = await page.$eval(`[id="${await idAt(page, AT.speedArrows)}"]`, (e) => e.getBoundingClientRect().toJSON());
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 4);
  assert.equal(await valueAt(page, AT.speed), '201');
  await page.mouse.click(box.x + box.width / 2, box.y + (box.height * 3) / 4);
  await page.mouse.click(box.x + box.width / 2, box.y + (box.height * 3) / 4);
  assert.equal(await valueAt(page, AT.speed), '199');
  assert.equal(await focused(page), 'スタート', 'the arrows take no focus');
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 4);
  const pressed = performance.now();
  await page.mouse.down();
  await page.waitForTimeout(800);
  await page.mouse.up();
  const span = performance.now() - pressed;
  // A step at once, then one every 100 ms after the first 300 ms; a stalled
  // machine can only make the hold longer or the steps fewer.
  const held = Number(await valueAt(page, AT.speed)) - 199;
  assert.ok(held >= 3 && held <= 2 + Math.floor((span - 300) / 100), `held for ${Math.round(span)} ms: ${held} steps`);
  const after = await valueAt(page, AT.speed);
  await page.waitForTimeout(300);
  assert.equal(await valueAt(page, AT.speed), after, 'released: no more steps');
});

test('keys typed into an edit box reach the game first, and the box still gets them', async (t) => {
  const { page } = await openGame(t, { clock: LEFT });
  await clickAt(page, AT.start);
  const start = findPiece(await readBoard(page, CELLS));
  await clickAt(page, AT.speed);
  await page.keyboard.press('End');
  await page.keyboard.press('j');
  assert.equal(findPiece(await readBoard(page, CELLS)).x, start.x - 1, 'j moved the piece');
  assert.equal(await valueAt(page, AT.speed), '200j', 'and went into the box');

  // Text committed by an input method, and text inserted without any key.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: 'l', selectionStart: 1, selectionEnd: 1 });
  assert.equal(findPiece(await readBoard(page, CELLS)).x, start.x - 1, 'nothing while composing');
  await cdp.send('Input.insertText', { text: 'l' });
  assert.equal(findPiece(await readBoard(page, CELLS)).x, start.x, 'the committed l moved it back');
  await page.keyboard.insertText('j');
  assert.equal(findPiece(await readBoard(page, CELLS)).x, start.x - 1, 'inserted j');
  assert.equal(await valueAt(page, AT.speed), '200jlj');
  await page.keyboard.press('Enter');
  assert.equal(await valueAt(page, AT.speed), '200', 'not a number: the speed stays');
  const attributes = await page.$$eval('.rofo-edit', (all) => all.map((e) => [e.inputMode, e.autocomplete, e.spellcheck]));
  assert.deepEqual(attributes, Array(3).fill(['numeric', 'off', false]));
});

test('a start that cannot load its picture shows an error box, and the game goes on', async (t) => {
  const { page } = await openGame(t, { page: 'without_rewards.html' });
  await clickAt(page, AT.start);
  const box = await page.evaluate(() => {
    const d = document.querySelector('dialog');
    return d && { modal: d.matches(':modal'), caption: d.querySelector('.rofo-box-caption').textContent, text: d.querySelector('p').textContent };
  });
  assert.ok(box, 'an error box');
  assert.equal(box.modal, true);
  assert.equal(box.caption, 'rofo');
  assert.match(box.text, /^JPEG([2-9]|10) リソースが見つかりません$/);
  await page.keyboard.press('Enter');   // OK has the focus
  // The box leaves on its close event, a task after the key.
  await waitFor(page, () => document.querySelectorAll('dialog').length === 0, undefined, { timeout: 2000 });
  assert.equal(findPiece(await readBoard(page, CELLS)), null, 'no game started: the board is as it was');
  await clickAt(page, AT.start);
  assert.equal(await page.evaluate(() => document.querySelectorAll('dialog[open]').length), 1, 'the next start fails the same way');
});

// A build without the title picture, and one holding half a tile.
for (const [page, message] of [
  ['without_JPEG1.html', 'JPEG1 リソースが見つかりません'],
  ['cut_BITMAPR2.html', 'BitmapR2: ビットマップの形式が正しくありません (truncated pixel data)'],
]) {
  test(`a failed start shows the error box and no game: ${page}`, async (t) => {
    const s = await openGame(t, { page, waitForBoard: false });
    await waitFor(s.page, () => document.querySelector('dialog[open]'));
    const shown = await s.page.evaluate(() => ({
      caption: document.querySelector('dialog .rofo-box-caption').textContent,
      text: document.querySelector('dialog p').textContent,
      forms: document.querySelectorAll('.rofo-form').length,
    }));
    assert.deepEqual(shown, { caption: 'rofo', text: message, forms: 0 });
    await s.page.click('dialog button');
    // The box leaves on its close event, a task after the click; nothing
    // else may be left on the page.
    await waitFor(s.page, () => document.querySelectorAll('dialog').length === 0, undefined, { timeout: 2000 });
    assert.equal(await s.page.evaluate(() => document.querySelectorAll('dialog, .rofo-form, canvas').length), 0);
    assert.deepEqual(s.errors.map(String), [], 'and the page raised no error');
  });
}
