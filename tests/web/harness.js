// The browser build in a real headless chromium: a static server for the build's folder
// on a free localhost port, the browser, and pages whose every console message and
// error is kept, for the browser tests and the browser benchmark.

'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const SOURCE_DIR = path.resolve(__dirname, '..', '..');
const WEB_DIR = process.env.TW_WEB_DIR || path.join(SOURCE_DIR, 'build', 'web');
// Debian's chromium; nothing is downloaded.
const CHROMIUM = process.env.TW_CHROMIUM || '/usr/bin/chromium';

// Frames stepped on a loaded 2-CPU machine come late: every wait is for a state, polled,
// and gives up only after this long.
const PATIENCE_MS = 120000;
// The page's bar of its own controls below the canvas, in CSS pixels (web/index.html).
const CONTROLS_HEIGHT = 24;
// The grid's own 1024 x 768, so that the canvas is read at its native size.
const VIEWPORT = { width: 1024, height: 768 + CONTROLS_HEIGHT };

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.demo': 'text/plain; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
};

// Serves the folder as any static host would; resolves to { url, close }.
function serve(folder = WEB_DIR) {
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    throw new Error(`no browser build in ${folder} (tools/build-web.sh builds it)`);
  }
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, wanted.endsWith('/') ? wanted + 'index.html' : wanted);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

function launch() {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    defaultViewport: VIEWPORT,
    args: ['--no-sandbox', `--window-size=${VIEWPORT.width},${VIEWPORT.height}`, '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
    protocolTimeout: PATIENCE_MS,
  });
}

// A page of the browser that keeps its console: `log` holds { type, text } of every
// message in order, `errors` every console error, page error and failed request.
async function openPage(browser, url) {
  const page = await browser.newPage();
  const log = [];
  const errors = [];
  page.on('console', (message) => {
    const entry = { type: message.type(), text: message.text() };
    log.push(entry);
    if (entry.type === 'error') {
      errors.push(`console error: ${entry.text}`);
    }
  });
  page.on('pageerror', (error) => errors.push(`page error: ${error.message || error}`));
  page.on('requestfailed', (request) =>
    errors.push(`request failed: ${request.url()} ${request.failure().errorText}`));
  page.on('response', (response) => {
    if (response.status() >= 400) {
      errors.push(`HTTP ${response.status()}: ${response.url()}`);
    }
  });
  page.setDefaultTimeout(PATIENCE_MS);
  if (url !== undefined) {
    await page.goto(url, { waitUntil: 'load' });
  }
  return { page, log, errors };
}

// Polls `probe` (an async function) until it returns something truthy, and returns that;
// throws, naming what was awaited and the last value seen, after `timeout` ms.
async function waitFor(what, probe, timeout = PATIENCE_MS) {
  const giveUp = Date.now() + timeout;
  let last;
  for (;;) {
    last = await probe();
    if (last) {
      return last;
    }
    if (Date.now() > giveUp) {
      throw new Error(`timed out waiting for ${what}; last seen: ${JSON.stringify(last)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

module.exports = { SOURCE_DIR, WEB_DIR, VIEWPORT, serve, launch, openPage, waitFor };
