// Reads the page's canvas back into the 80 x 24 grid of characters and colours, as the
// native tests' screen reader reads a window: each cell against every printable glyph
// drawn in the page, in the canvas's own font, at the same fraction of a pixel.

'use strict';

// Runs in the page. Cells are read on whole columns and on the thirds of a cell the
// counters stand on; a cell that matches no glyph on any reads '?'. Colours are
// r g y b m c w, from the brightest pixel of the glyph's ink; '.' where nothing shows.
function readCanvas(options) {
  const COLUMNS = 80;
  const ROWS = 24;
  const OFFSETS = [0, 1 / 3, 2 / 3];
  // A reading counts as a glyph when it differs from it by less than this share of the
  // glyph's own ink; neighbours' overhangs stay well below it.
  const TOLERANCE = 0.35;
  const FIRST = 33;
  const LAST = 126;

  const canvas = document.querySelector(options.selector);
  // The page's font, once it has come in: until then nothing shows.
  const face = Array.from(document.fonts).find((f) => f.status === 'loaded');
  if (!canvas || !face || canvas.width === 0) {
    const blank = Array(ROWS).fill(' '.repeat(COLUMNS));
    return { text: blank, colors: Array(ROWS).fill('.'.repeat(COLUMNS)) };
  }
  // The grid keeps its shape inside the canvas, centred between bars.
  const gridWidth = Math.min(canvas.width, (canvas.height * 4) / 3);
  const cell = { width: gridWidth / COLUMNS, height: (gridWidth * 3) / 4 / ROWS };
  const left = Math.round((canvas.width - gridWidth) / 2);
  const top = Math.round((canvas.height - cell.height * ROWS) / 2);
  let phases = 1;
  while (phases <= 5 && Math.floor(cell.width * phases) !== cell.width * phases) {
    phases++;
  }
  if (phases > 5) {
    throw new Error(`cells of ${cell.width} pixels never come back to the same fraction`);
  }
  const size = Math.floor(2 * Math.min(cell.width, cell.height));
  const font = `bold ${size}px ${face.family}`;

  const ink = (data, i) => Math.max(data[i], data[i + 1], data[i + 2]);
  // The pixels of the cell whose corner is at (x, y): its own black background, from a
  // tenth of a cell left of the glyph and a fifth of a cell down, as indices into data.
  const cellPixels = (x, y, width) => {
    const indices = [];
    const fromX = Math.ceil(x - cell.width / 10 - 0.5);
    const toX = Math.ceil(x - cell.width / 10 + cell.width - 0.5);
    const fromY = Math.ceil(y + cell.height / 5 - 0.5);
    const toY = Math.ceil(y + cell.height - 0.5);
    for (let py = fromY; py < toY; py++) {
      for (let px = fromX; px < toX; px++) {
        indices.push(px >= 0 && px < width ? (py * width + px) * 4 : -1);
      }
    }
    return indices;
  };
  const intensities = (data, indices) => indices.map((i) => (i < 0 ? 0 : ink(data, i)));

  // One sheet a fraction: every glyph at every phase, a block of two phases' width
  // apart, so that no glyph reaches another's pixels.
  const key = `${font}/${cell.width}/${cell.height}`;
  if (!window.twReaderTemplates || window.twReaderTemplates.key !== key) {
    const glyphs = LAST - FIRST + 1;
    const block = Math.round(2 * phases * cell.width);
    const perRow = 16;
    const sheet = document.createElement('canvas');
    sheet.width = block * perRow;
    sheet.height = Math.ceil((glyphs * phases) / perRow) * 2 * Math.ceil(cell.height);
    const context = sheet.getContext('2d');
    const templates = OFFSETS.map((offset) => {
      context.fillStyle = '#000';
      context.fillRect(0, 0, sheet.width, sheet.height);
      context.font = font;
      context.textBaseline = 'alphabetic';
      context.textAlign = 'left';
      context.fillStyle = '#fff';
      const placed = [];
      for (let g = 0; g < glyphs; g++) {
        for (let phase = 0; phase < phases; phase++) {
          const slot = g * phases + phase;
          const x = (slot % perRow) * block + (phase + offset) * cell.width;
          const y = Math.floor(slot / perRow) * 2 * Math.ceil(cell.height);
          context.fillText(String.fromCharCode(FIRST + g), x, y + size);
          placed.push({ ch: String.fromCharCode(FIRST + g), phase, x, y });
        }
      }
      const data = context.getImageData(0, 0, sheet.width, sheet.height).data;
      return placed.map((t) => {
        const values = intensities(data, cellPixels(t.x, t.y, sheet.width));
        return { ch: t.ch, phase: t.phase, values, total: values.reduce((a, b) => a + b, 0) };
      });
    });
    window.twReaderTemplates = { key, templates };
  }
  const { templates } = window.twReaderTemplates;

  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const readCell = (column, row, o) => {
    const x = left + (column + OFFSETS[o]) * cell.width;
    const indices = cellPixels(x, top + row * cell.height, canvas.width);
    const values = intensities(data, indices);
    let best = values.reduce((a, b) => a + b, 0);
    if (best === 0) {
      return { ch: ' ', color: '.' };
    }
    let match = null;
    for (const candidate of templates[o]) {
      if (candidate.phase !== column % phases) {
        continue;
      }
      let difference = 0;
      for (let i = 0; i < values.length && difference < best; i++) {
        difference += Math.abs(values[i] - candidate.values[i]);
      }
      if (difference < best) {
        best = difference;
        match = candidate;
      }
    }
    // Nothing closer than no glyph at all: blank.
    if (match === null) {
      return { ch: ' ', color: '.' };
    }
    let brightest = -1;
    for (let i = 0; i < values.length; i++) {
      if (match.values[i] > 0 && (brightest < 0 || values[i] > values[brightest])) {
        brightest = i;
      }
    }
    let color = '.';
    if (brightest >= 0 && values[brightest] > 0) {
      const p = indices[brightest];
      const strongest = ink(data, p);
      const bits = (data[p] * 2 > strongest ? 1 : 0) | (data[p + 1] * 2 > strongest ? 2 : 0) |
        (data[p + 2] * 2 > strongest ? 4 : 0);
      color = '.rgybmcw'[bits];
    }
    return { ch: best < TOLERANCE * match.total ? match.ch : '?', color };
  };

  const screen = { text: [], colors: [] };
  for (let row = 0; row < ROWS; row++) {
    let text = '';
    let colors = '';
    for (let column = 0; column < COLUMNS; column++) {
      // A cell is the glyph it matches on its own fraction of a cell; blank when it is
      // blank on any, unreadable when it is neither.
      let reading = { ch: '?', color: '.' };
      for (let o = 0; o < OFFSETS.length; o++) {
        const read = readCell(column, row, o);
        if (read.ch !== ' ' && read.ch !== '?') {
          reading = read;
          break;
        }
        if (read.ch === ' ') {
          reading = { ch: ' ', color: '.' };
        }
      }
      text += reading.ch;
      colors += reading.color;
    }
    screen.text.push(text);
    screen.colors.push(colors);
  }
  return screen;
}

// The page's grid now: { text, colors }, 24 strings of 80 each.
// Blank until the page has a canvas and its font.
function readScreen(page, { selector = 'canvas' } = {}) {
  return page.evaluate(readCanvas, { selector });
}

// Runs in the page: a print of the canvas's pixels and, given options.shot (a PNG
// address of the page where the canvas is), how many of the canvas's pixels the page
// shows otherwise, and the first such pixel's place.
async function compareCanvas(options) {
  const canvas = document.querySelector(options.selector);
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let print = 0;
  for (let i = 0; i < data.length; i += 4) {
    print = (Math.imul(print, 31) + data[i] + (data[i + 1] << 8) + (data[i + 2] << 16)) | 0;
  }
  const found = { print, covered: 0, first: null };
  if (options.shot) {
    const shot = new Image();
    shot.src = options.shot;
    await shot.decode();
    const seen = document.createElement('canvas');
    seen.width = canvas.width;
    seen.height = canvas.height;
    seen.getContext('2d').drawImage(shot, 0, 0);
    const shown = seen.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < data.length; i += 4) {
      if (shown[i] !== data[i] || shown[i + 1] !== data[i + 1] || shown[i + 2] !== data[i + 2]) {
        found.first = found.first || { x: (i / 4) % canvas.width, y: Math.floor(i / 4 / canvas.width) };
        found.covered++;
      }
    }
  }
  return found;
}

// How much of the canvas the page covers with something of its own (one device pixel a
// CSS pixel): { covered, first }, the count of its pixels that show otherwise than it
// has them and the first one's { x, y } in canvas pixels. The page is taken between two
// looks at the canvas that find it the same, so that no frame comes in between.
async function coverOfCanvas(page, { selector = 'canvas' } = {}) {
  for (;;) {
    const before = await page.evaluate(compareCanvas, { selector });
    const clip = await page.$eval(selector, (canvas) => {
      const rect = canvas.getBoundingClientRect();
      return { x: rect.left, y: rect.top, width: rect.width, height: rect.height };
    });
    const shot = 'data:image/png;base64,' + await page.screenshot({ clip, encoding: 'base64' });
    const after = await page.evaluate(compareCanvas, { selector, shot });
    if (after.print === before.print) {
      return { covered: after.covered, first: after.first };
    }
  }
}

module.exports = { readScreen, coverOfCanvas };
