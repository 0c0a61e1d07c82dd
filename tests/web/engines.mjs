// The browsers the learner's path runs in besides the headless Chromium of browser.mjs, each
// given as a page that the path drives as it drives Chromium's (goto, reload, keyboard,
// evaluate, the errors the page reported):
//   - firefox: Debian's firefox-esr with a window (a display must be up), through puppeteer-core
//     over WebDriver BiDi;
//   - webkit: WebKitGTK's MiniBrowser, Safari's engine, through WebKitWebDriver over classic
//     WebDriver, with the small client below.
// Neither lends its accessibility tree to a protocol, so the page is heard from the live
// region's paragraphs in the document (pelkoDom), the same text Chromium's tree holds.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { fail, launch, open } from './browser.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

export async function launchEngine(engine, { width = 1024, height = 768 } = {}) {
  if (engine === 'chromium') {
    const { browser, close } = await launch({ width, height });
    return { page: await open(browser), close };
  }
  if (engine === 'firefox') return firefox(width, height);
  if (engine === 'webkit') return webkit(width, height);
  fail(`no browser ${engine}: one of ${ENGINES.join(', ')}`);
}

async function firefox(width, height) {
  if (!process.env.DISPLAY) fail('Firefox runs with a window: no DISPLAY');
  const profile = mkdtempSync(path.join(os.tmpdir(), 'pelko-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.PELKO_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: false,
    userDataDir: profile,
    args: [`--width=${width}`, `--height=${height}`],
    defaultViewport: { width, height },
    extraPrefsFirefox: {
      // WebGL on the display's software rasteriser, which Firefox would refuse as too slow.
      'webgl.force-enabled': true,
      'gfx.webrender.software': true,
      // Nothing from the network but the site.
      'app.update.enabled': false,
      'browser.shell.checkDefaultBrowser': false,
    },
  });
  const page = await open(browser);
  page.pelkoDom = true;
  return {
    page,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// WebDriver's codes for the keys puppeteer names.
const KEYS = {
  Alt: '\uE00A', Control: '\uE009', Shift: '\uE008', Meta: '\uE03D', Enter: '\uE007',
  Tab: '\uE004', Backspace: '\uE003', Escape: '\uE00C', Delete: '\uE017', Space: ' ',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Home: '\uE011', End: '\uE010', PageUp: '\uE00E', PageDown: '\uE00F', F1: '\uE031',
};
const keyCode = (k) => KEYS[k] ?? k;

function minibrowser() {
  const found = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
    '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser']
    .find((p) => existsSync(p));
  return process.env.PELKO_MINIBROWSER ?? found ?? fail('no MiniBrowser (webkit2gtk-driver)');
}

async function webkit(width, height) {
  if (!process.env.DISPLAY) fail('WebKitGTK runs with a window: no DISPLAY');
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'] });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, route, body) => {
    const response = await fetch(base + route, {
      method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) fail(`WebDriver ${method} ${route}: ${answer.value?.error}: ${answer.value?.message}`);
    return answer.value;
  };
  for (let tries = 0; ; tries++) {
    try {
      await call('GET', '/status');
      break;
    } catch (e) {
      if (tries > 100) fail(`WebKitWebDriver did not start: ${e.message}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const session = await call('POST', '/session', {
    capabilities: {
      alwaysMatch: {
        'webkitgtk:browserOptions': { binary: minibrowser(), args: ['--automation'] },
      },
    },
  });
  const s = `/session/${session.sessionId}`;
  await call('POST', `${s}/window/rect`, { width, height }).catch(() => {});

  const act = (actions) => call('POST', `${s}/actions`, {
    actions: [{ type: 'key', id: 'keyboard', actions }],
  });
  const page = {
    pelkoDom: true,
    pelkoErrors: [],
    async goto(url) {
      await call('POST', `${s}/url`, { url });
      await page.watchErrors();
    },
    async reload() {
      await call('POST', `${s}/refresh`, {});
      await page.watchErrors();
    },
    // The page's own errors from here on: classic WebDriver has no events, so the page keeps
    // them and each evaluate collects them.
    async watchErrors() {
      await call('POST', `${s}/execute/sync`, {
        script: `if (!window.pelkoErrors) {
          window.pelkoErrors = [];
          const where = (e) => (e.filename ? ' (' + (e.filename.split('/').pop() || 'the page') + ':' + e.lineno + ':' + e.colno + ')' : '');
          addEventListener('error', (e) => pelkoErrors.push('page error: ' + e.message + where(e)));
          addEventListener('unhandledrejection', (e) => pelkoErrors.push('page error: ' + e.reason + (e.reason?.stack ? ' at ' + e.reason.stack.split('\\n')[0] : '')));
          const error = console.error.bind(console);
          console.error = (...a) => { pelkoErrors.push('console error: ' + a.join(' ')); error(...a); };
        }`,
        args: [],
      });
    },
    async evaluate(fn, ...args) {
      const value = await call('POST', `${s}/execute/async`, {
        script: `const done = arguments[arguments.length - 1];
          const errors = () => (window.pelkoErrors ?? []).splice(0);
          Promise.resolve().then(() => (${fn}).apply(null, Array.from(arguments).slice(0, -1)))
            .then((v) => done({ v, errors: errors() }), (e) => done({ thrown: String(e), errors: errors() }));`,
        args,
      });
      page.pelkoErrors.push(...value.errors);
      if ('thrown' in value) fail(`in the page: ${value.thrown}`);
      return value.v;
    },
    keyboard: {
      down: (k) => act([{ type: 'keyDown', value: keyCode(k) }]),
      up: (k) => act([{ type: 'keyUp', value: keyCode(k) }]),
      press: (k) => act([{ type: 'keyDown', value: keyCode(k) }, { type: 'keyUp', value: keyCode(k) }]),
      type: (text) => act([...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }])),
    },
  };
  return {
    page,
    close: async () => {
      await call('DELETE', s).catch(() => {});
      driver.kill();
    },
  };
}
