// What the page draws against what the native headless runner draws for the
// same frames at the same size, both held on a fixed seed and both without the
// online content (the service refuses the configuration): the splash (its
// letters, and the Chinese caption fading in through a layer and out from the
// layer kept while only its alpha changes: both fonts), the
// title (the animals' masks), and the title turned to landscape and back,
// refitted as on the desktop and repainted in the frame of the turn. The page
// repaints only what changed and draws from kept rasters; the native shots
// are drawn from scratch.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';

import * as h from './harness.mjs';
import { canvasPng, compareWithNative, nativeRun } from './pictures.mjs';

// A channel may be off by this much where cairo and the browser antialias an
// edge or a glyph differently, and then only within a pixel of the place (see
// pictures.mjs). What is left at that is a few stray edge pixels: about a
// hundred along the splash's letters, a handful elsewhere. Breaking the page's
// canvas on purpose gives far more: masks ignored 840 (landscape) and 1609
// (title), layers never composed 2995 (the splash's fading caption), a kept
// layer shown blank 2924 (the caption fading out), the
// packaged fonts not registered 8881 (the splash).
const tolerance = 64;
const limit = 300;

const seed = 1, lang = 'zh-CN';
// Both sides offline: the probe answers, the configuration never does.
const served = h.servedBrowser(['--fail-config', '1000000']);

// Plays the same moments on a held page and, afterwards, in the native
// runner: `frames N`, `shot NAME` and `turn W H` (the page's CSS size changes;
// the native stage gets the same resize in the frame where the page delivered
// it). Then `check` sees every shot, its display tree and its wrong pixels.
async function walk({ width, height, scale }, moments, check) {
  const { page, context, errors } = await h.openHeldPage(served.browser, served.service.url,
    { width, height, scale, query: `seed=${seed}&lang=${lang}` });
  const script = [], shots = [];
  for (const [op, a, b] of moments) {
    if (op === 'frames') {
      await h.advance(page, a);
      script.push(`frames ${a}`);
    } else if (op === 'shot') {
      shots.push({ name: a, png: await canvasPng(page), tree: await h.tree(page) });
      script.push(`shot ${a}.png`);
    } else {
      await page.setViewportSize({ width: a, height: b });
      let frames = 0;
      for (;;) {
        if (++frames > 100) throw new Error(`the page did not take the size ${a} x ${b}`);
        await h.advance(page, 1);
        const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        if (size[0] === a * scale && size[1] === b * scale) break;
      }
      if (frames > 1) script.push(`frames ${frames - 1}`);
      script.push(`resize ${a * scale} ${b * scale}`, 'frames 1');
    }
  }
  const dir = nativeRun(served.service, script.join('\n') + '\n', { width: width * scale, height: height * scale, seed, lang });
  for (const shot of shots) {
    const result = await compareWithNative(page, shot.png, path.join(dir, `${shot.name}.png`), { tolerance, limit });
    check(shot, result);
  }
  // The refused configuration is the browser's one complaint.
  assert.deepEqual(errors.filter((e) => !/status of 500/.test(e)), []);
  await context.close();
}

function closeEnough(shot, result) {
  assert.ok(result.wrong <= limit, `${shot.name}: ${result.wrong} pixels wrong around ${result.where} (${result.files})`);
}

test('the splash and the title are drawn as the native renderer draws the same frames', async () => {
  await walk({ width: 540, height: 960, scale: 1 },
    [['frames', 134], ['shot', 'splash'], ['frames', 316], ['shot', 'fadeout'], ['frames', 180], ['shot', 'title']],
    closeEnough);
});

test('turned to landscape and back, the stage is refitted as on the desktop and drawn as natively', async () => {
  await walk({ width: 360, height: 640, scale: 2 },
    [['frames', 630], ['turn', 640, 360], ['shot', 'landscape'], ['frames', 30], ['turn', 360, 640], ['shot', 'portrait']],
    (shot, result) => {
      closeEnough(shot, result);
      const game = h.at(shot.tree, 'game');
      const [w, hgt] = shot.name === 'landscape' ? [1280, 720] : [720, 1280];
      assert.equal(game.scaleX, hgt / 1920);
      assert.equal(game.scaleY, hgt / 1920);
      assert.equal(game.x, w / 2 - 540 * hgt / 1920);
      assert.equal(game.y, 0);
    });
});
