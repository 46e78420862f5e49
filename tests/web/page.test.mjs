// The game's page in Debian's Chromium: start-up, touch, sound, the road to the
// workshop, and the parent gate in front of every link.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import * as h from './harness.mjs';

const served = h.servedBrowser();

test('the page shows the splash within 5 s, a touch skips it and the title music starts', async () => {
  const started = Date.now();
  const { page, context, errors } = await h.openPage(served.browser, served.service.url);
  await h.until(page, (t) => h.at(t, 'game.loading')?.visible, 5000, 'the splash');
  assert.ok(Date.now() - started < 5000);
  assert.equal(await page.evaluate(() => Module.audioContext?.state ?? 'none') === 'running', false,
    'no sound before the first tap');

  await h.tapAt(page, 'game.loading');
  await h.until(page, (t) => h.label(t) === 'start', 5000, 'the title');
  await page.waitForFunction(() => Module.audioContext.state === 'running', null, { timeout: 5000 });
  const log = await page.evaluate(() => Module.soundLog);
  assert.ok(log.some((e) => e.event === 'play' && e.sound === 'bgm1' && e.channel === 'bg'), JSON.stringify(log));
  assert.deepEqual(errors, []);
  await context.close();
});

// The two walks below run on held pages: their frames go one by one, as the
// test's input and checks ask, so a loaded machine makes them slower only.
test('by touch: the title, the carousel swiped to animal 2, its card, the workshop', async () => {
  const { page, context, errors } = await h.openHeldPage(served.browser, served.service.url);
  await h.advanceUntil(page, (t) => h.at(t, 'game.loading')?.visible, 'the splash');
  await h.tapAt(page, 'game.loading');
  await h.advanceUntil(page, (t) => h.at(t, 'game.title')?.currentFrame >= 120, 'the title settled', { step: 10 });
  await h.tapAt(page, 'game.title.bt');
  await h.advanceUntil(page, (t) => h.label(t) === 'game1', 'the carousel');

  await h.swipe(page, { x: 450, y: 450 }, { x: 150, y: 450 }, () => h.advance(page, 1));
  await h.advanceUntil(page, (t) => h.at(t, 'game.carousel.box.bt2')?.x === 0, 'animal 2 in front');
  await h.tapAt(page, 'game.carousel.box.bt2');
  const t = await h.advanceUntil(page, (t) => h.label(t) === 'game2', 'the workshop');
  assert.equal(t.props.doid, 2);
  assert.deepEqual(errors, []);
  await context.close();
});

test('on an Android phone a promotion item opens its store page in a new tab only past the parent gate', async () => {
  const { page, context, errors } = await h.openHeldPage(served.browser, served.service.url, { userAgent: h.androidPhone });
  const tabs = [];
  context.on('page', (p) => tabs.push(p));
  await h.advanceUntil(page, (t) => h.at(t, 'game.loading')?.visible, 'the splash');
  await h.tapAt(page, 'game.loading');
  // The configuration and the bundle come in real time, however many frames that is.
  await h.advanceUntil(page, (t) => h.label(t) === 'start' && h.at(t, 'crossPromo')?.visible &&
    h.at(t, 'crossPromo.cpItemsLayer.c2')?.visible, 'the promotion items on the title', { frames: Infinity, step: 10 });

  const gate = (t) => h.at(t, 'externalRes.parentCheck');
  const input = (t) => h.at(gate(t), 'content.inputView');
  const answer = async (right) => {
    const g = gate(await h.tree(page));
    const text = (p) => h.at(g, p).text;
    const sum = String(Number(text('content.inputView.add1')) + Number(text('content.inputView.add2')));
    for (let i = 1; i <= 5; ++i)
      if ((text(`content.option${i}.numTxt`) === sum) === right) return h.tapAt(page, `externalRes.parentCheck.content.option${i}`);
    throw new Error('no option to tap');
  };
  const links = () => page.evaluate(() => Module.linkLog || []);

  // The gate's answers rest, dimmed, before it takes one.
  const awake = (t) => gate(t)?.visible && h.at(gate(t), 'content.option1').alpha === 1;
  await h.tapAt(page, 'crossPromo.cpItemsLayer.c2');
  const asked = await h.advanceUntil(page, awake, 'the gate, its answers awake');
  assert.deepEqual(await links(), [], 'the item itself opens nothing');
  await answer(false);
  await h.advanceUntil(page, (t) => input(t).x !== input(asked).x, 'the sum shaking off a wrong answer');
  await h.advanceUntil(page, (t) => !gate(t).visible, 'a wrong answer ending the attempt');
  assert.deepEqual(await links(), []);

  await h.tapAt(page, 'crossPromo.cpItemsLayer.c2');
  await h.advanceUntil(page, awake, 'the gate again, after a longer rest');
  const opening = context.waitForEvent('page', { timeout: h.patience });
  await answer(true);
  await h.advanceUntil(page, (t) => !gate(t).visible, 'the gate passed');
  const opened = await links();
  assert.equal(opened.length, 1);
  assert.match(opened[0], /^https:\/\/play\.google\.com\/store\/apps\/details\?id=com\.example\.[a-z]+$/);
  await opening;
  assert.equal(tabs.length, 1, 'one new tab');
  assert.deepEqual(errors, []);
  await context.close();
});
