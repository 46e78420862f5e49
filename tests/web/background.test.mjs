// The page hidden and shown again, for real (its window minimised and
// restored): hiding is deactivate, and the music mutes although a hidden page
// gets no animation frames; showing it is activate, and the music comes back
// at the volume it played at.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import * as h from './harness.mjs';
import { openMinimisable } from './minimisable.mjs';

const served = h.servedBrowser();

test('hidden, the page mutes the music; shown again, it plays on at its own volume', async () => {
  const page = await openMinimisable(served.browser, `${served.service.url}/`);
  const until = (test, what) => h.until(page, test, h.patience, what);
  const logged = (entry, what) => page.waitFor((entry) => (Module.soundLog || []).some((e) =>
    Object.keys(entry).every((k) => e[k] === entry[k])), entry, h.patience, what);

  await until((t) => h.at(t, 'game.loading')?.visible, 'the splash');
  await page.click(270, 480);  // skips the splash; the first tap also lets the page play sound
  await until((t) => h.label(t) === 'start', 'the title');
  await logged({ event: 'play', sound: 'bgm1', channel: 'bg' }, 'the title music');
  await page.waitFor(() => Module.audioContext.state === 'running', null, h.patience, 'sound running');

  await page.minimise();
  await page.waitFor(() => document.hidden, null, h.patience, 'the page hidden');
  await logged({ event: 'volume', sound: 'bgm1', volume: 0 }, 'the music muted');

  await page.restore();
  await page.waitFor(() => !document.hidden, null, h.patience, 'the page shown');
  await logged({ event: 'master', volume: 1 }, 'the full master volume');
  const own = await page.evaluate(() => Module.soundLog.find((e) => e.event === 'play' && e.sound === 'bgm1').volume);
  assert.ok(own > 0);
  await logged({ event: 'volume', sound: 'bgm1', volume: own }, 'the music back at its own volume');
  assert.deepEqual(page.errors, []);
  await page.close();
});
