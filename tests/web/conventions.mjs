// The page's keyboard and mouse conventions, each on a page of its own in a headless Chromium:
//
//   node conventions.mjs SITE_DIR
//
// Tab in a box with one button keeps the focus in the box; F2, which the page's help names,
// takes the focus out of the program to the help and back; a click on the background keeps the
// main menu above it and taking keys; Enter on End ends the program with the page's panel; a
// box opened by Enter stays open until the next Enter. Any page error fails a case. Prints a line
// per case; exits 1 with every failed case's reason.
import {
  Failure, checkErrors, fail, launch, liveText, open, press, serve, waitLive,
} from './browser.mjs';
import { added, endedLine, lastSaid, mainMenu } from './program.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node conventions.mjs SITE_DIR');
  process.exit(2);
}
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the keyboard's focus is in the page: in the program (Qt's text field or its screen), in
// the page's help, or elsewhere (the page itself, which a Tab leaving the program reaches).
const focusPlace = (page) => page.evaluate(() => {
  const at = document.activeElement;
  if (!at || at === document.body) return 'page';
  if (document.getElementById('pelko-help').contains(at)) return 'help';
  if (at.id === 'qt-shadow-container' || (at.tagName === 'INPUT' && at.parentElement === document.body)) {
    return 'program';
  }
  return `elsewhere (${at.tagName}#${at.id})`;
});

// The windows as the page stacks them, the topmost first: each caption with its stacking order.
const windows = (page) => page.evaluate(() => {
  const root = document.getElementById('qt-shadow-container')?.shadowRoot;
  if (!root) return [];
  return [...root.querySelectorAll('.qt-window')].filter((w) => w.style.display !== 'none')
    .map((w) => ({ title: w.querySelector('.window-name')?.textContent.trim(), z: Number(w.style.zIndex) }))
    .sort((a, b) => b.z - a.z);
});

// What the live region says next after keys, as test finds it.
async function after(page, what, keys, test) {
  const before = await liveText(page);
  await keys();
  return waitLive(page, what, (now) => (now === before ? null : test(added(before, now))), 10);
}

const cases = [
  ['Tab in a one-button box stays in the box', async (page) => {
    await after(page, 'the How to box opens from the Help menu', async () => {
      await press(page, 'Alt+h');
      await press(page, 'h');
    }, (t) => (/How to/.test(t) ? t : null));
    for (const chord of ['Tab', 'Tab', 'Shift+Tab']) {
      await press(page, chord);
      await pause(200);
      const place = await focusPlace(page);
      if (place !== 'program') fail(`after ${chord} in the box the focus is in the ${place}`);
    }
    await after(page, 'Enter closes the box, the focus back on End', () => press(page, 'Enter'),
      (t) => (/^End, button\b/.test(lastSaid(t)) ? t : null));
  }],
  ['F2 leaves the program for the help and comes back', async (page) => {
    await press(page, 'F2');
    await pause(200);
    let place = await focusPlace(page);
    if (place !== 'help') fail(`after F2 the focus is in the ${place}, not the help`);
    await press(page, 'F2');
    await pause(200);
    place = await focusPlace(page);
    if (place !== 'program') fail(`after F2 again the focus is in the ${place}, not the program`);
    await after(page, 'back in the program, Alt+1 opens exercise 1', () => press(page, 'Alt+1'),
      (t) => (/^Start, button\b/.test(lastSaid(t)) ? t : null));
  }],
  ['a click on the background, inside or on its caption, keeps the main menu above it and taking keys', async (page) => {
    const before = await windows(page);
    for (const [x, y, where] of [[20, 60, 'inside'], [300, 40, 'on its caption']]) {
      await page.mouse.click(x, y);
      await pause(500);
      const now = await windows(page);
      if (!now.length || now[0].title !== before[0].title) {
        fail(`after a click ${where} the windows stand ${JSON.stringify(now)}, before ${JSON.stringify(before)}`);
      }
    }
    await after(page, 'Alt+1 after the clicks opens exercise 1', () => press(page, 'Alt+1'),
      (t) => (/^Start, button\b/.test(lastSaid(t)) ? t : null));
  }],
  ['Enter on End ends the program with the page saying so', async (page) => {
    await press(page, 'Enter');
    for (let tries = 0; tries < 100; tries++) {
      const ended = await endedLine(page);
      if (ended) return;
      checkErrors(page, 'after Enter on End');
      await pause(100);
    }
    fail('after Enter on End the page does not say that the program ended');
  }],
];

async function main() {
  const server = await serve(site);
  const { browser, close } = await launch({ width: 1280, height: 800 });
  const faults = [];
  try {
    for (const [name, run] of cases) {
      const page = await open(browser);
      try {
        await page.goto(server.url, { waitUntil: 'load' });
        await mainMenu(page);
        await run(page);
        // A late error (after the last step) counts too.
        await pause(500);
        checkErrors(page, 'the page reported errors');
        console.log(`${name}: passed`);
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
  console.log('The conventions test passed.');
}

main().catch((e) => {
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  process.exit(1);
});
