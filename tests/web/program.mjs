// What the browser tests know of the program: its texts, and how an item the live region
// announces is found in the item tables (tables.py), as a learner knows the answers.
import {
  Failure, checkErrors, fail, launch, liveText, open, serve, waitLive,
} from './browser.mjs';

export const WRONG = "Sorry, it's wrong. Try again. Pay attention to the spelling too.";

// What the live region gained, one line for each thing said: the lines of now after those it
// still shares with before (it keeps only its latest lines), or all of now where it was
// replaced.
export function added(before, now) {
  const old = before ? before.split('\n') : [];
  const lines = now ? now.split('\n') : [];
  for (let k = Math.min(old.length, lines.length); k > 0; k--) {
    if (old.slice(old.length - k).every((line, i) => line === lines[i])) {
      return lines.slice(k).join('\n');
    }
  }
  return lines.join('\n');
}

// The last thing the live region said.
export const lastSaid = (text) => text.split('\n').pop();

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// Whether said holds word as a whole (no letter or digit touching it).
export function holds(said, word) {
  return new RegExp(`(^|[^\\p{L}\\p{N}])${escape(word)}($|[^\\p{L}\\p{N}])`, 'u').test(said);
}

// The rows of table whose columns fields all stand in said, the longest first: "autó" is in
// "autóbusz" only as a part, and a row whose words are all there beats one that is shorter.
export function items(table, said, fields) {
  const found = table.filter((row) => fields.every((f) => holds(said, row[f])));
  const size = (row) => fields.reduce((n, f) => n + row[f].length, 0);
  return found.sort((a, b) => size(b) - size(a));
}

// The page's line once the program has ended and its control to start again, as the
// accessibility tree holds them outside the live region; null while the program runs.
export async function endedLine(page) {
  if (page.pelkoDom) {
    return page.evaluate(() => {
      const panel = document.getElementById('pelko-end');
      if (!panel || panel.hidden) return null;
      const line = Array.from(panel.querySelectorAll('p'), (p) => p.textContent)
        .find((t) => /\bended\b/i.test(t));
      const again = Array.from(panel.querySelectorAll('button'), (b) => b.textContent)
        .find((t) => /again/i.test(t));
      return line ? { line, again: again ?? null } : null;
    });
  }
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const all = [];
  const walk = (n) => {
    if (n.role === 'log') return;  // the live region, which says it too
    all.push(n);
    (n.children ?? []).forEach(walk);
  };
  walk(tree);
  const line = all.find((n) => n.role === 'StaticText' && /\bended\b/i.test(n.name ?? ''));
  if (!line) return null;
  const again = all.find((n) => n.role === 'button' && /again/i.test(n.name ?? ''));
  return { line: line.name, again: again?.name ?? null };
}

// Waits for the main menu: it opens with the focus on its End button, which the live region
// names.
export async function mainMenu(page, seconds = 60) {
  return waitLive(page, 'the main menu', (t) => /^End, button\b/.test(lastSaid(t)), seconds);
}

// Runs a table of cases, each on a fresh page of one browser with the site served and the main
// menu up: `start(page)`, if given, readies the page before it loads; `run(page)` returns what it
// found. A failed case is told and the others still run; at the end it fails with every reason.
// `settle` ms after a case count its late page errors too.
export async function runCases(site, title, cases, settle) {
  const server = await serve(site);
  const { browser, close } = await launch({ width: 1280, height: 800 });
  const faults = [];
  try {
    for (const { name, start, run } of cases) {
      const page = await open(browser);
      try {
        if (start) await start(page);
        await page.goto(server.url, { waitUntil: 'load' });
        await mainMenu(page);
        const how = await run(page);
        await new Promise((resolve) => setTimeout(resolve, settle));
        checkErrors(page, 'the page reported errors');
        console.log(`${name}: ${how ?? 'passed'}`);
      } catch (e) {
        if (!(e instanceof Failure)) throw e;
        faults.push(`${name}: ${e.message}`);
        console.log(`${name}: FAILED`);
      } finally {
        await page.close();
      }
    }
  } finally {
    await close();
    await server.stop();
  }
  if (faults.length) fail(faults.join('\n'));
  console.log(`The ${title} test passed.`);
}
