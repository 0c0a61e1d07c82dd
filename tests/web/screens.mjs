// The program on the screens learners have, in a headless Chromium that emulates each:
//
//   node screens.mjs SITE_DIR TABLES_JSON
//
// Phones in portrait and landscape with an Android and an iOS browser's identity, and a tablet,
// all by touch: exercise 7 entered, started and answered by taps and the soft keyboard, as the
// identity's keyboards send it (a composition; letters as keydown 229 and insertText; their
// Backspace and Enter, or the keys named), the box's text checked before each Enter; every
// control of the main menu and of exercise 7 inside the screen, the exercise's caption dragged
// by a finger. A desktop page zoomed to 200 % after
// loading: every control of the main menu and of exercise 1 inside the page. The controls are
// found where Qt's mirror of them for a screen reader stands, which the page's button switches
// on. Any page error fails a case. Prints a line per case; exits 1 with every failed case's reason.
import { readFileSync } from 'node:fs';
import {
  Failure, fail, liveText, press, typeLayout, waitLive,
} from './browser.mjs';
import { added, items, lastSaid, runCases, WRONG } from './program.mjs';

const [site, tablesPath] = process.argv.slice(2);
if (!site || !tablesPath) {
  console.error('usage: node screens.mjs SITE_DIR TABLES_JSON');
  process.exit(2);
}
const tables = JSON.parse(readFileSync(tablesPath, 'utf8'));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

const ANDROID = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) '
  + 'Chrome/126.0.0.0 Mobile Safari/537.36';
const IOS = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 '
  + '(KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1';
const IPAD = 'Mozilla/5.0 (iPad; CPU OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like '
  + 'Gecko) Version/17.5 Mobile/15E148 Safari/604.1';
const touch = (width, height, userAgent) => ({
  viewport: { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    isLandscape: width > height },
  userAgent,
});

// The active window's controls as Qt's mirror places them, and the window itself, in the
// page's coordinates (the layout viewport's, and the document's with the scroll added).
const controls = (page) => page.evaluate(() => {
  const root = document.getElementById('qt-shadow-container')?.shadowRoot;
  if (!root) return null;
  const shown = [...root.querySelectorAll('.qt-window')]
    .filter((w) => w.style.display !== 'none' && !w.classList.contains('inactive'));
  const w = shown.sort((a, b) => Number(b.style.zIndex) - Number(a.style.zIndex))[0];
  if (!w) return null;
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom,
      x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2 };
  };
  const named = [...w.querySelectorAll('.qt-window-a11y-container > button, .qt-window-a11y-container > input')]
    .filter((e) => e.getAttribute('aria-hidden') !== 'true' && e.getBoundingClientRect().width > 0)
    .map((e) => ({ name: e.textContent.trim() || e.getAttribute('name') || e.id, ...box(e) }));
  return {
    title: w.querySelector('.window-name')?.textContent.trim(),
    window: box(w), caption: box(w.querySelector('.title-bar')), controls: named,
    page: { width: innerWidth, height: innerHeight, scrollWidth: document.documentElement.scrollWidth,
      scrollHeight: document.documentElement.scrollHeight, scrollX, scrollY },
  };
});

// Fails unless every control of the active window lies inside the area (the screen's layout
// viewport, or the whole scrollable page).
function inside(state, what, whole) {
  if (!state || !state.controls.length) fail(`${what}: no controls found`);
  const { page } = state;
  const [width, height, dx, dy] = whole
    ? [page.scrollWidth, page.scrollHeight, page.scrollX, page.scrollY]
    : [page.width, page.height, 0, 0];
  const out = state.controls.filter((c) => c.left + dx < -1 || c.top + dy < -1 ||
    c.right + dx > width + 1 || c.bottom + dy > height + 1);
  if (out.length) {
    fail(`${what}: outside the ${whole ? 'page' : 'screen'} (${width} x ${height}): ` +
      out.map((c) => `${c.name} at ${Math.round(c.left + dx)}, ${Math.round(c.top + dy)}`).join('; '));
  }
  return state.controls.length;
}

async function showControls(page) {
  await page.evaluate(() => document.getElementById('pelko-a11y').click());
  await pause(300);
}

async function after(page, what, act, test) {
  const before = await liveText(page);
  await act();
  return waitLive(page, what, (now) => (now === before ? null : test(added(before, now))), 15);
}

const find = (state, name) => state.controls.find((c) => c.name === name) ??
  fail(`no control ${JSON.stringify(name)} in ${state.title}: ${state.controls.map((c) => c.name).join(', ')}`);

// A finger's drag from one point to another, in steps, as the touch events a phone sends.
async function drag(page, from, to) {
  const client = await page.target().createCDPSession();
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= 5; i++) {
    const p = { x: from.x + (to.x - from.x) * i / 5, y: from.y + (to.y - from.y) * i / 5 };
    await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
  }
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await client.detach();
}

// What a phone's keyboard sends, through the DevTools protocol as Chromium's own input: the
// events come trusted and in the browser's order, and the page's field changes as on a phone.
async function keyboard(page) {
  const client = await page.target().createCDPSession();
  const key = async (event) => {
    await client.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
    await client.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event, commands: [] });
  };
  // Android's keyboards name no key: keydown 229 "Unidentified", then what the key does.
  const unnamed = { key: 'Unidentified', code: '', windowsVirtualKeyCode: 229 };
  return {
    // A composition, growing letter by letter, then committed whole.
    compose: async (word) => {
      for (let i = 1; i <= word.length; i++) {
        await client.send('Input.imeSetComposition', { text: word.slice(0, i), selectionStart: i, selectionEnd: i });
      }
      await client.send('Input.insertText', { text: word });
    },
    // Each letter as keydown 229 and its insertText.
    unnamedLetters: async (text) => {
      for (const c of text) {
        await client.send('Input.dispatchKeyEvent', { type: 'keyDown', ...unnamed });
        await client.send('Input.insertText', { text: c });
        await client.send('Input.dispatchKeyEvent', { type: 'keyUp', ...unnamed });
      }
    },
    // keydown 229, then beforeinput and input deleteContentBackward.
    unnamedBackspace: () => key({ ...unnamed, commands: ['deleteBackward'] }),
    // keydown 229, then beforeinput insertLineBreak (a one-line field gets no input event).
    unnamedEnter: () => key({ ...unnamed, commands: ['insertNewline'] }),
    // The key named, its keyCode 229 as while a keyboard composes.
    enter229: () => key({ key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 229 }),
    // A key event carrying the letter, then its insertText: iOS, and a hardware keyboard.
    letterKeys: (text) => typeLayout(page, text),
    backspace: () => press(page, 'Backspace'),
    enter: () => press(page, 'Enter'),
    close: () => client.detach(),
  };
}

// Ways a phone's keyboard types an answer and answers it, for the identities that send them:
// each row types the answer, then takes the box's text as the program has it, then its Enter
// must have the answer judged right.
const TYPINGS = [
  ['a composition committed whole, Enter', ['android', 'ios'], async (kb, answer) => {
    await kb.compose(answer);
  }, (kb) => kb.enter()],
  ['letter by letter as keydown 229 and insertText, Enter with keyCode 229', ['android'], async (kb, answer) => {
    await kb.unnamedLetters(answer);
  }, (kb) => kb.enter229()],
  ['a letter too many taken back by the keyboard\'s Backspace (keydown 229, deleteContentBackward), its Enter as keydown 229 and insertLineBreak', ['android'], async (kb, answer) => {
    await kb.unnamedLetters(`${answer}x`);
    await kb.unnamedBackspace();
  }, (kb) => kb.unnamedEnter()],
  ['letter keys, a letter too many taken back by the Backspace key, Enter', ['ios'], async (kb, answer) => {
    await kb.letterKeys(`${answer}x`);
    await kb.backspace();
  }, (kb) => kb.enter()],
];

// The answer box's text as the program has it: what it tells a screen reader when the focus
// comes back to the box (name, role, text, and the item's description, which starts with the
// figures).
async function boxText(page, name) {
  await press(page, 'Tab');
  const said = await after(page, `the focus back in ${name}`, () => press(page, 'Shift+Tab'),
    (t) => (lastSaid(t).startsWith(`${name}, edit, `) ? lastSaid(t) : null));
  return said.slice(`${name}, edit, `.length).replace(/(^|, )Figures .*$/, '');
}

// Answers the item said in exercise 7 as typing types it, tapping the box first; where the item
// has several answers, each in turn until one is taken. Returns what was said of the next item.
async function answerByTouch(page, said, [what, , type, enter], kb) {
  const candidates = items(tables.numbers, said, [0, 2]);
  for (const item of candidates) {
    const state = await controls(page);
    await page.touchscreen.tap(...xy(find(state, 'Number in words')));
    await press(page, 'Control+a');
    await press(page, 'Backspace');
    await type(kb, item[1]);
    const text = await boxText(page, 'Number in words');
    if (text !== item[1]) fail(`${what}: typed ${JSON.stringify(item[1])}, the box holds ${JSON.stringify(text)}`);
    const result = await after(page, `${what}: the answer judged`, () => enter(kb),
      (t) => (t.includes(WRONG) ? { wrong: t } : items(tables.numbers, t, [0, 2]).length ? { next: t } : null));
    if (result.next) return result.next;
    await press(page, 'Enter');
    await pause(300);
  }
  return fail(`${what}: no answer typed was taken (${candidates.map((c) => c[1]).join(', ')})`);
}

const byTouch = (identity) => async (page) => {
  await showControls(page);
  let state = await controls(page);
  const menu = inside(state, 'the main menu');
  await after(page, 'a tap on exercise 7 opens it', () => page.touchscreen.tap(...xy(find(state, 'Exercise 7'))),
    (t) => (/^Start, button\b/.test(lastSaid(t)) ? t : null));
  state = await controls(page);
  const seven = inside(state, 'exercise 7');
  let said = await after(page, 'a tap on Start: the item', () => page.touchscreen.tap(...xy(find(state, 'Start'))),
    (t) => (items(tables.numbers, t, [0, 2]).length ? t : null));
  const kb = await keyboard(page);
  const typed = [];
  try {
    for (const typing of TYPINGS.filter(([, identities]) => identities.includes(identity))) {
      said = await answerByTouch(page, said, typing, kb);
      typed.push(typing[0]);
    }
  } finally {
    await kb.close();
  }
  state = await controls(page);
  const from = { x: state.caption.x - 40, y: state.caption.y };
  const to = { x: from.x + 30, y: from.y + 20 };
  await drag(page, from, to);
  await pause(300);
  const moved = await controls(page);
  const dx = moved.window.left - state.window.left;
  const dy = moved.window.top - state.window.top;
  if (Math.abs(dx - 30) > 2 || Math.abs(dy - 20) > 2) {
    fail(`a finger's drag by 30, 20 on the caption moved the window by ${dx}, ${dy}`);
  }
  return `main menu ${menu} and exercise 7 ${seven} controls inside the screen; tapped; ` +
    `answers taken, typed by ${typed.join('; ')}; the caption dragged by a finger; ` +
    `laid out ${state.page.width} wide`;
};

const xy = (c) => [c.x, c.y];

async function zoomed(page) {
  // Ctrl+plus to 200 % after loading: half as many CSS pixels, each twice as large.
  await page.setViewport({ width: 640, height: 400, deviceScaleFactor: 2 });
  await pause(1000);
  await showControls(page);
  const menu = inside(await controls(page), 'the main menu at 200 %', true);
  await after(page, 'exercise 1 opens', () => press(page, 'Alt+1'),
    (t) => (/^Start, button\b/.test(lastSaid(t)) ? t : null));
  await pause(500);
  const one = inside(await controls(page), 'exercise 1 at 200 %', true);
  return `main menu ${menu} and exercise 1 ${one} controls inside the page`;
}

const cases = [
  ['phone portrait, Android', touch(390, 844, ANDROID), byTouch('android')],
  ['phone landscape, Android', touch(844, 390, ANDROID), byTouch('android')],
  ['phone portrait, iOS', touch(390, 844, IOS), byTouch('ios')],
  ['phone landscape, iOS', touch(844, 390, IOS), byTouch('ios')],
  ['tablet portrait, iPadOS', { ...touch(820, 1180, IPAD), viewport: { ...touch(820, 1180).viewport, deviceScaleFactor: 2 } }, byTouch('ios')],
  ['desktop page zoomed to 200 %', { viewport: { width: 1280, height: 800 } }, zoomed],
];

async function main() {
  await runCases(site, 'screens', cases.map(([name, device, run]) => ({
    name,
    run,
    start: async (page) => {
      if (device.userAgent) await page.setUserAgent(device.userAgent);
      await page.setViewport(device.viewport);
    },
  })), 300);
}

main().catch((e) => {
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  process.exit(1);
});
