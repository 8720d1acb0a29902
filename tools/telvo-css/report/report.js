'use strict';
(function () {
  const data = JSON.parse(document.getElementById('report-data').textContent);
  const records = data.records;
  const findings = data.findings;

  // Every text of the sheet enters the page as a text node or an attribute value, never as markup.
  function node(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = String(text);
    return e;
  }
  function svgNode(tag, attributes) {
    const e = document.createElementNS('http://www.w3.org/2000/svg', tag);
    for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, String(v));
    return e;
  }
  const position = (line, column) => line + ':' + column;

  // The properties both a browser and the host can express. Values refer to nothing outside the
  // page: a function that loads a file (url(), image-set() ...) is taken out of the value, which
  // keeps what can be drawn without it (the colour of `background: #ffc url(bg.png)`), and the
  // only other functions allowed are colours.
  const shownProperty = new RegExp('^(?:font(?:-family|-size|-weight|-style)?|color|' +
    'background(?:-color)?|text-align|text-indent|text-decoration(?:-line)?|line-height|' +
    'vertical-align|(?:margin|padding)(?:-(?:top|right|bottom|left))?|' +
    'border(?:-(?:top|right|bottom|left))?(?:-(?:width|style|color))?|' +
    'list-style(?:-type|-position)?)$');
  const colourFunction = /^(?:rgba?|hsla?)$/i;
  const loadingFunction = /^(?:url|src|image|image-set|-webkit-image-set|cross-fade|-webkit-cross-fade|element|-moz-element)$/i;
  function safeValue(value) {
    if (/[\\;{}<>\u0000-\u001f]/.test(value)) return false;
    // A quoted string names no function.
    const unquoted = value.replace(/"[^"]*"|'[^']*'/g, '""');
    for (const m of unquoted.matchAll(/([A-Za-z_-][\w-]*)?\s*\(/g)) {
      if (!m[1] || !colourFunction.test(m[1])) return false;
    }
    return true;
  }

  // The index just past the quoted string or the parenthesised text that starts at `at`.
  function endOfGroup(value, at) {
    const quote = value[at];
    if (quote === '"' || quote === '\'') {
      const end = value.indexOf(quote, at + 1);
      return end < 0 ? value.length : end + 1;
    }
    let depth = 0;
    for (let i = at; i < value.length; ++i) {
      const c = value[i];
      if (c === '"' || c === '\'') i = endOfGroup(value, i) - 1;
      else if (c === '(') ++depth;
      else if (c === ')' && --depth === 0) return i + 1;
    }
    return value.length;
  }

  // The value without the functions that load a file, and those functions as written.
  function withoutLoads(value) {
    let kept = '';
    const removed = [];
    for (let i = 0; i < value.length;) {
      const c = value[i];
      if (c === '"' || c === '\'') {
        const end = endOfGroup(value, i);
        kept += value.slice(i, end);
        i = end;
        continue;
      }
      const call = /^([A-Za-z_-][\w-]*)\(/.exec(value.slice(i));
      if (call && (i === 0 || !/[\w-]/.test(value[i - 1]))) {
        const end = endOfGroup(value, i + call[1].length);
        if (loadingFunction.test(call[1])) {
          removed.push(value.slice(i, end));
          kept += ' ';
        } else {
          kept += value.slice(i, end);
        }
        i = end;
        continue;
      }
      kept += c;
      ++i;
    }
    return { kept: kept.replace(/\s+/g, ' ').trim(), removed };
  }

  // Styles `element` with the declarations in order and returns those it could not show.
  function applyDeclarations(element, declarations) {
    const left = [];
    let list = false;
    for (const [rawName, rawValue] of declarations) {
      const name = rawName.toLowerCase();
      if (!shownProperty.test(name)) {
        left.push([name, rawValue, '']);
        continue;
      }
      const { kept: value, removed } = withoutLoads(rawValue);
      if (removed.length) left.push([name, removed.join(' '), 'the page loads no file']);
      if (!value) continue;
      if (!safeValue(value)) {
        left.push([name, value, 'holds a function the sample does not draw']);
        continue;
      }
      element.style.setProperty(name, value);
      if (element.style.getPropertyValue(name) === '') {
        left.push([name, value, 'a browser reads no value of it']);
        continue;
      }
      if (name.startsWith('list-style')) list = true;
    }
    if (list) element.style.setProperty('display', 'list-item');
    return left;
  }

  const sampleText = 'The quick brown fox jumps over the lazy dog. Pack my box with five dozen ' +
    'liquor jugs, and then the quick brown fox jumps over the lazy dog again.';

  function sample(kind, side, declarations) {
    const box = node('div', 'sample-box');
    let target;
    if (kind === 'character') {
      const p = node('p');
      p.append('Plain text, then ');
      target = node('span', '', 'the quick brown fox jumps over the lazy dog');
      p.append(target, ', then plain text again.');
      box.append(p);
    } else if (kind === 'table') {
      const table = node('table');
      const row = table.createTBody().insertRow();
      target = row.insertCell();
      target.textContent = sampleText;
      box.append(table);
    } else {
      target = node('div', '', sampleText);
      box.append(target);
    }
    target.setAttribute('data-sample', side);
    const left = declarations ? applyDeclarations(target, declarations) : [];
    return { box, left };
  }

  // The first few declarations a sample leaves out, the rest behind a disclosure.
  function leftOutNote(left) {
    const shownAtOnce = 8;
    const p = node('div', 'left-out');
    if (left.length === 0) return p;
    p.append('Not in the rendering: ');
    const list = (into, items) => items.forEach(([name, value, why], i) => {
      if (i) into.append('; ');
      into.append(node('code', '', name + ': ' + value));
      if (why) into.append(' (' + why + ')');
    });
    list(p, left.slice(0, shownAtOnce));
    if (left.length > shownAtOnce) {
      const more = node('details');
      more.append(node('summary', '', 'and ' + (left.length - shownAtOnce) + ' more'));
      list(more, left.slice(shownAtOnce));
      p.append(more);
    }
    return p;
  }

  function figure(caption, kind, side, declarations, missing) {
    const f = node('figure');
    f.append(node('figcaption', '', caption));
    const { box, left } = sample(kind, side, declarations);
    f.append(box);
    if (missing) f.append(node('p', 'left-out', missing));
    f.append(leftOutNote(left));
    return f;
  }

  function findingLink(f) {
    const a = node('a', '', position(findings[f][1], findings[f][2]));
    a.href = '#finding-' + f;
    a.setAttribute('data-goto', 'source');
    a.setAttribute('data-finding', f);
    return a;
  }

  function findingItem(f) {
    const li = node('li', 'finding');
    li.append(findingLink(f), node('span', 'code', findings[f][0]), findings[f][3]);
    return li;
  }

  function receivedNote(r) {
    if (!r.received) return 'Export writes no rule: ' + r.leftOut + '.';
    if (r.kind === 'table') {
      return 'Export writes no rule text for a cell\u2019s borders, paddings and vertical ' +
        'alignment; the record\u2019s fields below show what the host holds.';
    }
    return '';
  }

  const cards = [];
  const rendered = new Uint8Array(records.length);

  function renderCard(k) {
    if (rendered[k]) return;
    rendered[k] = 1;
    const r = records[k];
    const card = cards[k];
    card.classList.remove('pending');
    card.textContent = '';
    const head = node('div', 'card-head');
    head.append(node('h3', '', r.name), node('span', 'kind', r.kind));
    const at = node('a', '', 'selector at ' + position(r.line, r.column));
    at.href = '#L' + r.line;
    head.append(at);
    if (r.findings.length) {
      head.append(node('span', 'count', r.findings.length + (r.findings.length === 1 ? ' finding' : ' findings')));
    }
    card.append(head);

    const samples = node('div', 'samples');
    samples.append(
      figure('As the sheet writes it', r.kind, 'written', r.written.map((d) => [d[0], d[1]])),
      figure('As the host receives it', r.kind, 'received', r.received, receivedNote(r)));
    card.append(samples);

    const fields = node('table', 'fields');
    const body = fields.createTBody();
    if (r.fields.length === 0) {
      const row = body.insertRow();
      row.insertCell().textContent = '(no attributes)';
    }
    for (const [attribute, value] of r.fields) {
      const row = body.insertRow();
      row.insertCell().textContent = attribute;
      row.insertCell().textContent = value;
    }
    card.append(fields);

    if (r.findings.length) {
      const shownAtOnce = 12;
      const list = (items) => {
        const ul = node('ul', 'findings');
        for (const f of items) {
          const li = findingItem(f);
          li.id = 'card-' + k + '-finding-' + f;
          ul.append(li);
        }
        return ul;
      };
      card.append(list(r.findings.slice(0, shownAtOnce)));
      if (r.findings.length > shownAtOnce) {
        const more = node('details');
        more.append(node('summary', '', (r.findings.length - shownAtOnce) + ' more findings'),
                    list(r.findings.slice(shownAtOnce)));
        card.append(more);
      }
    }

    const written = node('details');
    written.append(node('summary', '', 'Declarations as written (' + r.written.length + ')'));
    const ol = node('ol');
    for (const [name, value, line, column] of r.written) {
      const li = node('li');
      const a = node('a', '', position(line, column));
      a.href = '#L' + line;
      li.append(a, ' ' + name + ': ' + value);
      ol.append(li);
    }
    written.append(ol);
    card.append(written);
  }

  function header() {
    const sheet = data.sheet;
    document.getElementById('sheet-name').textContent = sheet.name;
    const figures = document.getElementById('figures');
    const d = sheet.declarations;
    for (const [term, value] of [
      ['size', sheet.size + ' bytes'], ['rules', sheet.rules], ['records', sheet.records],
      ['declarations read', d.read], ['kept', d.kept], ['dropped', d.dropped],
      ['ignored', d.ignored], ['findings', findings.length]]) {
      const div = node('div');
      div.append(node('dt', '', term), node('dd', '', value));
      figures.append(div);
    }
    if (sheet.adapted) {
      const kinds = (o) => Object.entries(o.recordsByKind).map(([k, n]) => k + ' ' + n).join(', ');
      for (const [term, o] of [['as written', sheet.adapted.asWritten], ['adapted', sheet.adapted.adapted]]) {
        const div = node('div');
        div.append(node('dt', '', term), node('dd', '', 'kept ' + o.declarations.kept + ' of ' +
          o.declarations.read + '; records ' + o.records + ' (' + kinds(o) + ')'));
        figures.append(div);
      }
    }
    const problems = [sheet.error, sheet.exportError && 'export: ' + sheet.exportError].filter(Boolean);
    if (problems.length) {
      const p = document.getElementById('sheet-error');
      p.textContent = problems.join('; ');
      p.hidden = false;
    }
    const counts = sheet.findingsByCode;
    const chart = document.getElementById('chart');
    if (counts.length === 0) {
      chart.textContent = 'No findings.';
      return;
    }
    const most = Math.max(...counts.map((c) => c[1]));
    const rowHeight = 18, labelWidth = 170, barWidth = 300;
    const svg = svgNode('svg', { width: labelWidth + barWidth + 60, height: counts.length * rowHeight + 4,
                                 role: 'img', 'aria-label': 'Findings by reason code' });
    counts.forEach(([code, count], i) => {
      const y = i * rowHeight + 2;
      const label = svgNode('text', { x: labelWidth - 6, y: y + 13, 'text-anchor': 'end' });
      label.textContent = code;
      const bar = svgNode('rect', { x: labelWidth, y: y + 2, height: rowHeight - 5,
                                    width: Math.max(1, Math.round(barWidth * count / most)) });
      const value = svgNode('text', { x: labelWidth + Math.round(barWidth * count / most) + 6, y: y + 13 });
      value.textContent = String(count);
      svg.append(label, bar, value);
    });
    chart.append(svg);
  }

  // A line's text stays whole, as the sheet has it: a finding underlines the token at its column,
  // and its badge goes after the text. Lines break at spaces; a browser would also break after
  // the hyphen of a name such as font-weight, so a token with a hyphen is kept on one line unless
  // it is too long to fit one.
  const tokenEnd = /[\s;{}]/;
  const keptWhole = 40;
  function appendText(into, text) {
    text.split(/(\S*-\S*)/).forEach((part, i) => {
      if (i % 2 && part.length <= keptWhole) into.append(node('span', 'whole', part));
      else if (part) into.append(part);
    });
  }
  function sourceLine(number, text, marks) {
    const line = node('div', 'line');
    line.id = 'L' + number;
    line.setAttribute('data-line', number);
    const body = node('span', 'text');
    line.append(body);
    if (!marks) {
      appendText(body, text);
      return line;
    }
    const chars = Array.from(text);
    const columnOf = (f) => Math.min(Math.max(findings[f][2] - 1, 0), chars.length);
    marks.sort((a, b) => findings[a][2] - findings[b][2] || a - b);
    const starts = [...new Set(marks.map(columnOf))];
    let at = 0;
    starts.forEach((column, i) => {
      appendText(body, chars.slice(at, column).join(''));
      let end = column + 1;
      while (end < chars.length && !tokenEnd.test(chars[end])) ++end;
      end = Math.min(end, chars.length, i + 1 < starts.length ? starts[i + 1] : chars.length);
      const spot = node('span', end - column <= keptWhole ? 'at whole' : 'at', chars.slice(column, end).join('') || '\u00a0');
      spot.id = 'at-' + number + '-' + (column + 1);
      body.append(spot);
      at = end;
    });
    appendText(body, chars.slice(at).join(''));
    const badges = node('span', 'marks');
    for (const f of marks) {
      const mark = node('a', 'mark', findings[f][0]);
      mark.id = 'finding-' + f;
      mark.title = findings[f][0] + ' at ' + position(findings[f][1], findings[f][2]) + ': ' + findings[f][3];
      mark.href = findings[f][4].length ? '#record-' + findings[f][4][0] : '#finding-' + f;
      mark.setAttribute('data-goto', 'card');
      mark.setAttribute('data-finding', f);
      mark.setAttribute('data-spot', spotId(f));
      badges.append(mark);
    }
    line.append(badges);
    return line;

    function spotId(f) {
      return 'at-' + number + '-' + (columnOf(f) + 1);
    }
  }

  function source() {
    const pre = document.getElementById('source');
    const lines = data.source.split(/\r\n|\r|\n/);
    const byLine = new Map();
    findings.forEach((f, i) => {
      if (!byLine.has(f[1])) byLine.set(f[1], []);
      byLine.get(f[1]).push(i);
    });
    // Lines in chunks that the browser lays out only as they come into view.
    const fragment = document.createDocumentFragment();
    let chunk;
    lines.forEach((text, i) => {
      if (i % 100 === 0) {
        chunk = node('div', 'chunk');
        chunk.style.setProperty('contain-intrinsic-size', 'auto ' + (Math.min(100, lines.length - i) * 1.45) + 'em');
        fragment.append(chunk);
      }
      chunk.append(sourceLine(i + 1, text, byLine.get(i + 1)));
    });
    pre.append(fragment);

    const outside = findings.map((f, i) => i).filter((i) => findings[i][4].length === 0);
    if (outside.length) {
      const box = node('details');
      box.append(node('summary', '', outside.length + (outside.length === 1 ? ' finding' : ' findings') +
                                      ' outside any record\u2019s rules'));
      document.getElementById('sheet-findings').append(box);
      const list = node('ul', 'findings');
      for (const f of outside) {
        list.append(findingItem(f));
      }
      box.append(list);
    }
  }

  function flash(element) {
    element.classList.add('flash');
    setTimeout(() => element.classList.remove('flash'), 1500);
  }

  function cardsAndFilters() {
    const box = document.getElementById('records');
    const observer = 'IntersectionObserver' in window
      ? new IntersectionObserver((entries) => {
        for (const entry of entries) {
          if (entry.isIntersecting) {
            const k = Number(entry.target.getAttribute('data-index'));
            renderCard(k);
            observer.unobserve(entry.target);
          }
        }
      }, { rootMargin: '600px 0px' })
      : null;
    const fragment = document.createDocumentFragment();
    records.forEach((r, k) => {
      const card = node('article', 'card pending');
      card.id = 'record-' + k;
      card.setAttribute('data-record', r.name);
      card.setAttribute('data-kind', r.kind);
      card.setAttribute('data-index', k);
      card.append(node('h3', '', r.name));
      cards.push(card);
      fragment.append(card);
    });
    box.append(fragment);
    if (observer) cards.forEach((card) => observer.observe(card));
    else records.forEach((r, k) => renderCard(k));

    const search = document.getElementById('search');
    const kind = document.getElementById('kind');
    const withFindings = document.getElementById('has-findings');
    const shown = document.getElementById('shown');
    const names = records.map((r) => r.name.toLowerCase());
    function filter() {
      const text = search.value.trim().toLowerCase();
      let count = 0;
      records.forEach((r, k) => {
        const visible = (!text || names[k].includes(text)) && (!kind.value || r.kind === kind.value) &&
          (!withFindings.checked || r.findings.length > 0);
        cards[k].hidden = !visible;
        count += visible ? 1 : 0;
      });
      shown.textContent = count + ' of ' + records.length + ' records shown';
    }
    search.addEventListener('input', filter);
    kind.addEventListener('change', filter);
    withFindings.addEventListener('change', filter);
    filter();

    document.addEventListener('click', (event) => {
      const link = event.target.closest('a[data-goto], a[href^="#L"]');
      if (!link) return;
      if (!link.hasAttribute('data-goto')) {
        const line = document.getElementById(link.getAttribute('href').slice(1));
        if (!line) return;
        event.preventDefault();
        showSource(line, line);
        return;
      }
      const f = Number(link.getAttribute('data-finding'));
      if (link.getAttribute('data-goto') === 'source') {
        const mark = document.getElementById('finding-' + f);
        if (!mark) return;
        event.preventDefault();
        showSource(mark.closest('.line'), document.getElementById(mark.getAttribute('data-spot')) || mark);
        flash(mark);
        return;
      }
      const owners = findings[f][4];
      if (!owners.length) return;
      const k = owners[0];
      if (cards[k].hidden) {
        search.value = '';
        kind.value = '';
        withFindings.checked = false;
        filter();
      }
      renderCard(k);
      const target = document.getElementById('card-' + k + '-finding-' + f) || cards[k];
      const closed = target.closest('details');
      if (closed) closed.open = true;
      event.preventDefault();
      pauseFollowing();
      target.scrollIntoView({ block: 'center' });
      flash(target);
    });
  }

  // The line a link leads to stays marked until another is chosen.
  let targetLine = null;
  function showSource(line, spot) {
    if (targetLine) targetLine.classList.remove('target');
    targetLine = line;
    line.classList.add('target');
    pauseFollowing();
    spot.scrollIntoView({ block: 'center' });
    flash(spot);
  }

  // While the source stands beside the cards, it follows them: it shows and marks the rules of the
  // card at the top of the view. A jump by a link stops it for a moment, so that it does not
  // scroll away from what the link showed.
  let followingFrom = 0;
  function pauseFollowing() {
    followingFrom = performance.now() + 1000;
  }
  function followCards() {
    const box = document.getElementById('source-box');
    const list = document.getElementById('records');
    const nav = document.getElementById('filters');
    let shown = -1;
    let current = [];
    let queued = false;
    function topCard() {
      const area = list.getBoundingClientRect();
      const x = area.left + Math.min(40, area.width / 2);
      for (let y = Math.max(nav.getBoundingClientRect().bottom, 0) + 8; y < innerHeight; y += 24) {
        const card = document.elementFromPoint(x, y)?.closest('.card');
        if (card) return Number(card.getAttribute('data-index'));
      }
      return -1;
    }
    function follow() {
      queued = false;
      if (performance.now() < followingFrom || getComputedStyle(box).position !== 'sticky' ||
          box.getBoundingClientRect().left < list.getBoundingClientRect().right) return;
      const k = topCard();
      if (k < 0 || k === shown) return;
      shown = k;
      const r = records[k];
      const last = r.written.reduce((most, d) => Math.max(most, d[2]), r.line);
      current.forEach((line) => line.classList.remove('current'));
      current = [];
      for (let n = r.line; n <= last; ++n) {
        const line = document.getElementById('L' + n);
        if (line) current.push(line);
      }
      current.forEach((line) => line.classList.add('current'));
      const first = document.getElementById('L' + r.line);
      if (!first) return;
      const view = box.getBoundingClientRect();
      const at = first.getBoundingClientRect();
      if (at.top < view.top + 40 || at.bottom > view.bottom - 20) {
        box.scrollTop += at.top - view.top - 48;
      }
    }
    const queue = () => {
      if (!queued) {
        queued = true;
        requestAnimationFrame(follow);
      }
    };
    addEventListener('scroll', queue, { passive: true });
    addEventListener('resize', queue);
    queue();
  }

  // Printing, or saving as PDF, draws every card first: a card is otherwise drawn only once it
  // comes near the view.
  function drawAllForPrint() {
    const drawAll = () => records.forEach((r, k) => renderCard(k));
    addEventListener('beforeprint', drawAll);
    matchMedia('print').addEventListener('change', (query) => {
      if (query.matches) drawAll();
    });
  }

  header();
  cardsAndFilters();
  source();
  followCards();
  drawAllForPrint();
  document.body.setAttribute('data-ready', 'true');
})();
