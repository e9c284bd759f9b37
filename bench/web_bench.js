#!/usr/bin/env node
// The browser build in headless chromium on this machine: what a player downloads (every
// file of build/web/, raw and compressed with gzip -9), how long the page takes to its
// first frame, and the script time of each game frame (performance.now() around the
// frame step) over the shipped prize demo, which plays 50 crates through every modifier.
// Prints figures and checks nothing. Usage: web_bench.js [LOADS], LOADS page loads timed
// (5 unless given).

'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { WEB_DIR, serve, launch, openPage, waitFor } = require('../tests/web/harness');

const DEMO = 'demos/prize-cool.demo';
const DOWNLOAD_GOAL = 1.5e6;
const FRAME_GOAL_MS = 4;

function filesUnder(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(file) : [file];
  });
}

const megabytes = (bytes) => `${(bytes / 1e6).toFixed(3)} MB`;

function downloadSize() {
  console.log(`Download: every file of ${WEB_DIR}`);
  let raw = 0;
  let compressed = 0;
  for (const file of filesUnder(WEB_DIR).sort()) {
    const bytes = fs.readFileSync(file);
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    compressed += gzipped;
    console.log(`  ${path.relative(WEB_DIR, file).padEnd(28)} ${String(bytes.length).padStart(9)} bytes` +
      `  gzip -9 ${String(gzipped).padStart(9)}`);
  }
  console.log(`  ${'whole download'.padEnd(28)} ${megabytes(raw).padStart(15)}  gzip -9 ${megabytes(compressed)}` +
    ` (goal: under ${megabytes(DOWNLOAD_GOAL)} compressed)`);
}

// Until the first animation frame that leaves ink on the canvas, each frame's end is
// looked at; the time is from the start of the navigation.
function watchFirstFrame() {
  const original = window.requestAnimationFrame.bind(window);
  window.twFirstFrame = null;
  window.requestAnimationFrame = (callback) => original((now) => {
    callback(now);
    if (window.twFirstFrame !== null) {
      return;
    }
    const canvas = document.querySelector('canvas');
    const context = canvas && canvas.width > 0 ? canvas.getContext('2d') : null;
    if (!context) {
      return;
    }
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] + data[i + 1] + data[i + 2] > 0) {
        window.twFirstFrame = performance.now();
        return;
      }
    }
  });
}

const median = (sorted) => sorted[Math.floor(sorted.length / 2)];
const percentile = (sorted, share) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];

async function loadTime(browser, url, loads) {
  const times = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(watchFirstFrame);
    await page.goto(url, { waitUntil: 'load' });
    times.push(await waitFor('the first frame', () => page.evaluate(() => window.twFirstFrame)));
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`Load to the first frame (${loads} fresh loads, nothing cached): median ` +
    `${median(times).toFixed(0)} ms, from ${times[0].toFixed(0)} to ${times[times.length - 1].toFixed(0)} ms`);
}

async function frameTimes(browser, url) {
  const session = await openPage(browser, `${url}index.html?play=${DEMO}`);
  await waitFor('the page running', () => session.page.evaluate(() => typeof Module === 'object' && Module.calledRun));
  await session.page.evaluate(() => {
    window.twFrameTimes = [];
    Module.onFrameStepped = (ms) => window.twFrameTimes.push(ms);
  });
  await waitFor('the demo replayed', () => session.log.some((entry) => /^game \d+: /.test(entry.text)), 600000);
  const times = (await session.page.evaluate(() => window.twFrameTimes)).sort((a, b) => a - b);
  if (times.length === 0) {
    console.log('Frame script time: the page reported no frames (Module.onFrameStepped)');
    return;
  }
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  console.log(`Frame script time over ${DEMO} (${times.length} frames): mean ${mean.toFixed(3)} ms, ` +
    `median ${median(times).toFixed(3)} ms, 95th percentile ${percentile(times, 0.95).toFixed(3)} ms, ` +
    `most ${times[times.length - 1].toFixed(3)} ms (goal: well under ${FRAME_GOAL_MS} ms)`);
  if (session.errors.length > 0) {
    console.log(`Errors in the page:\n  ${session.errors.join('\n  ')}`);
  }
}

async function main() {
  const loads = Number(process.argv[2] || 5);
  downloadSize();
  const server = await serve();
  const browser = await launch();
  try {
    console.log(`Chromium ${await browser.version()}, headless`);
    await loadTime(browser, `${server.url}index.html`, loads);
    await frameTimes(browser, server.url);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
