// The program in a headless Chromium, driven with real key events, heard through the page's
// live region as the accessibility tree holds it:
//
//   node learner.mjs SITE_DIR TABLES_JSON [chromium|firefox|webkit]
//
// One item each of exercises 1, 4, 7 and 8 typed through the key map (and one answer as a
// Hungarian layout sends its letters), a wrong answer whose box closes with the focus back in
// the box, switching exercises, End with the page saying the program ended; then the server
// stopped and the page loaded again from its service worker, still drilling. Any page error,
// console error or failed request fails it. Prints a line per step; exits 1 with the reason on
// the first failure. Firefox and WebKitGTK (engines.mjs) take the same path, heard from the
// live region's paragraphs in the document; offline there is the server stopped.
import { readFileSync } from 'node:fs';
import {
  Failure, checkErrors, fail, liveRegion, liveText, press, serve, typeLayout, typeMapped,
  waitLive,
} from './browser.mjs';
import { ENGINES, launchEngine } from './engines.mjs';
import { added, endedLine, holds, items, lastSaid, mainMenu, WRONG } from './program.mjs';

const [site, tablesPath, engine = 'chromium'] = process.argv.slice(2);
if (!site || !tablesPath || !ENGINES.includes(engine)) {
  console.error(`usage: node learner.mjs SITE_DIR TABLES_JSON [${ENGINES.join('|')}]`);
  process.exit(2);
}
const tables = JSON.parse(readFileSync(tablesPath, 'utf8'));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// What the live region gains after keys, as parse finds it there.
async function after(page, what, keys, parse = (t) => t || null, seconds = 20) {
  const before = await liveText(page);
  await keys();
  return waitLive(page, what, (now) => (now === before ? null : parse(added(before, now))),
    seconds);
}

// A new item of table announced (not the one the learner just answered).
const itemOf = (table, fields, not = null) => (said) => {
  if (said.includes(WRONG)) return null;
  return items(table, said, fields).find((row) => row !== not) ?? null;
};

// The item of exercise 1 shown next, whichever it is: an item answered right only after a miss
// stays in the run and may be drawn again at once. A shown item is said by its description,
// the word first: alone, or after the empty answer box's name when the focus comes back to it.
const shownSuffixItem = (said) => {
  if (said.includes(WRONG)) return null;
  const of = (sentence) => {
    const shown = sentence.replace(/^Suffix, edit, /, '');
    return tables.suffix.find((row) => shown.startsWith(`${row[0]}, `));
  };
  return said.split(/\n|\. /).map(of).filter(Boolean).pop() ?? null;
};

// Types the answer to a suffix or sentence item whose shown text stands in the box before the
// answer box; the answer box may hold a wrong try. Where the shown text itself changes, it is
// rewritten whole where it stands.
async function answer(page, [shown, expected], typeText) {
  if (expected.startsWith(shown)) {
    await press(page, 'Control+a');
    await typeText(expected.slice(shown.length).trimStart());
    return;
  }
  await press(page, 'Control+a');
  await press(page, 'Backspace');
  await press(page, 'Shift+Tab');
  await press(page, 'Control+a');
  await typeText(expected);
  await press(page, 'Tab');
}

const mapped = (page) => (t) => typeMapped(page, t, tables.keyMap);

// About from the Help menu, its text said with OK, which has the focus; closed with OK: the
// keys then reach the main menu again.
async function about(page) {
  await after(page, 'About opens from the Help menu', async () => {
    await press(page, 'Alt+h');
    await press(page, 'a');
  }, (t) => (/^OK\. .*Hungarian as a foreign language.*, button$/.test(lastSaid(t)) ? t : null));
  // Keys pressed before the box has closed would go to the box, not the main menu.
  await after(page, 'About closes, the focus back on End', () => press(page, 'Alt+o'),
    (t) => (/^End, button\b/.test(lastSaid(t)) ? t : null));
  console.log('About: opened from the Help menu, its text said with OK, and closed with Alt+O');
}

async function suffixAndWrong(page) {
  await after(page, 'exercise 1 opens', () => press(page, 'Alt+1'),
    (t) => (/^Start, button\b/.test(lastSaid(t)) ? t : null));
  const first = await after(page, 'exercise 1: the item after Start', () => press(page, 'Alt+s'),
    itemOf(tables.suffix, [0]));
  console.log(`exercise 1: ${JSON.stringify(first[0])}, answers ${JSON.stringify(first[1])}`);
  const second = await after(page, 'exercise 1: the next item after a right answer and Enter',
    async () => {
      await answer(page, first, mapped(page));
      await press(page, 'Enter');
    }, itemOf(tables.suffix, [0], first));
  console.log(`  then ${JSON.stringify(second[0])}`);

  // A wrong answer, its letters as a Hungarian layout sends them: the box says so.
  const wrong = 'qéő';
  await after(page, "exercise 1: a wrong answer's box", async () => {
    await typeLayout(page, wrong);
    await press(page, 'Enter');
  }, (t) => t.includes(WRONG));
  console.log('  a wrong answer: the box says so');
  // Enter closes it; the focus is back in the answer box, which holds the letters typed.
  await after(page, 'exercise 1: the box closes, the focus back in the answer box',
    () => press(page, 'Enter'), (t) => (!t.includes(WRONG) && holds(t, wrong) ? t : null), 10);
  // Shift+Tab and Tab move between the word and the answer box, as the program names them.
  await after(page, 'exercise 1: Shift+Tab from the answer box to the word',
    () => press(page, 'Shift+Tab'), (t) => (/^Word, edit\b/.test(lastSaid(t)) ? t : null), 10);
  await after(page, 'exercise 1: Tab back to the answer box', () => press(page, 'Tab'),
    (t) => (/^Suffix, edit\b/.test(lastSaid(t)) && holds(t, wrong) ? t : null), 10);
  // Keys typed now land there: the right answer is taken.
  const third = await after(page, 'exercise 1: the answer typed after the box closed is taken',
    async () => {
      await answer(page, second, mapped(page));
      await press(page, 'Enter');
    }, shownSuffixItem);
  console.log(`  the box closed, the focus back in the box with ${JSON.stringify(wrong)}, ` +
    'Shift+Tab to the word and Tab back; the ' +
    `answer typed then was right: next ${JSON.stringify(third[0])}`);
}

async function sentence(page) {
  await after(page, 'exercise 4 opens from exercise 1', () => press(page, 'Alt+4'));
  const first = await after(page, 'exercise 4: the item after Start', () => press(page, 'Alt+s'),
    itemOf(tables.sentences, [0, 2]));
  console.log(`exercise 4: ${JSON.stringify(first[0])}, answers ${JSON.stringify(first[1])}`);
  const next = await after(page, 'exercise 4: the next item after a right answer and Enter',
    async () => {
      await answer(page, first, mapped(page));
      await press(page, 'Enter');
    }, itemOf(tables.sentences, [0, 2], first));
  console.log(`  then ${JSON.stringify(next[0])}`);
}

async function numbers(page) {
  const said = await after(page, 'exercise 7 opens from exercise 4', () => press(page, 'Alt+7'))
    .then(() => after(page, 'exercise 7: the item after Start', () => press(page, 'Alt+s'),
      (t) => (items(tables.numbers, t, [0, 2]).length ? t : null)));
  // The figures and the noun name the item, or two that differ by the plate: a learner who
  // guesses wrong closes the box and tries the other.
  const candidates = items(tables.numbers, said, [0, 2]);
  for (const [k, item] of candidates.entries()) {
    console.log(`exercise 7: ${item[0]} ${item[2]}, answers ${JSON.stringify(item[1])}`);
    const result = await after(page, 'exercise 7: an answer judged', async () => {
      await typeMapped(page, item[1], tables.keyMap);
      await press(page, 'Enter');
    }, (t) => (t.includes(WRONG) ? 'wrong' : items(tables.numbers, t, [0, 2]).length ? 'next'
      : null));
    if (result === 'next') {
      console.log('  right: the next item');
      return;
    }
    if (k === candidates.length - 1) fail('exercise 7: no answer to the item was right');
    await press(page, 'Enter');
    await pause(300);
    await press(page, 'Control+a');
    await press(page, 'Backspace');
  }
}

async function verbs(page) {
  await after(page, 'exercise 8 opens from exercise 7', () => press(page, 'Alt+8'));
  // The person chooser: te, then Start; the focus goes to the first gap.
  await press(page, 'Tab');
  for (let i = 0; i < 3; i++) await press(page, 'ArrowDown');
  await after(page, 'exercise 8: the first gap after Start', () => press(page, 'Alt+s'),
    (t) => (holds(t, 'Gap 1') ? t : null));
  // The forms of te up to beszélsz, whose é comes through the key map's ';'; a right gap hands
  // the focus on to the next.
  const last = tables.formsTe.findIndex((f) => f.includes('é'));
  for (let gap = 0; gap <= last; gap++) {
    await after(page, `exercise 8: gap ${gap + 1} right, the focus in gap ${gap + 2}`, async () => {
      await typeMapped(page, tables.formsTe[gap], tables.keyMap);
      await press(page, 'Enter');
    }, (t) => (holds(t, `Gap ${gap + 2}`) && !t.includes(WRONG) ? t : null));
  }
  console.log(`exercise 8: gaps 1 to ${last + 1} right (${tables.formsTe.slice(0, last + 1).join(', ')})`);
}

async function end(page) {
  await press(page, 'Alt+e');
  await mainMenu(page, 20);
  await press(page, 'Alt+e');
  for (let tries = 0; tries < 200; tries++) {
    const ended = await endedLine(page);
    if (ended) {
      if (!ended.again) fail(`the page says ${JSON.stringify(ended.line)} with no control to start again`);
      console.log(`End: the page says ${JSON.stringify(ended.line)}, with ${JSON.stringify(ended.again)}`);
      return;
    }
    await pause(100);
  }
  fail('after End the page does not say that the program ended');
}

async function main() {
  const server = await serve(site);
  const { page, close } = await launchEngine(engine);
  try {
    await page.goto(server.url, { waitUntil: 'load' });
    await mainMenu(page);
    if (!page.pelkoDom) {
      const region = await liveRegion(page);
      if (!region || region.live === 'off' || region.ignored) {
        fail(`the page has no live region a screen reader hears: ${JSON.stringify(region)}`);
      }
      console.log(`main menu; the live region is ${region.live}`);
    } else {
      console.log(`main menu in ${engine}`);
    }
    await about(page);
    await suffixAndWrong(page);
    await sentence(page);
    await numbers(page);
    await verbs(page);
    await end(page);
    checkErrors(page, 'the page reported errors');

    // The network cut off: the server stopped and the browser offline. Only the service worker
    // can bring the page back.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await server.stop();
    if (!page.pelkoDom) await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await mainMenu(page);
    await after(page, 'offline: exercise 1 opens', () => press(page, 'Alt+1'));
    const item = await after(page, 'offline: the item after Start', () => press(page, 'Alt+s'),
      itemOf(tables.suffix, [0]));
    console.log(`offline, from the service worker: exercise 1 shows ${JSON.stringify(item[0])}`);
    checkErrors(page, 'offline, the page reported errors');
    console.log('The browser test passed.');
  } finally {
    await close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  process.exit(1);
});
