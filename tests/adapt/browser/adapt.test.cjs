// `telvo-css adapt` checked in headless Chromium: for every style the adapted sheet keeps, an
// element its selector matches computes, in print media, the same value under the original sheet
// and under the adapted one for every property of that style the host reads.
//
// usage: node adapt.test.cjs SHEET.css...
// environment: TOOL (telvo-css), NODE_MODULES (where `npm ci` put playwright-core), CHROMIUM,
//   WORK (a scratch folder; each sheet leaves NAME.adapted.css, the generated page
//   NAME.fixture.html and NAME.differences.txt there).
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');

// CTest's skip code: the build found no chromium.
if (!fs.existsSync(process.env.CHROMIUM ?? '')) {
  console.log('skipped: no chromium (scripts/install-deps.sh installs it)');
  process.exit(77);
}

const { launchChromium } = require('../../support/headless_chromium.cjs');

const work = process.env.WORK;
const sheets = process.argv.slice(2);
const known = JSON.parse(fs.readFileSync(path.join(__dirname, 'data', 'known-differences.json'), 'utf8'));

// The longhands, as the browser's object model names them, of the properties the import maps to a
// record field or block; text-decoration, white-space and the page-break properties reach the
// object model as these longhands.
const hostProperties = new Set([
  'font-family', 'font-size', 'font-weight', 'font-style', 'text-decoration-line', 'color',
  'background-color', 'text-align', 'break-inside', 'break-after', 'break-before', 'widows',
  'orphans', 'line-height', 'text-indent', 'margin-left', 'margin-top', 'margin-right',
  'margin-bottom', 'width', 'height', 'position', 'top', 'right', 'bottom', 'left', 'float',
  'white-space-collapse', 'text-wrap-mode', 'list-style-type', 'display', 'vertical-align',
  'padding-left', 'padding-top', 'padding-right', 'padding-bottom',
  ...['top', 'right', 'bottom', 'left'].flatMap((side) =>
    ['color', 'style', 'width'].map((part) => `border-${side}-${part}`)),
]);

// Chromium gives computed lengths to 1/64 px and keeps a few digits more; a pt value adapt writes
// from rem or calc() is exact at 16px to 12pt, so anything beyond this is a difference.
const pxTolerance = 0.02;
// A line height adapt writes as a percentage is kept to whole percents, by the host (the import
// truncates it) as by Chromium: 112.5% of 32px computes to 35.84px, where 1.125 gives 36px.
const lineHeightTolerance = (fontSize) => fontSize * 0.01 + pxTolerance;

let browser;
before(async () => {
  fs.mkdirSync(work, { recursive: true });
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

// A page in print media whose only style sheet is the file given. Width media features do not
// decide anything for print, and adapt takes no rule of theirs: a narrow viewport keeps the
// min-width rules of mobile-first sheets off, so that both sheets compute from their base rules.
async function openWith(sheet) {
  const context = await browser.newContext({ viewport: { width: 320, height: 640 },
                                             colorScheme: 'light', reducedMotion: 'no-preference' });
  // Nothing the sheets refer to is fetched; only data: URLs, which are never routed, load.
  await context.route('**/*', (route) => route.abort());
  const page = await context.newPage();
  await page.emulateMedia({ media: 'print' });
  // The sheet goes in as the text of a style element: the object model of a sheet from a file://
  // link is closed to the page's script.
  await page.setContent('<!DOCTYPE html><html><head><meta charset="utf-8"></head><body></body></html>');
  await page.evaluate((css) => {
    const style = document.createElement('style');
    style.textContent = css;
    document.head.append(style);
  }, fs.readFileSync(sheet, 'utf8'));
  return { page, close: () => context.close() };
}

// Takes out of the page's sheet every selector that names no host style (pseudo-classes,
// attributes, combinators; nested selectors as they expand), keeping :root, whose custom
// properties adapt resolves. A difference that this makes disappear comes from such a rule, which
// adapt leaves out by design.
async function pruneUnnamed(page) {
  await page.evaluate(() => {
    const simple = /^(\*|[a-zA-Z][a-zA-Z0-9-]*)?(?:[.#](?:\\[0-9a-fA-F]{1,6} ?|\\.|[^.#\\\s:[\]>+~()*,])+)*$/;
    const split = (text) => {
      const parts = [];
      let depth = 0;
      let start = 0;
      for (let i = 0; i < text.length; ++i) {
        const ch = text[i];
        if (ch === '\\') ++i;
        else if (ch === '(' || ch === '[') ++depth;
        else if (ch === ')' || ch === ']') --depth;
        else if (ch === ',' && depth === 0) {
          parts.push(text.slice(start, i).trim());
          start = i + 1;
        }
      }
      parts.push(text.slice(start).trim());
      return parts;
    };
    const walk = (list, parents) => {
      for (let i = list.cssRules.length - 1; i >= 0; --i) {
        const rule = list.cssRules[i];
        if (rule instanceof CSSStyleRule) {
          const expanded = split(rule.selectorText).map((part) =>
            ({ part, full: parents ? (part.includes('&') ? part.replaceAll('&', parents) : `${parents} ${part}`) : part }));
          const kept = expanded.filter(({ full }) => full !== '' && (full === ':root' || (full !== '&' && simple.test(full))));
          if (rule.cssRules.length) walk(rule, expanded.length === 1 ? expanded[0].full : ':is(x y)');
          if (kept.length === 0) {
            if (rule.cssRules.length) rule.style.cssText = '';
            else list.deleteRule(i);
          } else if (kept.length !== expanded.length) {
            rule.selectorText = kept.map(({ part }) => part).join(', ');
          }
        } else if (rule.cssRules) {
          walk(rule, parents);
        }
      }
    };
    walk(document.styleSheets[0], '');
  });
}

// The adapted sheet's rules as the browser reads them: per selector, the host's properties it
// declares. A selector that occurs twice is one style in the host, so its properties merge.
async function keptStyles(page) {
  const rules = await page.evaluate(() => {
    const out = [];
    for (const rule of document.styleSheets[0].cssRules) {
      if (!(rule instanceof CSSStyleRule)) {
        out.push({ other: rule.cssText.slice(0, 80) });
        continue;
      }
      out.push({ selector: rule.selectorText, properties: Array.from(rule.style) });
    }
    return out;
  });
  const styles = new Map();
  const others = [];
  for (const rule of rules) {
    if (rule.other !== undefined) {
      others.push(rule.other);
      continue;
    }
    for (const selector of rule.selector.split(',').map((s) => s.trim())) {
      const properties = styles.get(selector) ?? new Set();
      for (const p of rule.properties) if (hostProperties.has(p)) properties.add(p);
      styles.set(selector, properties);
    }
  }
  return { styles, others };
}

// The element a selector names: its element name (div for a class or id alone), classes and id.
// html and body name the page's own elements. null when the selector is not of that form.
function elementFor(selector) {
  const unescape = (s) => s.replace(/\\([0-9a-fA-F]{1,6}) ?|\\(.)/g,
    (_, hex, ch) => (hex ? String.fromCodePoint(parseInt(hex, 16)) : ch));
  const m = /^(\*|[a-zA-Z][a-zA-Z0-9-]*)?((?:[.#](?:\\[0-9a-fA-F]{1,6} ?|\\.|[^.#\\])+)*)$/.exec(selector);
  if (!m || selector === '') return null;
  const classes = [];
  let id = null;
  for (const part of m[2].match(/[.#](?:\\[0-9a-fA-F]{1,6} ?|\\.|[^.#\\])+/g) ?? []) {
    if (part[0] === '.') classes.push(unescape(part.slice(1)));
    else id = unescape(part.slice(1));
  }
  const tag = m[1] && m[1] !== '*' ? m[1].toLowerCase() : 'div';
  return { tag, classes, id };
}

// Builds one element per style in the page, in the adapted sheet's order, and returns for each
// its computed value of each property its style declares.
async function computeAll(page, cases) {
  return page.evaluate((cases) => {
    // A colour the object model gives in a space other than sRGB's rgb() (oklch(), oklab(),
    // color(srgb ...) of color-mix()) is taken as the browser paints it over white, which is
    // what adapt writes for it: its own conversion and gamut mapping, to 8 bits.
    const canvas = document.createElement('canvas');
    canvas.width = 1;
    canvas.height = 1;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    const painted = (value) => {
      if (!/^(oklch|oklab|lab|lch|color)\(/.test(value)) return value;
      context.fillStyle = '#fff';
      context.fillRect(0, 0, 1, 1);
      context.fillStyle = value;
      context.fillRect(0, 0, 1, 1);
      const [r, g, b] = context.getImageData(0, 0, 1, 1).data;
      return `rgb(${r}, ${g}, ${b})`;
    };
    const out = [];
    for (const c of cases) {
      let e;
      if (c.element.tag === 'html' && c.element.classes.length === 0 && !c.element.id) {
        e = document.documentElement;
      } else if (c.element.tag === 'body' && c.element.classes.length === 0 && !c.element.id) {
        e = document.body;
      } else {
        e = document.createElement(c.element.tag);
        if (c.element.classes.length) e.className = c.element.classes.join(' ');
        if (c.element.id) e.id = c.element.id;
        e.textContent = 'Sample';
        document.body.append(e);
      }
      const s = getComputedStyle(e);
      const values = {};
      for (const p of c.properties) values[p] = painted(s.getPropertyValue(p));
      out.push({ matches: e.matches(c.selector), values, fontSize: parseFloat(s.fontSize) });
    }
    return out;
  }, cases);
}

// Every rule of the original sheet, in media that apply, whose selector matches the element and
// that declares the property: what decides the original's value, for the failure message.
async function origins(page, selector, property) {
  return page.evaluate(([selector, property]) => {
    const e = [...document.body.children, document.body, document.documentElement]
      .find((x) => x.matches(selector));
    const found = [];
    const walk = (rules, media) => {
      for (const rule of rules) {
        if (rule instanceof CSSMediaRule) {
          if (matchMedia(rule.conditionText).matches) walk(rule.cssRules, rule.conditionText);
        } else if (rule instanceof CSSSupportsRule) {
          if (CSS.supports(rule.conditionText)) walk(rule.cssRules, media);
        } else if (rule instanceof CSSStyleRule) {
          let hit = false;
          try { hit = e.matches(rule.selectorText); } catch { hit = false; }
          const value = rule.style.getPropertyValue(property);
          if (hit && value) {
            const important = rule.style.getPropertyPriority(property);
            found.push(`${media ? '@media ' + media + ' ' : ''}${rule.selectorText} { ${property}: ${value}${important ? ' !important' : ''} }`);
          }
          if (rule.cssRules?.length) walk(rule.cssRules, media);
        }
      }
    };
    walk(document.styleSheets[0].cssRules, '');
    return found;
  }, [selector, property]);
}

function parseColour(text) {
  const m = /^rgba?\(([^)]*)\)$/.exec(text);
  if (!m) return null;
  const parts = m[1].split(/[\s,/]+/).filter(Boolean).map(Number);
  return { r: parts[0], g: parts[1], b: parts[2], a: parts.length > 3 ? parts[3] : 1 };
}

// Equal as computed values: lengths within pxTolerance; a translucent colour of the original
// against its composite over white, which is what adapt documents writing for it.
function sameValue(original, adapted, tolerance = pxTolerance) {
  if (original === adapted) return true;
  const a = parseColour(original);
  const b = parseColour(adapted);
  if (a && b) {
    if (b.a !== 1) return false;
    const over = (c) => c * a.a + 255 * (1 - a.a);
    return Math.abs(over(a.r) - b.r) <= 1 && Math.abs(over(a.g) - b.g) <= 1 &&
      Math.abs(over(a.b) - b.b) <= 1;
  }
  const number = /-?\d*\.?\d+(?:e[+-]?\d+)?/gi;
  const na = original.match(number) ?? [];
  const nb = adapted.match(number) ?? [];
  if (na.length === 0 || na.length !== nb.length) return false;
  if (original.replace(number, '#') !== adapted.replace(number, '#')) return false;
  return na.every((x, i) => Math.abs(Number(x) - Number(nb[i])) <= tolerance);
}

// A difference data/known-differences.json lists, with the reason found for it: by the sheet, the
// selector (any when none is listed), the property and, where given, a rule of the original that
// matches the element and the value the original computes.
function knownDifference(sheetName, selector, property, from, original) {
  return known.find((k) => k.sheet === sheetName && new RegExp(k.property).test(property) &&
    (!k.selectors || k.selectors.includes(selector)) &&
    (!k.origin || from.some((o) => o.startsWith(k.origin))) &&
    (!k.original || new RegExp(k.original).test(original)));
}

for (const sheet of sheets) {
  const name = path.basename(sheet, '.css');
  test(`${name}: adapting the adapted sheet changes nothing`, () => {
    const once = execFileSync(process.env.TOOL, ['adapt', sheet, '-o', '-'], { stdio: ['ignore', 'pipe', 'ignore'] });
    const twice = execFileSync(process.env.TOOL, ['adapt', '-', '-o', '-'], { input: once, stdio: ['pipe', 'pipe', 'ignore'] });
    assert.equal(twice.toString('latin1'), once.toString('latin1'));
  });
  test(`${name}: every style adapt keeps computes in print as the original does`, async () => {
    const adaptedFile = path.join(work, `${name}.adapted.css`);
    execFileSync(process.env.TOOL, ['adapt', sheet, '-o', adaptedFile],
      { stdio: ['ignore', 'ignore', 'inherit'] });

    const adapted = await openWith(adaptedFile);
    const original = await openWith(sheet);
    const pruned = await openWith(sheet);
    try {
      await pruneUnnamed(pruned.page);
      const { styles, others } = await keptStyles(adapted.page);
      assert.deepEqual(others, [], 'the adapted sheet holds style rules only');
      assert.ok(styles.size > 0, 'adapt keeps at least one style');

      const unnamed = [...styles.keys()].filter((s) => elementFor(s) === null);
      assert.deepEqual(unnamed, [], 'every kept selector names an element, a class or an id');
      const cases = [...styles].map(([selector, properties]) =>
        ({ selector, element: elementFor(selector), properties: [...properties] }));

      const under = await computeAll(adapted.page, cases);
      const before = await computeAll(original.page, cases);
      const named = await computeAll(pruned.page, cases);
      fs.writeFileSync(path.join(work, `${name}.fixture.html`),
        await original.page.evaluate(() => document.documentElement.outerHTML));

      const differences = [];
      let compared = 0;
      let allowed = 0;
      const excused = [];
      const used = new Set();
      for (let i = 0; i < cases.length; ++i) {
        const c = cases[i];
        assert.ok(under[i].matches && before[i].matches, `the element made for ${c.selector} matches it`);
        for (const p of c.properties) {
          ++compared;
          const tolerance = p === 'line-height' ? lineHeightTolerance(under[i].fontSize) : pxTolerance;
          if (sameValue(before[i].values[p], under[i].values[p], tolerance)) continue;
          if (sameValue(named[i].values[p], under[i].values[p], tolerance)) {
            excused.push(`${c.selector} ${p}: original ${before[i].values[p]}, adapted ${under[i].values[p]}` +
              `\n    from: ${(await origins(original.page, c.selector, p)).join('\n          ')}`);
            continue;
          }
          const from = await origins(original.page, c.selector, p);
          const entry = knownDifference(name, c.selector, p, from, before[i].values[p]);
          if (entry) {
            ++allowed;
            used.add(entry);
            continue;
          }
          differences.push(`${c.selector} ${p}: original ${before[i].values[p]}, adapted ${under[i].values[p]}` +
            `\n    from: ${from.join('\n          ') || '(inherited or initial)'}`);
        }
      }
      fs.writeFileSync(path.join(work, `${name}.differences.txt`),
        [...differences, '', 'Decided by a rule that names no host style:', ...excused].join('\n') + '\n');
      console.log(`${name}: ${cases.length} styles, ${compared} values compared, ${excused.length} decided by ` +
        `rules that name no host style, ${allowed} known differences`);
      assert.deepEqual(differences, [], `${differences.length} values differ`);
      const stale = known.filter((k) => k.sheet === name && !used.has(k)).map((k) => k.reason);
      assert.deepEqual(stale, [], 'every known difference of the sheet still occurs');
    } finally {
      await adapted.close();
      await original.close();
      await pruned.close();
    }
  });
}
