// The page's frame times beside the native renderer's, in one run: the title
// while its animals wave and the carousel while it idles, at 1080 x 1920, each
// frame one step of logic plus the repaint of what changed. The page runs held
// (frames advanced here, on a virtual clock) in headless Chromium on one core;
// the native figures come from screens_bench run with it on the same core.
//   node bench/web/frames.mjs [CORE]   (after scripts/web's build and the bench build)
import { execFileSync } from 'node:child_process';
import path from 'node:path';

import * as h from '../../tests/web/harness.mjs';

const core = process.argv[2] || '1';
const bench = process.env.CUPZOO_SCREENS_BENCH || path.join(h.root, 'build/bench/bench/render/screens_bench');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function nativeFrames() {
  const out = execFileSync('taskset', ['-c', core, bench, '--benchmark_filter=Title|Carousel', '--benchmark_format=json'],
    { cwd: h.root, encoding: 'utf8' });
  const times = {};
  for (const b of JSON.parse(out).benchmarks) times[b.name.replace(/\/.*/, '')] = b.real_time;
  return { title: times.BM_TitleFrame, carousel: times.BM_CarouselFrame };
}

async function pageFrames() {
  const service = await h.startService();
  const browser = await h.launch();
  try {
    const plain = await h.openPage(browser, service.url, { width: 540, height: 960, scale: 2 });
    await plain.page.waitForFunction(() => Module.firstFrameAt > 0, null, { timeout: 10000 });
    const firstFrame = await plain.page.evaluate(() => Module.firstFrameAt);
    await plain.context.close();

    const { page } = await h.openHeldPage(browser, service.url, { width: 540, height: 960, scale: 2, query: 'seed=1' });
    const pid = browser.process?.()?.pid;
    if (pid) execFileSync('sh', ['-c', `for p in $(pgrep -P ${pid}) ${pid}; do taskset -a -p -c ${core} $p >/dev/null; done`]);
    const advance = (n) => h.advance(page, n);
    const timed = async (n) => {
      await page.evaluate(() => { Module.frameTimes = []; });
      await advance(n);
      return median(await page.evaluate(() => Module.frameTimes));
    };
    await advance(20);
    await h.tapAt(page, 'game.loading');
    await advance(1);
    for (let i = 0; i < 400 && h.label(await h.tree(page)) !== 'start'; ++i) await advance(1);
    await advance(150);
    const title = await timed(60);
    await h.tapAt(page, 'game.title.bt');
    for (let i = 0; i < 200 && h.label(await h.tree(page)) !== 'game1'; ++i) await advance(1);
    await advance(60);
    const carousel = await timed(60);
    return { title, carousel, firstFrame };
  } finally {
    await browser.close();
    service.stop();
  }
}

const native = nativeFrames();
const page = await pageFrames();
for (const screen of ['title', 'carousel'])
  console.log(`${screen}: page median ${page[screen].toFixed(2)} ms, native ${native[screen].toFixed(2)} ms, ratio ${(page[screen] / native[screen]).toFixed(2)}`);
console.log(`first frame ${page.firstFrame.toFixed(0)} ms after the page's navigation started`);
