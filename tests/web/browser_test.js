#!/usr/bin/env node
// The browser build in a real headless chromium. `browser_test.js --list` names the
// cases; `browser_test.js CASE` runs one in this process and exits 0 when it passed.
// Every case also fails on any console error, page error or failed request.

'use strict';

const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { SOURCE_DIR, serve, launch, openPage, waitFor } = require('./harness');
const { readScreen, coverOfCanvas } = require('./reader');

const NATIVE_SCREEN = process.env.TW_NATIVE_SCREEN || '';
const NATIVE_SOUNDS = process.env.TW_NATIVE_SOUNDS || path.join(SOURCE_DIR, 'build', 'run', 'sounds');
// Frames of the native start screen read: more than a cycle of its blinking prompt.
const NATIVE_FRAMES = 90;

// The row the swinging crate's top stands on, and the tower base's middle column.
const CRATE_ROW = 4;
const TOWER_COLUMN = 40;
// A crate dropped this near the middle lands on the base (21 cells wide, the crate 11),
// with a few frames to spare for the key's way into the page.
const DROP_REACH = 6;

// Pages of many shapes: the default, wide, tall, small and the grid's own shape.
const PAGE_SIZES = [[1024, 792], [1024, 768], [1280, 577], [1920, 1080], [800, 1000], [640, 480],
  [480, 200], [1600, 1224]];

function fail(message) {
  throw new Error(message);
}

const shows = (screen, text) => screen.text.some((row) => row.includes(text));

// Waits as waitFor does, and gives up at once when the page reports an error.
function until(session, what, probe) {
  return waitFor(what, () => {
    if (session.errors.length > 0) {
      fail(`errors in the page while waiting for ${what}:\n${session.errors.join('\n')}`);
    }
    return probe();
  });
}

// The page's screen once some row holds the text.
function screenShowing(session, text) {
  return until(session, `"${text}" on the canvas`, async () => {
    const screen = await readScreen(session.page);
    return shows(screen, text) && screen;
  });
}

function screenNotShowing(session, text) {
  return until(session, `"${text}" gone from the canvas`, async () => {
    const screen = await readScreen(session.page);
    return !shows(screen, text) && screen;
  });
}

// The swinging crate's middle column, or null when none shows.
function crateColumn(screen) {
  const match = /#=========#/.exec(screen.text[CRATE_ROW]);
  return match ? match.index + 5 : null;
}

// After the page has drawn this many more frames of its own.
function animationFrames(page, count) {
  return page.evaluate(
    (wanted) =>
      new Promise((resolve) => {
        let seen = 0;
        const next = () => (++seen >= wanted ? resolve() : requestAnimationFrame(next));
        requestAnimationFrame(next);
      }),
    count);
}

// The page at the start screen.
async function startScreen(session) {
  await screenShowing(session, 'PRESS SPACE');
}

// Space released on the start screen, and the game's points display up.
async function startGame(session) {
  await startScreen(session);
  await session.page.keyboard.press('Space');
  await screenShowing(session, 'Points: 0');
  await until(session, 'the first crate swinging', async () =>
    crateColumn(await readScreen(session.page)) !== null);
}

// Drops the crate as it comes over the tower; true once it landed (the points show
// `after`), false when the game ended instead.
async function dropOnTower(session, after) {
  const { page } = session;
  await until(session, 'the crate over the tower', async () => {
    const column = crateColumn(await readScreen(page));
    return column !== null && Math.abs(column - TOWER_COLUMN) <= DROP_REACH;
  });
  await page.keyboard.down('Space');
  await page.keyboard.up('Space');
  const outcome = await until(session, 'the crate landing or the game ending', async () => {
    const screen = await readScreen(page);
    if (shows(screen, `Points: ${after}`)) {
      return 'landed';
    }
    return shows(screen, 'The tower has come to an end.') ? 'lost' : null;
  });
  return outcome === 'landed';
}

// The native start screen's pictures, each { text, colors }.
function nativeStartScreens() {
  if (!NATIVE_SCREEN) {
    fail('TW_NATIVE_SCREEN names no native_screen program');
  }
  const output = execFileSync(NATIVE_SCREEN, [String(NATIVE_FRAMES)], { encoding: 'utf8' });
  return output.split('\n\n').filter((block) => block.trim() !== '').map((block) => {
    const rows = block.split('\n');
    return { text: rows.slice(0, 24), colors: rows.slice(24, 48) };
  });
}

function differences(screen, expected) {
  const lines = [];
  for (let row = 0; row < 24; row++) {
    if (screen.text[row] !== expected.text[row]) {
      lines.push(`row ${row} reads   "${screen.text[row]}"\n       expected "${expected.text[row]}"`);
    }
    if (screen.colors[row] !== expected.colors[row]) {
      lines.push(`row ${row} colours  ${screen.colors[row]}\n       expected ${expected.colors[row]}`);
    }
  }
  return lines;
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

const CASES = [
  {
    // Cell by cell, characters and colours, the picture the native window shows at one
    // of the same frames; and the page shows it whole, with nothing of its own over it.
    name: 'StartScreen.ShowsTheNativePicture',
    async run(session) {
      const natives = nativeStartScreens();
      let closest = null;
      try {
        await until(session, 'the native start screen on the canvas', async () => {
          const screen = await readScreen(session.page);
          const compared = natives.map((native) => differences(screen, native));
          closest = compared.reduce((a, b) => (b.length < a.length ? b : a));
          return closest.length === 0;
        });
      } catch (error) {
        fail(`${error.message}\n${(closest || []).join('\n')}`);
      }
      const { covered, first } = await coverOfCanvas(session.page);
      if (covered > 0) {
        fail(`the page covers ${covered} pixels of the canvas, the first at ${JSON.stringify(first)}`);
      }
    },
  },
  {
    // At every shape of the page, each of its own controls in sight and off the grid.
    name: 'Page.ControlsStayOffTheGrid',
    async run(session) {
      const { page } = session;
      await startScreen(session);
      for (const [width, height] of PAGE_SIZES) {
        await page.setViewport({ width, height });
        const found = await until(session, `the grid fitted to ${width} x ${height}`, () =>
          page.evaluate(() => {
            const canvas = document.getElementById('canvas');
            const box = canvas.getBoundingClientRect();
            if (canvas.width !== Math.round(box.width) || canvas.height !== Math.round(box.height)) {
              return null;
            }
            // The grid keeps its shape inside the canvas, centred between bars.
            const gridWidth = Math.min(box.width, (box.height * 4) / 3);
            const grid = {
              left: box.left + (box.width - gridWidth) / 2,
              top: box.top + (box.height - (gridWidth * 3) / 4) / 2,
            };
            grid.right = grid.left + gridWidth;
            grid.bottom = grid.top + (gridWidth * 3) / 4;
            const controls = ['sound', 'save'].map((id) => {
              const r = document.getElementById(id).getBoundingClientRect();
              return { id, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
            });
            return { grid, controls };
          }));
        for (const control of found.controls) {
          const at = `at ${width} x ${height}, #${control.id} ${JSON.stringify(control)}`;
          if (control.left < 0 || control.top < 0 || control.right > width || control.bottom > height) {
            fail(`${at} is not all in sight`);
          }
          const { grid } = found;
          if (control.left < grid.right && control.right > grid.left &&
              control.top < grid.bottom && control.bottom > grid.top) {
            fail(`${at} lies over the grid ${JSON.stringify(grid)}`);
          }
        }
      }
    },
  },
  {
    // As in the window: Alt+Enter there and back, F11 left to the browser.
    name: 'Fullscreen.AltEnterSwitchesTheCanvas',
    async run(session) {
      const { page } = session;
      await startScreen(session);
      const fullscreen = () => page.evaluate(() =>
        (document.fullscreenElement ? document.fullscreenElement.id : null));
      const altEnter = async () => {
        await page.keyboard.down('Alt');
        await page.keyboard.press('Enter');
        await page.keyboard.up('Alt');
      };
      await altEnter();
      await until(session, 'the canvas fullscreen', async () => (await fullscreen()) === 'canvas');
      await until(session, 'the grid fitted to the screen', () => page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return canvas.width === Math.round(canvas.getBoundingClientRect().width) &&
          canvas.height === Math.round(canvas.getBoundingClientRect().height);
      }));
      await screenShowing(session, 'PRESS SPACE');
      await altEnter();
      await until(session, 'the page out of fullscreen', async () => (await fullscreen()) === null);
    },
  },
  {
    name: 'Game.SpaceStartsAGameAndACrateLands',
    async run(session) {
      await startGame(session);
      const screen = await readScreen(session.page);
      if (!shows(screen, 'Cash Spent: $ 1')) {
        fail(`the cash display does not count the game:\n${screen.text[22]}`);
      }
      // A key's way into the page is slower on a busy machine; a crate that missed for
      // it gets another game, in the page loaded afresh.
      for (let game = 1; ; game++) {
        if (await dropOnTower(session, 10)) {
          return;
        }
        if (game === 3) {
          fail('three crates dropped over the tower, none landed');
        }
        console.log(`the crate of game ${game} missed the tower; another game`);
        await session.page.reload({ waitUntil: 'load' });
        await startGame(session);
      }
    },
  },
  {
    name: 'Pause.PStopsTheGameAndPGoesOn',
    async run(session) {
      await startGame(session);
      await session.page.keyboard.press('KeyP');
      const paused = await screenShowing(session, 'PAUSED');
      await animationFrames(session.page, 30);
      const later = await readScreen(session.page);
      if (crateColumn(later) !== crateColumn(paused) || !shows(later, 'PAUSED')) {
        fail(`the paused game moved on:\n${later.text.join('\n')}`);
      }
      await session.page.keyboard.press('KeyP');
      await screenNotShowing(session, 'PAUSED');
      await until(session, 'the crate swinging again', async () =>
        crateColumn(await readScreen(session.page)) !== crateColumn(paused));
    },
  },
  {
    // Another tab in front takes the focus from the game's, as another window does.
    name: 'Pause.LosingTheFocusPausesUntilP',
    async run(session, browser) {
      await startGame(session);
      const other = await browser.newPage();
      await other.bringToFront();
      await until(session, 'the game losing the focus', () =>
        session.page.evaluate(() => !document.hasFocus()));
      await session.page.bringToFront();
      await other.close();
      const paused = await screenShowing(session, 'PAUSED');
      await animationFrames(session.page, 30);
      const later = await readScreen(session.page);
      if (crateColumn(later) !== crateColumn(paused) || !shows(later, 'PAUSED')) {
        fail(`the game went on when the focus came back:\n${later.text.join('\n')}`);
      }
      await session.page.keyboard.press('KeyP');
      await screenNotShowing(session, 'PAUSED');
    },
  },
  {
    // The page renders the game's sounds at load: the same bytes the native build's
    // synthesizer wrote.
    name: 'Sounds.RenderedAsTheNativeBuildRendersThem',
    async run(session) {
      const natives = fs.readdirSync(NATIVE_SOUNDS).filter((file) => file.endsWith('.wav')).sort();
      if (natives.length === 0) {
        fail(`no native sounds in ${NATIVE_SOUNDS}`);
      }
      await startScreen(session);
      const rendered = await session.page.evaluate(async (names) => {
        const digests = {};
        for (const name of names) {
          const bytes = FS.readFile(`/sounds/${name}`);
          const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
          digests[name] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
        }
        return digests;
      }, natives);
      for (const name of natives) {
        const expected = sha256(fs.readFileSync(path.join(NATIVE_SOUNDS, name)));
        if (rendered[name] !== expected) {
          fail(`sounds/${name} in the page is not the native build's`);
        }
      }
    },
  },
];

// Each shipped demo replays in the page to the summary its recording printed.
for (const demo of fs.readdirSync(path.join(SOURCE_DIR, 'demos')).filter((f) => f.endsWith('.demo')).sort()) {
  const name = path.basename(demo, '.demo');
  CASES.push({
    name: `Demo.${name}`,
    query: `?play=demos/${demo}`,
    async run(session) {
      const summary = fs.readFileSync(path.join(SOURCE_DIR, 'demos', `${name}.summary`), 'utf8')
        .split('\n').filter((line) => line !== '');
      const printed = () => session.log.map((entry) => entry.text).filter((text) => /^game \d+: /.test(text));
      await until(session, `${summary.length} summary lines in the console`, () =>
        printed().length >= summary.length);
      // A line too many would come with the next frames.
      await animationFrames(session.page, 30);
      if (printed().join('\n') !== summary.join('\n')) {
        fail(`the console says\n${printed().join('\n')}\ninstead of\n${summary.join('\n')}`);
      }
    },
  });
}

async function runCase(test) {
  const server = await serve();
  const browser = await launch();
  try {
    const session = await openPage(browser, server.url + 'index.html' + (test.query || ''));
    await test.run(session, browser);
    if (session.errors.length > 0) {
      fail(`errors in the page:\n${session.errors.join('\n')}`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

async function main(argv) {
  if (argv[0] === '--list') {
    CASES.forEach((test) => console.log(test.name));
    return 0;
  }
  const test = CASES.find((candidate) => candidate.name === argv[0]);
  if (argv.length !== 1 || !test) {
    console.error('usage: browser_test.js --list | CASE');
    return 2;
  }
  try {
    await runCase(test);
    console.log(`${test.name}: passed`);
    return 0;
  } catch (error) {
    console.error(`${test.name}: FAILED\n${error.stack || error}`);
    return 1;
  }
}

main(process.argv.slice(2)).then((status) => process.exit(status));
