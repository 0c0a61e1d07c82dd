// A random learner in the page, from a seeded generator: keys (Alt+digit often followed at once
// by Enter, the access keys, the key map's keys), typed words, clicks, taps and drags anywhere
// on the program's screen. Not a test of the suite: a run of minutes (scripts/web/monkey.sh).
//
//   node monkey.mjs SITE_DIR [--seconds N] [--seed N] [--out DIR] [--without ACTION,...]
//
// After every action a window must take keys: the page's focus stays in the program, and Tab,
// else Enter, else Escape makes the program say something in its live region (a focus moved, a
// box closed). Any page error, console error or failed request, and a program that takes no
// keys, is a finding: written with the last actions and a picture of the page into DIR, then
// the page is loaded again and the run goes on. When the program ends, the page's button starts
// it again. Prints the findings at the end; exits 1 if there were any.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { Failure, launch, open, serve } from './browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args.splice(i, 2)[1] : fallback;
};
const seconds = Number(option('--seconds', 900));
const seed = Number(option('--seed', 20270104));
const out = path.resolve(option('--out', 'monkey-out'));
// Actions left out, where one fault would hide the others.
const without = option('--without', '').split(',').filter(Boolean);
const [site] = args;
if (!site || !(seconds > 0)) {
  console.error('usage: node monkey.mjs SITE_DIR [--seconds N] [--seed N] [--out DIR] [--without ACTION,...]');
  process.exit(2);
}

// mulberry32: small, and the same run for the same seed on any Node.js.
function generator(s) {
  let a = s >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    below: (n) => Math.floor(next() * n),
    pick: (list) => list[Math.floor(next() * list.length)],
    uniform: (lo, hi) => lo + next() * (hi - lo),
  };
}
const rng = generator(seed);

const KEYS = [...'abcdefghijklmnopqrstuvwxyz0123456789', "'", ';', '`', '=', '[', ']', '-', '\\',
  '"', ':', '~', '+', ')', '{', '}', '_', '|', ' ', '.', ',', '?', 'Enter', 'Enter', 'Enter',
  'Tab', 'Shift+Tab', 'Escape', 'Backspace', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
  'Home', 'End', 'Delete', 'Control+a'];
const ACCESS = [...'sonpcrueathoxbig'];
const WORDS = ['xq', 'ban', 'ben', 'on', 'en', ';n', "'t", 'hazban', 'egy', 'ketto', 'Albert', '  ',
  '[', '-t', 'ot', "a h'rmas"];

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function press(page, chord) {
  const keys = chord.length > 1 ? chord.split('+') : [chord];
  const last = keys.pop();
  for (const k of keys) await page.keyboard.down(k);
  await page.keyboard.press(last);
  for (const k of keys.reverse()) await page.keyboard.up(k);
}

// Counts what the program says: every paragraph the live region gains.
const COUNT_SAID = () => {
  window.pelkoSaid = 0;
  document.addEventListener('DOMContentLoaded', () => {
    const live = document.getElementById('pelko-live');
    if (live) new MutationObserver((m) => { window.pelkoSaid += m.reduce((n, r) => n + r.addedNodes.length, 0); }).observe(live, { childList: true });
  });
};

const said = (page) => page.evaluate(() => window.pelkoSaid ?? 0);

async function state(page) {
  return page.evaluate(() => {
    const visible = (id) => {
      const e = document.getElementById(id);
      return !!e && !e.hidden;
    };
    const active = document.activeElement;
    const screen = document.getElementById('pelko-screen');
    const rect = screen.getBoundingClientRect();
    return {
      ended: visible('pelko-end'),
      failed: visible('pelko-fail') ? document.getElementById('pelko-fail-text').textContent : null,
      loading: visible('pelko-loading'),
      // Qt 6.8 takes text through an input element of its own, straight in the page's body.
      focusInProgram: !!active && (screen.contains(active) ||
        (active.tagName === 'INPUT' && active.parentElement === document.body)),
      focus: active ? `${active.tagName.toLowerCase()}${active.id ? '#' + active.id : ''}` : 'none',
      rect: { x: rect.x, y: rect.y, width: rect.width, height: rect.height },
    };
  });
}

// Waits until the program has said more than before, up to ms.
async function saysMore(page, before, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await said(page) > before) return true;
    await pause(30);
  }
  return false;
}

// A point on the program's screen: mostly where the windows stand, near the middle and top.
function point(rect) {
  if (rng.below(100) < 70) {
    return { x: rect.x + rng.uniform(0.1, 0.75) * rect.width, y: rect.y + rng.uniform(0.02, 0.7) * rect.height };
  }
  return { x: rect.x + rng.uniform(0, rect.width - 1), y: rect.y + rng.uniform(0, rect.height - 1) };
}

// What the learner does, each with its weight.
const ACTIONS = {
  async key(page) {
    const key = rng.pick(KEYS);
    await press(page, key);
    return `key ${key}`;
  },
  // Alt+digit and at once Enter; often a wrong answer typed first, so that the Enter would
  // show a box.
  async switch(page) {
    const digit = 1 + rng.below(8);
    let typed = '';
    if (rng.below(2)) {
      typed = rng.pick(WORDS);
      await page.keyboard.type(typed, { delay: 5 });
    }
    await press(page, `Alt+${digit}`);
    await pause(rng.pick([0, 0, 5, 30, 90]));
    await press(page, 'Enter');
    return `${typed ? `type ${JSON.stringify(typed)}, ` : ''}Alt+${digit} Enter`;
  },
  async access(page) {
    const key = `Alt+${rng.pick(ACCESS)}`;
    await press(page, key);
    return key;
  },
  async close(page) {
    await press(page, 'Alt+F4');
    return 'Alt+F4';
  },
  async click(page, rect) {
    const p = point(rect);
    await page.mouse.click(p.x, p.y);
    return `click at ${Math.round(p.x)},${Math.round(p.y)}`;
  },
  async tap(page, rect) {
    // The browser gives a tap this near the page's help line above the program to the help's
    // summary (touch adjustment), which the page then rightly takes the focus to.
    const p = point(rect);
    p.y = Math.max(p.y, rect.y + 8);
    await page.touchscreen.tap(p.x, p.y);
    return `tap at ${Math.round(p.x)},${Math.round(p.y)}`;
  },
  async drag(page, rect) {
    const p = point(rect);
    const q = { x: p.x + rng.uniform(-200, 200), y: p.y + rng.uniform(-150, 150) };
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await page.mouse.move(q.x, q.y, { steps: 5 });
    await page.mouse.up();
    return `drag from ${Math.round(p.x)},${Math.round(p.y)} to ${Math.round(q.x)},${Math.round(q.y)}`;
  },
  async type(page) {
    const text = rng.pick(WORDS);
    await page.keyboard.type(text, { delay: 10 });
    return `type ${JSON.stringify(text)}`;
  },
  async wait() {
    const ms = Math.round(rng.uniform(100, 900));
    await pause(ms);
    return `wait ${ms} ms`;
  },
};
const WEIGHTS = { key: 28, switch: 14, access: 8, close: 2, click: 18, tap: 10, drag: 5, type: 10, wait: 5 };
for (const name of without) {
  if (!(name in WEIGHTS)) {
    console.error(`--without: no action ${name}; the actions are ${Object.keys(WEIGHTS).join(', ')}`);
    process.exit(2);
  }
  delete WEIGHTS[name];
}
const total = Object.values(WEIGHTS).reduce((a, b) => a + b, 0);

async function act(page, rect) {
  let n = rng.below(total);
  for (const [name, weight] of Object.entries(WEIGHTS)) {
    if (n < weight) return ACTIONS[name](page, rect);
    n -= weight;
  }
  throw new Error('no action');
}

// Whether a window takes keys: Escape (which closes a box), else Tab, else Enter makes the
// program say something, with the page's focus kept in the program. A failure, or null.
async function takesKeys(page, recent) {
  for (const key of ['Escape', 'Tab', 'Enter']) {
    const before = await said(page);
    await press(page, key);
    recent.push(`probe ${key}`);
    const spoke = await saysMore(page, before, 1500 * Number(process.env.E2E_SLACK ?? 1));
    const now = await state(page);
    if (now.ended) return null;
    if (!now.focusInProgram) return `the page's focus left the program on ${key}, to ${now.focus}`;
    if (spoke) return null;
  }
  return 'no window takes keys: Escape, Tab and Enter say nothing';
}

const lastSaid = (page) => page.evaluate(() => document.querySelector('#pelko-live > p:last-child')?.textContent ?? '');

async function main() {
  mkdirSync(out, { recursive: true });
  const server = await serve(site);
  const { browser, close } = await launch({ width: 1280, height: 800 });
  const findings = [];
  let actions = 0;
  let runs = 0;
  try {
    const page = await open(browser);
    await page.evaluateOnNewDocument(COUNT_SAID);
    const recent = [];
    const start = async () => {
      page.pelkoErrors.length = 0;
      await page.goto(server.url, { waitUntil: 'load' });
      runs++;
      const end = Date.now() + 60000;
      while ((await said(page)) === 0) {
        if (Date.now() > end) throw new Failure('the program said nothing within 60 s of the load');
        await pause(100);
      }
      await pause(300);
    };
    const finding = async (what) => {
      const n = findings.length + 1;
      const picture = path.join(out, `finding-${n}.png`);
      await page.screenshot({ path: picture }).catch(() => {});
      const minute = ((Date.now() - t0) / 60000).toFixed(1);
      const lastLine = await lastSaid(page).catch(() => '');
      findings.push({ n, minute, what, said: lastLine, after: recent.slice(-12), picture });
      writeFileSync(path.join(out, 'findings.json'), JSON.stringify({ seed, seconds, findings }, null, 2));
      console.log(`finding ${n} at minute ${minute}: ${what}\n  last said: ${JSON.stringify(lastLine)}` +
        `\n  after: ${recent.slice(-12).join('; ')}`);
      recent.length = 0;
      await start();
    };
    const t0 = Date.now();
    await start();
    while (Date.now() - t0 < seconds * 1000) {
      try {
        const before = await state(page);
        if (before.ended) {
          recent.push('Start Pelko! again');
          await page.click('#pelko-again');
          await page.waitForNavigation({ waitUntil: 'load' }).catch(() => {});
          runs++;
          await pause(500);
          continue;
        }
        recent.push(await act(page, before.rect));
        actions++;
        recent.splice(0, Math.max(0, recent.length - 30));
        const after = await state(page);
        if (page.pelkoErrors.length) {
          await finding(page.pelkoErrors.splice(0).join('; '));
          continue;
        }
        if (after.failed) {
          await finding(`the page says: ${after.failed}`);
          continue;
        }
        if (after.ended) continue;
        if (!after.focusInProgram) {
          await finding(`the page's focus left the program, to ${after.focus}`);
          continue;
        }
        const stuck = await takesKeys(page, recent);
        if (stuck) {
          await finding(stuck);
          continue;
        }
        if (page.pelkoErrors.length) await finding(page.pelkoErrors.splice(0).join('; '));
      } catch (e) {
        // A key pressed the page's own button to start again, or the like: the page loads anew
        // under the action.
        if (!/context was destroyed|navigat/i.test(e.message)) throw e;
        recent.push('(the page loaded again)');
        await page.waitForFunction(() => document.readyState === 'complete' && window.pelkoSaid > 0,
          { timeout: 60000 });
        runs++;
      }
    }
    const kinds = new Map();
    for (const f of findings) {
      const kind = f.what.replace(/\d+/g, 'N');
      kinds.set(kind, (kinds.get(kind) ?? 0) + 1);
    }
    for (const [kind, n] of kinds) console.log(`  ${n} x ${kind}`);
    console.log(`web monkey: seed ${seed}, ${actions} actions, ${runs} page loads, ${seconds} s, ` +
      `${findings.length} findings${findings.length ? ` (in ${out})` : ''}`);
    process.exitCode = findings.length ? 1 : 0;
  } finally {
    await close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  process.exit(1);
});
