// The report page of telvo-css in headless Chromium. Run by CTest with
//   TOOL (telvo-css), NODE_MODULES (where `npm ci` put playwright-core), CHROMIUM, WORK (a
//   scratch folder), EXAMPLES (examples/), SCREENSHOT (where the README's picture goes) and
//   PDFTOTEXT (poppler's pdftotext, or empty: the printed page's text is then not read).
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { test, before, after } = require('node:test');

const { launchChromium } = require('../support/headless_chromium.cjs');

const work = process.env.WORK;
const fixture = path.join(__dirname, 'data', 'fixture.css');

function report(sheet, name, cwd = undefined) {
  const out = path.join(work, name);
  execFileSync(process.env.TOOL, ['report', sheet, '-o', out], { cwd, stdio: ['ignore', 'inherit', 'inherit'] });
  return out;
}

let browser;
before(async () => {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

// Opens the page and collects its console errors, uncaught exceptions and every request after
// the page's own.
async function open(file, viewport = { width: 1280, height: 900 }) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const problems = [];
  const url = pathToFileURL(file).href;
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('exception: ' + e.message));
  page.on('request', (r) => { if (r.url() !== url) problems.push('request: ' + r.url()); });
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  return { page, problems, close: () => context.close() };
}

// The computed style of a record's sample, in the units a browser computes.
async function sampleStyle(page, name, side) {
  const card = page.locator(`[data-record="${name.replace(/["\\]/g, '\\$&')}"]`);
  await card.scrollIntoViewIfNeeded();
  const sample = card.locator(`[data-sample="${side}"]`);
  await sample.waitFor();
  return sample.evaluate((e) => {
    const s = getComputedStyle(e);
    const px = (v) => Math.round(parseFloat(v) * 100) / 100;
    return {
      tag: e.tagName.toLowerCase(), color: s.color, background: s.backgroundColor,
      weight: s.fontWeight, style: s.fontStyle, size: px(s.fontSize), family: s.fontFamily,
      align: s.textAlign, marginLeft: px(s.marginLeft), indent: px(s.textIndent),
      borders: [s.borderTopWidth, s.borderRightWidth, s.borderBottomWidth, s.borderLeftWidth].map(px),
    };
  });
}

const black = 'rgb(0, 0, 0)';
const noBorders = [0, 0, 0, 0];

// Per record of the fixture: what the received sample shows (what the record holds, as export
// writes it) and what the written one shows (what the sheet says). Sizes and lengths in px at
// 96 px an inch: 1pt is 4/3 px. A property neither side sets computes to the sample box's own.
const expected = [
  { name: 'h1',
    received: { color: 'rgb(0, 0, 128)', weight: '700', style: 'normal', size: 24, family: 'Arial',
                align: 'center', marginLeft: 0, indent: 0, borders: noBorders },
    written: { color: 'rgb(0, 0, 128)', weight: '700', style: 'normal', size: 24, family: 'Arial',
               align: 'center', marginLeft: 0, indent: 0, borders: noBorders } },
  // large and rgba() are what the import drops, and of three families it keeps the first.
  { name: 'p.lead',
    received: { color: black, weight: '400', size: 16, family: '"Trebuchet MS"', align: 'justify',
                marginLeft: 32, indent: 16 },
    written: { color: 'rgba(200, 0, 0, 0.5)', weight: '400', size: 18,
               family: '"Trebuchet MS", Verdana, sans-serif', align: 'justify', marginLeft: 32,
               indent: 16 } },
  { name: 'em.key',
    received: { tag: 'span', color: 'rgb(0, 128, 0)', weight: '700', style: 'italic', size: 16 },
    written: { tag: 'span', color: 'rgb(0, 128, 0)', weight: '700', style: 'italic', size: 16 } },
  // Export writes no rule text for a cell's borders and paddings, which the record holds.
  { name: 'td.cell',
    received: { tag: 'td', color: 'rgb(51, 51, 51)', borders: noBorders },
    written: { tag: 'td', color: 'rgb(51, 51, 51)', borders: [2, 2, 2, 2] } },
  { name: 'h2.rule',
    received: { size: 18.67, marginLeft: 48, indent: -8, borders: [0, 0, 3, 0] },
    written: { size: 18.67, marginLeft: 48, indent: -8, borders: [0, 0, 3, 0] } },
  // A background's url() is taken out, since the page loads nothing; its colour is drawn.
  { name: 'p.x"><img_src=x_onerror=alert(1)>',
    received: { color: 'rgb(255, 0, 0)', background: 'rgb(255, 255, 255)' },
    written: { color: 'rgb(255, 0, 0)', background: 'rgb(255, 255, 255)' } },
  { name: 'p.y',
    received: { family: '"/scriptscriptalert(2)/script"' },
    written: { family: '"/scriptscriptalert(2)/script"' } },
];

test('the report of the fixture opens with no error and no request, and holds no markup of the sheet', async () => {
  const { page, problems, close } = await open(report(fixture, 'fixture.html'));
  try {
    const names = await page.$$eval('[data-record]', (cards) => cards.map((c) => c.getAttribute('data-record')));
    assert.deepEqual(names, expected.map((e) => e.name));
    for (const name of names) await sampleStyle(page, name, 'received');
    assert.equal(await page.locator('img').count(), 0);
    assert.equal(await page.locator('script').count(), 2);
    const title = await page.locator('#sheet-name').textContent();
    assert.equal(title, fixture);
    assert.match(await page.locator('#source').textContent(), /<\/script><!--/);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('each sample computes what the record holds and what the sheet says', async () => {
  const { page, close } = await open(report(fixture, 'fixture.html'));
  try {
    for (const record of expected) {
      for (const side of ['received', 'written']) {
        const style = await sampleStyle(page, record.name, side);
        for (const [key, value] of Object.entries(record[side])) {
          assert.deepEqual(style[key], value, `${record.name} ${side} ${key}`);
        }
      }
    }
    const written = page.locator('[data-record^="p.x"] figure', { hasText: 'As the sheet writes it' });
    assert.match(await written.locator('.left-out').textContent(),
                 /background: url\([^)]*example\.invalid\/x\.png\) \(the page loads no file\)/);
  } finally {
    await close();
  }
});

test('findings link the card and the source both ways', async () => {
  const { page, close } = await open(report(fixture, 'fixture.html'));
  try {
    const card = page.locator('[data-record="p.lead"]');
    await card.scrollIntoViewIfNeeded();
    const codes = await card.locator('.finding .code').allTextContents();
    assert.deepEqual(codes, ['value-rejected', 'value-ignored', 'families-dropped']);
    await card.locator('.finding a', { hasText: '3:21' }).click();
    const mark = page.locator('.mark.flash');
    assert.equal(await mark.textContent(), 'value-rejected');
    assert.equal(await mark.evaluate((m) => m.closest('.line').id), 'L3');
    // The token at the finding's column is marked in the text, and its line is the target.
    assert.equal(await page.locator('.at.flash').textContent(), 'large');
    assert.deepEqual(await page.$$eval('.line.target', (lines) => lines.map((l) => l.id)), ['L3']);
    await mark.click();
    assert.equal(await page.locator('.finding.flash').evaluate((f) => f.closest('[data-record]').getAttribute('data-record')), 'p.lead');
  } finally {
    await close();
  }
});

test('the source pane keeps each line\'s text whole and marks the line a link leads to', async () => {
  const { page, close } = await open(report(fixture, 'fixture.html'));
  try {
    const sheetLines = fs.readFileSync(fixture, 'utf8').split('\n');
    const lines = await page.$$eval('#source .line', (all) => all.map((l) => ({
      text: l.querySelector('.text').textContent,
      marksAfterText: [...l.querySelectorAll('.mark')].every((m) => !m.closest('.text')),
    })));
    assert.deepEqual(lines.map((l) => l.text), sheetLines);
    assert.ok(lines.every((l) => l.marksAfterText), 'badges stand after the text');
    // No token of a wrapped line is broken (the pane is far wider than any token of the sheet).
    const broken = await page.$$eval('#source .line .text', (texts) => texts.flatMap((text) => {
      const found = [];
      const walker = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
      for (let t = walker.nextNode(); t; t = walker.nextNode()) {
        for (const m of t.data.matchAll(/\S+/g)) {
          const range = document.createRange();
          range.setStart(t, m.index);
          range.setEnd(t, m.index + m[0].length);
          const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
          if (tops.size > 1) found.push(m[0]);
        }
      }
      return found;
    }));
    assert.ok(await page.$eval('#L3', (l) => l.getClientRects().length && l.offsetHeight > 20), 'line 3 wraps');
    assert.deepEqual(broken, []);
    // The card's "selector at" link.
    await page.locator('[data-record="h2.rule"] a', { hasText: 'selector at' }).click();
    assert.deepEqual(await page.$$eval('.line.target', (l) => l.map((x) => x.id)), ['L7']);
    const inView = await page.$eval('#L7', (line) => {
      const box = document.getElementById('source-box').getBoundingClientRect();
      const at = line.getBoundingClientRect();
      return at.top >= box.top && at.bottom <= box.bottom;
    });
    assert.ok(inView, 'the target line is in the source pane\'s view');
  } finally {
    await close();
  }
});

test('printing draws every card', { skip: !process.env.PDFTOTEXT && 'no pdftotext' }, async () => {
  const rules = [];
  for (let i = 0; i < 60; ++i) rules.push(`.printed-${i} { color: #${(i * 40503 & 0xffffff).toString(16).padStart(6, '0')}; margin-left: ${i}pt }`);
  const sheet = path.join(work, 'print.css');
  fs.writeFileSync(sheet, rules.join('\n') + '\n');
  const { page, problems, close } = await open(report(sheet, 'print.html'));
  try {
    assert.ok(await page.locator('.card.pending').count() > 40, 'most cards are not drawn before printing');
    const pdf = path.join(work, 'print.pdf');
    await page.pdf({ path: pdf });
    const text = execFileSync(process.env.PDFTOTEXT, [pdf, '-'], { encoding: 'utf8' });
    const missing = [];
    rules.forEach((r, i) => {
      if (!text.includes(`.printed-${i}`) || !text.includes(`selector at ${i + 1}:1`)) missing.push(i);
    });
    assert.deepEqual(missing, [], 'records whose card the printed page lacks');
    assert.equal(text.split('As the host receives it').length - 1, rules.length);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('the search box and the filters choose the cards shown', async () => {
  const { page, close } = await open(report(fixture, 'fixture.html'));
  try {
    const visible = () => page.locator('[data-record]:not([hidden])').count();
    assert.equal(await visible(), expected.length);
    const cases = [['p.', 3], ['H', 2], ['"><img', 1], ['nothing', 0], ['', expected.length]];
    for (const [text, count] of cases) {
      await page.fill('#search', text);
      assert.equal(await visible(), count, `search "${text}"`);
    }
    for (const [kind, count] of [['character', 1], ['table', 1], ['paragraph', 5], ['', 7]]) {
      await page.selectOption('#kind', kind);
      assert.equal(await visible(), count, `kind "${kind}"`);
    }
    await page.check('#has-findings');
    assert.deepEqual(await page.$$eval('[data-record]:not([hidden])', (cards) => cards.map((c) => c.getAttribute('data-record'))),
                     ['h1', 'p.lead', 'p.x"><img_src=x_onerror=alert(1)>', 'p.y']);
  } finally {
    await close();
  }
});

test('the report of a sheet of 2 700 records loads and draws its first card', async () => {
  const rules = [];
  // Two selectors a rule, so two records.
  for (let i = 0; i < 1350; ++i) {
    const colour = ((i * 2654435761) >>> 8 & 0xffffff).toString(16).padStart(6, '0');
    rules.push(`.c${i}, .alt-${i} > a { color: #${colour}; font: ${i % 2 ? 'bold' : 'italic'} ${8 + i % 10}pt "Face ${i % 7}", serif; ` +
               `margin: ${i % 5}pt 0 ${i % 3}pt; line-height: ${100 + i % 50}%; widows: ${1 + i % 4}; zoom: 1 }`);
  }
  const sheet = path.join(work, 'large.css');
  fs.writeFileSync(sheet, rules.join('\n') + '\n');
  const started = process.hrtime.bigint();
  const file = report(sheet, 'large.html');
  console.log(`report of 2 700 records: ${Number(process.hrtime.bigint() - started) / 1e6} ms, ${fs.statSync(file).size} bytes`);
  const { page, problems, close } = await open(file);
  try {
    // A generous bound: it tells a page that never draws from a slow one, not speed.
    await page.waitForSelector('#record-0 [data-sample="received"]', { timeout: 30000 });
    assert.equal(await page.locator('[data-record]').count(), 2700);
    assert.ok(await page.locator('.card:not(.pending)').count() < 200, 'cards are drawn as they come into view');
    // The source follows the cards: it shows and marks the rule of the card at the top.
    for (const k of [1001, 2400]) {
      await page.evaluate((k) => {
        const card = document.getElementById('record-' + k);
        scrollTo(0, card.getBoundingClientRect().top + scrollY - document.getElementById('filters').offsetHeight - 4);
      }, k);
      const line = Math.floor(k / 2) + 1;
      await page.waitForFunction((line) => document.getElementById('L' + line).classList.contains('current'), line);
      const shown = await page.$eval('#L' + line, (l) => {
        const box = document.getElementById('source-box').getBoundingClientRect();
        const at = l.getBoundingClientRect();
        return at.top >= box.top && at.bottom <= box.bottom;
      });
      assert.ok(shown, `line ${line} of record ${k} in the source pane's view`);
    }
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('the screenshot of the example sheet\'s report', async () => {
  const { page, problems, close } = await open(report('sample.css', 'sample.html', process.env.EXAMPLES),
                                                { width: 1280, height: 1000 });
  try {
    await page.waitForSelector('#record-1 [data-sample="received"]');
    await page.screenshot({ path: process.env.SCREENSHOT });
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});
