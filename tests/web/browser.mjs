// The pieces the browser test, the pictures and the benchmark share: the site served on
// 127.0.0.1, Debian's Chromium headless driven through the DevTools protocol, what the page
// reports as errors, and what its live region says as the accessibility tree holds it.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

export class Failure extends Error {}

export function fail(message) {
  throw new Failure(message);
}

// The site's folder served by the project's own server (or script, given the extra arguments
// before the folder) on a free port of 127.0.0.1.
export async function serve(dir, { script, args = [] } = {}) {
  script ??= process.env.PELKO_SERVE ?? path.join(repo, 'scripts/web/serve.py');
  const child = spawn('python3', [script, ...args, '--port', '0', dir],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      if (out.includes('\n')) resolve(out.split('\n')[0].trim());
    });
    child.once('exit', (code) => reject(new Failure(`the server ended with status ${code}`)));
  });
  return {
    url,
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.once('exit', resolve);
      child.kill();
    }),
  };
}

function chromium() {
  if (process.env.PELKO_CHROMIUM) return process.env.PELKO_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    fail('no chromium on PATH (or set PELKO_CHROMIUM to the browser)');
  }
}

// A headless Chromium with a profile of its own, so the service worker starts from nothing.
export async function launch({ width = 1024, height = 768 } = {}) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'pelko-chromium-'));
  const args = [
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', `--window-size=${width},${height}`,
  ];
  // Chromium refuses to start as root with its sandbox; nobody else needs it off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium(), headless: true, args, userDataDir: profile,
    defaultViewport: { width, height },
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A page whose errors are collected: uncaught exceptions, console errors and failed requests
// (with the network cut off, a file the service worker did not keep).
export async function open(browser) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(`console error: ${m.text()}`);
  });
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.pelkoErrors = errors;
  return page;
}

export function checkErrors(page, when) {
  if (page.pelkoErrors.length) fail(`${when}:\n  ${page.pelkoErrors.join('\n  ')}`);
}

// The live region as the accessibility tree holds it: its node's role and live setting and the
// text of the nodes under it, as a screen reader gets them.
export async function liveRegion(page) {
  page.pelkoCDP ??= await page.target().createCDPSession();
  const client = page.pelkoCDP;
  const { root } = await client.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await client.send('DOM.querySelector', {
    nodeId: root.nodeId, selector: '#pelko-live',
  });
  if (!nodeId) return null;
  const { node } = await client.send('DOM.describeNode', { nodeId });
  const { nodes } = await client.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const own = nodes.find((n) => n.backendDOMNodeId === node.backendNodeId);
  if (!own) return { live: 'off', ignored: true, text: '' };
  const texts = [];
  const walk = (n) => {
    if (!n || n.ignored) return;
    if (n.role?.value === 'StaticText' && n.name?.value) texts.push(n.name.value);
    else (n.childIds ?? []).forEach((id) => walk(byId.get(id)));
  };
  walk(own);
  const live = own.properties?.find((p) => p.name === 'live')?.value?.value ?? 'off';
  return { live, role: own.role?.value, ignored: own.ignored, text: texts.join('\n') };
}

// A browser that lends no accessibility tree (engines.mjs) is heard from the live region's
// paragraphs in the document.
export async function liveText(page) {
  if (page.pelkoDom) {
    return page.evaluate(() => Array.from(document.querySelectorAll('#pelko-live > p'),
      (p) => p.textContent).join('\n'));
  }
  return (await liveRegion(page))?.text ?? '';
}

// Polls the live region until test(text) gives something, or fails with what it held. The
// program answers within a frame or two; the limit only ends a test that would hang.
export async function waitLive(page, what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let text = '';
  for (;;) {
    text = await liveText(page);
    const found = test(text);
    if (found) return found;
    if (Date.now() > end) {
      const errors = page.pelkoErrors.length ? `; the page reported:\n  ${page.pelkoErrors.join('\n  ')}` : '';
      fail(`${what}: the live region holds ${JSON.stringify(text)}${errors}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Waits until the live region changes from before (and test passes on the new text).
export async function waitLiveChange(page, before, what, test = () => true, seconds = 20) {
  return waitLive(page, what, (t) => (t !== before && test(t) ? (test(t) === true ? t : test(t))
    : null), seconds);
}

export async function press(page, chord) {
  const keys = chord.split('+');
  const last = keys.pop();
  for (const k of keys) await page.keyboard.down(k);
  await page.keyboard.press(last);
  for (const k of keys.reverse()) await page.keyboard.up(k);
}

// Types text on an English keyboard: the Hungarian letters by the keys of the program's map.
export async function typeMapped(page, text, keyMap) {
  for (const c of text) await page.keyboard.type(keyMap[c] ?? c);
}

// Types text as a Hungarian keyboard layout does: the key event carries the letter itself,
// as WebDriver's key actions send any letter.
export async function typeLayout(page, text) {
  if (page.pelkoDom) {
    await page.keyboard.type(text);
    return;
  }
  const client = await page.target().createCDPSession();
  try {
    for (const c of text) {
      if (c.charCodeAt(0) < 128) {
        await page.keyboard.type(c);
        continue;
      }
      const event = { key: c, text: c, unmodifiedText: c };
      await client.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
      await client.send('Input.dispatchKeyEvent', { type: 'keyUp', key: c });
    }
  } finally {
    await client.detach();
  }
}
