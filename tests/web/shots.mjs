// Pictures of the program's windows in the browser, for the comparison with Linux and for the
// README:
//
//   node shots.mjs SITE_DIR OUT_DIR
//
// Saves OUT_DIR/page-NAME.png, the program's screen (the page's screen for Qt) as each window
// stands on it, and where the platform makes windows page elements, OUT_DIR/page-NAME.window,
// the active window's place (activeWindow below) (the main menu alap, exercises p03d1, p03d4, p03d7 and p03d8 as
// opened, About sobre last), and OUT_DIR/screen, that screen's size. windows_in_page.py finds the windows
// in them. Exits 1 on a page error.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { Failure, checkErrors, launch, open, press, serve } from './browser.mjs';
import { mainMenu } from './program.mjs';

export const PAGE = { width: 1280, height: 1024 };  // the Linux test display's screen

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's picture once two in a row are the same: the program has drawn what the keys
// brought. The first must differ from before where keys were pressed.
// A window that animates (About turns its picture) never settles: its picture is taken once the
// screen has changed and a second has passed.
export async function settled(page, before = null, { animated = false, seconds = 20 } = {}) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  const clip = await screenRect(page);
  for (;;) {
    const shot = await page.screenshot({ type: 'png', clip, captureBeyondViewport: false });
    const changed = !(before && shot.equals(before));
    if (animated && changed) {
      await pause(1000);
      return page.screenshot({ type: 'png', clip, captureBeyondViewport: false });
    }
    if (last && shot.equals(last) && changed) return shot;
    if (Date.now() > end) throw new Failure('the page did not settle after the keys');
    last = shot;
    await pause(150);
  }
}

// The program's screen in page pixels: the element Qt's windows stand in (Qt 6.8), else the
// canvas it draws them all on (Qt 6.4).
export async function screenRect(page) {
  return page.evaluate(() => {
    const host = document.getElementById('qt-shadow-container');
    const canvases = [...document.querySelectorAll('canvas')];
    const area = (c) => c.getBoundingClientRect().width * c.getBoundingClientRect().height;
    const element = host ?? canvases.sort((a, b) => area(b) - area(a))[0];
    if (!element) return null;
    const r = element.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
}

// The active window as the page holds it where the platform makes each window an element of
// its own (Qt 6.8): its drawing area (menu bar and client area) in the screen's pixels, then
// the frame's left, right, top and bottom; null where the windows are one picture.
export async function activeWindow(page) {
  return page.evaluate(() => {
    const host = document.getElementById('qt-shadow-container');
    const root = host?.shadowRoot;
    if (!root) return null;
    // The picture's corner: the element screenRect clips.
    const screen = host.getBoundingClientRect();
    const shown = [...root.querySelectorAll('.qt-window')]
      .filter((w) => w.style.display !== 'none' && !w.classList.contains('inactive'));
    const w = shown.sort((a, b) => Number(b.style.zIndex) - Number(a.style.zIndex))[0];
    if (!w) return null;
    const outer = w.getBoundingClientRect();
    const inner = w.querySelector('.qt-window-canvas-container').getBoundingClientRect();
    const px = (v) => Math.round(v);
    return [px(inner.x - screen.x), px(inner.y - screen.y), px(inner.width), px(inner.height),
      px(inner.x - outer.x), px(outer.right - inner.right), px(inner.y - outer.y),
      px(outer.bottom - inner.bottom)];
  });
}

async function main() {
  const [site, out] = process.argv.slice(2);
  if (!site || !out) {
    console.error('usage: node shots.mjs SITE_DIR OUT_DIR');
    process.exit(2);
  }
  mkdirSync(out, { recursive: true });
  const server = await serve(site);
  const { browser, close } = await launch(PAGE);
  try {
    const page = await open(browser);
    await page.goto(server.url, { waitUntil: 'load' });
    await mainMenu(page);
    const screen = await screenRect(page);
    writeFileSync(path.join(out, 'screen'), `${Math.round(screen.width)} ${Math.round(screen.height)}\n`);
    let shot = await settled(page);
    const save = async (name) => {
      writeFileSync(path.join(out, `page-${name}.png`), shot);
      const place = await activeWindow(page);
      if (place) writeFileSync(path.join(out, `page-${name}.window`), `${place.join(' ')}\n`);
      console.log(`${name}: saved`);
    };
    const after = async (chords, options) => {
      for (const c of chords) await press(page, c);
      shot = await settled(page, shot, options);
    };
    await save('alap');
    for (const [n, name] of [[1, 'p03d1'], [4, 'p03d4'], [7, 'p03d7'], [8, 'p03d8']]) {
      await after([`Alt+${n}`]);
      await save(name);
    }
    await press(page, 'Alt+e');
    await mainMenu(page, 20);
    await after(['Alt+h', 'a'], { animated: true });
    await save('sobre');
    checkErrors(page, 'the page reported errors');
  } finally {
    await close();
    await server.stop();
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  main().catch((e) => {
    console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
    process.exit(1);
  });
}
