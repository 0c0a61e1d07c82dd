// The page's keyboard and mouse conventions, each on a page of its own in a headless Chromium:
//
//   node conventions.mjs SITE_DIR
//
// Tab in a box with one button keeps the focus in the box, where a screen reader finds it as in
// any window; F2, which the page's help names, takes the focus out of the program to the help
// and back; a click on the background keeps the main menu, and an exercise with On Top on or
// off, above it and taking keys; On Top is said checked and not checked; the page's button
// shows the controls to a screen reader; Enter on End ends the program with the page's panel. Any page error fails a case. Prints a line
// per case; exits 1 with every failed case's reason.
import {
  Failure, checkErrors, fail, liveText, open, press, waitLive,
} from './browser.mjs';
import { added, endedLine, lastSaid, runCases } from './program.mjs';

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

// The windows as the page stacks them, the topmost first: each caption with its stacking order
// and whether it is seen on the page.
const windows = (page) => page.evaluate(() => {
  const root = document.getElementById('qt-shadow-container')?.shadowRoot;
  if (!root) return [];
  return [...root.querySelectorAll('.qt-window')].filter((w) => w.style.display !== 'none')
    .map((w) => ({ title: w.querySelector('.window-name')?.textContent.trim(), z: Number(w.style.zIndex),
      shown: w.checkVisibility() }))
    .sort((a, b) => b.z - a.z);
});

// The control a screen reader finds focused: the deepest node of the accessibility tree that has
// the focus, and whether the page hides it (aria-hidden on it or around it, which Chromium
// overrides for the focused element, telling so on the console).
async function focusHeard(page) {
  page.pelkoCDP ??= await page.target().createCDPSession();
  const { nodes } = await page.pelkoCDP.send('Accessibility.getFullAXTree');
  const focused = nodes.filter((n) => n.properties?.some((p) => p.name === 'focused' && p.value.value));
  const node = focused.pop();
  const hidden = await page.evaluate(() => {
    let at = document.activeElement;
    while (at?.shadowRoot?.activeElement) at = at.shadowRoot.activeElement;
    for (let e = at; e; e = e.parentElement ?? e.getRootNode().host) {
      if (e.getAttribute?.('aria-hidden') === 'true') return `${e.tagName.toLowerCase()}.${e.className}`;
    }
    return null;
  });
  return { role: node?.role?.value, ignored: node?.ignored ?? true, hidden };
}

// Clicks on the background, inside it and on its caption: the window on top before stays on
// top, shown.
async function clickBackground(page) {
  const before = await windows(page);
  for (const [x, y, where] of [[20, 60, 'inside'], [300, 40, 'on its caption']]) {
    await page.mouse.click(x, y);
    await pause(500);
    const now = await windows(page);
    if (!now.length || now[0].title !== before[0].title || !now[0].shown) {
      fail(`after a click ${where} the background the windows stand ${JSON.stringify(now)}, ` +
        `before ${JSON.stringify(before)}`);
    }
  }
}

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
    // The focus is where a screen reader finds it, as in the window under the box.
    const heard = await focusHeard(page);
    if (heard.ignored || heard.hidden || heard.role !== 'textbox') {
      fail(`in the box a screen reader finds the focus on ${JSON.stringify(heard)}, not on the program's text field`);
    }
    // A Tab the program leaves to the browser moves the focus out of the page (to the
    // browser's toolbar; a headless one has none to go to): it must be the program's.
    await page.evaluate(() => addEventListener('keydown', (e) => {
      if (e.key === 'Tab') window.pelkoLastTab = e;
    }, true));
    for (const chord of ['Tab', 'Tab', 'Shift+Tab']) {
      await press(page, chord);
      await pause(200);
      const place = await focusPlace(page);
      if (place !== 'program') fail(`after ${chord} in the box the focus is in the ${place}`);
      if (!await page.evaluate(() => window.pelkoLastTab?.defaultPrevented)) {
        fail(`${chord} in the box was left to the browser, which takes the focus out of the page`);
      }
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
    await clickBackground(page);
    await after(page, 'Alt+1 after the clicks opens exercise 1', () => press(page, 'Alt+1'),
      (t) => (/^Start, button\b/.test(lastSaid(t)) ? t : null));
  }],
  ['the keys stay with the program after a press on a frame and after a menu bar\'s menu closes', async (page) => {
    // Two ways the page's focus fell to its body, where no key reaches the program: a press
    // on the background window's border, a part of the program that takes no focus, and
    // Escape closing a menu that Enter opened from the menu bar, which held the focus.
    const ways = [
      ["a press on the background's right border", async () => {
        const at = await page.evaluate(() => {
          const w = [...document.getElementById('qt-shadow-container').shadowRoot
            .querySelectorAll('.qt-window')].find((e) => /P E L K O/.test(e.textContent));
          const r = w.getBoundingClientRect();
          return { x: r.right - 2, y: r.top + r.height / 2 };
        });
        await page.mouse.click(at.x, at.y);
      }],
      ["Escape on the Help menu opened by Enter from the menu bar", async () => {
        await after(page, 'the Help menu opens', () => press(page, 'Alt+h'),
          (t) => (/menu item/.test(t) ? t : null));
        await after(page, 'Escape leaves the menu bar on Help', () => press(page, 'Escape'),
          (t) => (/^Help, menu item/.test(lastSaid(t)) ? t : null));
        await after(page, 'Enter opens the Help menu again', () => press(page, 'Enter'),
          (t) => (/\.\.\., menu item/.test(lastSaid(t)) ? t : null));
        await press(page, 'Escape');
      }, 'Alt+1', /^Start, button\b/],
    ];
    for (const [way, act, probe = 'Tab', answer = /(^|, )Exercise 1, button\b/] of ways) {
      await act();
      await pause(300);
      const place = await focusPlace(page);
      if (place !== 'program') fail(`after ${way} the focus is in the ${place}`);
      await after(page, `after ${way} the program takes ${probe}`, () => press(page, probe),
        (t) => (answer.test(lastSaid(t)) ? t : null));
    }
  }],
  ['an exercise closed from its frame ends the run, the page offering to start again', async (page) => {
    // The background window would stand alone, the page grey, and no key could reach it.
    await after(page, 'exercise 1 opens', () => press(page, 'Alt+1'),
      (t) => (/^Start, button\b/.test(lastSaid(t)) ? t : null));
    const close = await page.evaluate(() => {
      const w = [...document.getElementById('qt-shadow-container').shadowRoot
        .querySelectorAll('.qt-window:not(.inactive)')].find((e) => /lecke: 1\./.test(e.textContent));
      const r = w.querySelector('.title-bar .image-button:last-child').getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    await page.mouse.click(close.x, close.y);
    let ended = null;
    for (let tries = 0; !ended; tries++) {
      if (tries === 100) fail('after the close button the page does not say that the program ended');
      await pause(100);
      ended = await endedLine(page);
    }
    if (!ended.again) fail(`the page says "${ended.line}" without a way to start again`);
    const left = (await windows(page)).filter((w) => w.shown);
    if (left.length) fail(`the run ended with windows on the page: ${JSON.stringify(left)}`);
    if (await page.evaluate(() => document.activeElement?.id) !== 'pelko-again') {
      fail('the focus is not on the button that starts Pelko! again');
    }
  }],
  ['On Top said checked and not checked once each; on or off, the exercise stays above the background', async (page) => {
    // Exercise 4, where Alt+O is the Options menu's (exercise 1's Close has it).
    await after(page, 'exercise 4 opens', () => press(page, 'Alt+4'),
      (t) => (/^Start, button\b/.test(lastSaid(t)) ? t : null));
    // An exercise opens on top of the others. Off, it is a window like any other, and the
    // background must still stay below it: the main menu is always on top, so only here is the
    // background's own place tried.
    for (const state of ['checked', 'not checked', 'checked']) {
      await clickBackground(page);
      // The Options menu opening shows that the keys are still the exercise's.
      const said = await after(page, `the Options menu: On Top ${state}`, async () => {
        await press(page, 'Alt+o');
      }, (t) => (/OnTop, menu item/.test(t) ? t : null));
      const heard = said.split('\n').filter((line) => /OnTop, menu item/.test(line));
      if (heard.length !== 1 || !heard[0].endsWith(`OnTop, menu item, ${state}`)) {
        fail(`the Options menu said ${JSON.stringify(said)}, not OnTop ${state} once`);
      }
      // Enter toggles it and closes the menu; the focus goes back to the window.
      await after(page, 'Enter on On Top', () => press(page, 'Enter'), (t) => t || null);
    }
  }],
  ["the page's button shows the controls to a screen reader, by name and role", async (page) => {
    const names = async () => {
      const tree = await page.accessibility.snapshot({ interestingOnly: true });
      const found = [];
      const walk = (n) => {
        if (n.role === 'button' && /^(End|.+ Exercise \d)$/.test(n.name ?? '')) found.push(n.name);
        (n.children ?? []).forEach(walk);
      };
      walk(tree);
      return found;
    };
    const before = await names();
    if (before.length) fail(`before the button the tree holds ${before.join(', ')}`);
    await page.evaluate(() => document.getElementById('pelko-a11y').click());
    await pause(500);
    const shown = await names();
    // A main-menu button is named by the text beside it, then by its own name, as on the
    // desktop.
    const want = ['End', 'Put in the correct suffixes. -ban or -ben Exercise 1'];
    const missing = want.filter((n) => !shown.includes(n)).concat([2, 3, 4, 5, 6, 7, 8]
      .filter((n) => !shown.some((s) => s.endsWith(` Exercise ${n}`))).map((n) => `Exercise ${n}`));
    if (missing.length) {
      fail(`the accessibility tree lacks the buttons ${missing.join(', ')}: ${shown.join(', ')}`);
    }
    // A window opened later is mirrored too.
    await after(page, 'exercise 1 opens', () => press(page, 'Alt+1'),
      (t) => (/^Start, button\b/.test(lastSaid(t)) ? t : null));
    await pause(500);
    const later = await page.evaluate(() => [...document.getElementById('qt-shadow-container')
      .shadowRoot.querySelectorAll('.qt-window:not(.inactive) .qt-window-a11y-container button')]
      .map((b) => b.textContent.trim()));
    if (!later.includes('Start')) fail(`exercise 1's mirror holds ${JSON.stringify(later)}, no Start`);
  }],
  ['Enter on End ends the program with the page saying so', async (page) => {
    await press(page, 'Enter');
    for (let tries = 0; tries < 100; tries++) {
      const ended = await endedLine(page);
      if (ended) {
        const left = (await windows(page)).filter((w) => w.shown);
        if (left.length) fail(`the program ended, and its windows are still on the page: ${JSON.stringify(left)}`);
        return;
      }
      checkErrors(page, 'after Enter on End');
      await pause(100);
    }
    fail('after Enter on End the page does not say that the program ended');
  }],
];

async function main() {
  // A late error (after the last step) counts too.
  await runCases(site, 'conventions', cases.map(([name, run]) => ({ name, run })), 500);
}

main().catch((e) => {
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  process.exit(1);
});
