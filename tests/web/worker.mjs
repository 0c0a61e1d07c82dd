// The service worker against a server that fails, in a headless Chromium or another browser
// (engines.mjs):
//
//   node worker.mjs SITE_DIR NEW_SITE_DIR [chromium|firefox|webkit]
//
// NEW_SITE_DIR is another build of the same site. The sites are served through a link that
// the test points at one or the other, by a server that answers with the fault written in its
// faults file (fault_server.py). Checked:
//   - a first visit whose pelko.wasm is cut short keeps nothing, and the next whole visit
//     keeps the build whole;
//   - a returning learner gets the kept build, working, whatever the server answers: an error
//     status, a directory listing, every file cut short, no answer at all;
//   - a new build cut short is not kept and the old one stays; served whole, it is kept on the
//     next visit and started on the one after, the old build's copy dropped.
// Prints a line per step; exits 1 with the reason on the first failure.
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, renameSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  Failure, checkErrors, fail, liveText, press, repo, serve, waitLive,
} from './browser.mjs';
import { ENGINES, launchEngine } from './engines.mjs';
import { added, lastSaid, mainMenu } from './program.mjs';

const [siteA, siteB] = process.argv.slice(2, 4).map((d) => path.resolve(d));
const engine = process.argv[4] ?? 'chromium';
if (!siteA || !siteB || !ENGINES.includes(engine)) {
  console.error(`usage: node worker.mjs SITE_DIR NEW_SITE_DIR [${ENGINES.join('|')}]`);
  process.exit(2);
}
const FILES = ['index.html', 'pelko.js', 'pelko.wasm', 'pelko.svg', 'manifest.webmanifest',
  'LICENCE.txt'];
const tmp = mkdtempSync(path.join(os.tmpdir(), 'pelko-worker-'));
const served = path.join(tmp, 'site');
const faults = path.join(tmp, 'faults');

function publish(site) {
  symlinkSync(site, `${served}.new`);
  renameSync(`${served}.new`, served);
}
const setFault = (text) => writeFileSync(faults, text);

// The build a site is, as its worker names its cache.
const buildOf = (site) => /"pelko-([0-9a-f]+)"/.exec(readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
const sums = (site) => Object.fromEntries(FILES.map((f) =>
  [f, createHash('sha256').update(readFileSync(path.join(site, f))).digest('hex')]));

// What the browser keeps: each cache of the site's worker, with the SHA-256 sum of every file
// in it.
function kept(page) {
  return page.evaluate(async () => {
    const hex = (b) => Array.from(new Uint8Array(b), (x) => x.toString(16).padStart(2, '0')).join('');
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = {};
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        out[name][new URL(request.url).pathname.split('/').pop()] =
          hex(await crypto.subtle.digest('SHA-256', body));
      }
    }
    return out;
  });
}

// The browser keeps exactly site's build, every file whole, and nothing else.
const canon = (o) => JSON.stringify(o, (k, v) => (v && typeof v === 'object'
  ? Object.fromEntries(Object.entries(v).sort()) : v));
async function keepsOnly(page, site, when) {
  const caches = await kept(page);
  if (canon(caches) !== canon({ [`pelko-${buildOf(site)}`]: sums(site) })) {
    fail(`${when}: the browser keeps ${JSON.stringify(caches)}, not build ${buildOf(site)} whole`);
  }
}

// What became of the worker the page registers or updates to: "activated", or "redundant" when
// it was not installed.
function workerOutcome(page, { update = false } = {}) {
  return page.evaluate(async (update) => {
    const reg = await navigator.serviceWorker.register('sw.js');
    if (update) await reg.update().catch(() => {});
    const worker = reg.installing ?? reg.waiting ?? reg.active;
    if (!worker) return 'none';
    const done = () => worker.state === 'activated' || worker.state === 'redundant';
    if (!done()) await new Promise((resolve) => worker.addEventListener('statechange', () => done() && resolve()));
    return worker.state;
  }, update);
}

// The program started and taking keys: the main menu, then exercise 1 on its access key.
async function drills(page, when) {
  await mainMenu(page);
  const before = await liveText(page);
  await press(page, 'Alt+1');
  await waitLive(page, `${when}: exercise 1 opens`,
    (t) => (t !== before && /^Start, button\b/.test(lastSaid(added(before, t))) ? t : null));
  checkErrors(page, `${when}: the page reported errors`);
}

const pageBuild = (page) => page.evaluate(() => document.documentElement.dataset.build);

// A visit: the page asked for again, its errors counted from here.
async function visit(page) {
  page.pelkoErrors.length = 0;
  await page.reload({ waitUntil: 'load' });
}

async function firstVisitCut(page, url) {
  setFault('cut pelko.wasm');
  await page.goto(url, { waitUntil: 'load' });
  const outcome = await workerOutcome(page);
  if (outcome !== 'redundant') fail(`a first visit with pelko.wasm cut short: the worker is ${outcome}`);
  const caches = await kept(page);
  if (Object.keys(caches).length) fail(`a first visit with pelko.wasm cut short: the browser keeps ${JSON.stringify(caches)}`);
  console.log('a first visit with pelko.wasm cut short: no worker, nothing kept');

  setFault('');
  await visit(page);
  await drills(page, 'the next visit, served whole');
  if (await workerOutcome(page) !== 'activated') fail('the next visit, served whole: no worker');
  await keepsOnly(page, siteA, 'the next visit, served whole');
  console.log('  the next visit, served whole: the program runs and the build is kept whole');
  return page;
}

// A returning learner, every file kept: what the server answers does not matter.
const RETURNING = [
  ['every file 404', '404'],
  ['every file 500', '500'],
  ['a directory listing for every file', 'listing'],
  ['every file cut short', 'cut'],
  ['no answer at all', 'stall'],
];

async function returning(page) {
  for (const [what, fault] of RETURNING) {
    const when = `a returning learner, ${what}`;
    setFault(fault);
    await during(when, async () => {
      await visit(page);
      await drills(page, when);
    });
    if (await pageBuild(page) !== buildOf(siteA)) fail(`${when}: not the kept build`);
    await keepsOnly(page, siteA, when);
    console.log(`${when}: the kept build runs, still whole`);
  }
  setFault('');
}

// A step's failure, or the browser's time-out, named after the case.
async function during(when, step) {
  try {
    await step();
  } catch (e) {
    if (e instanceof Failure && e.message.startsWith(when)) throw e;
    fail(`${when}: ${e.message}`);
  }
}

async function newBuild(page) {
  publish(siteB);
  setFault('cut pelko.wasm');
  await visit(page);
  await drills(page, 'a new build cut short');
  const outcome = await workerOutcome(page, { update: true });
  if (outcome !== 'redundant') fail(`a new build with pelko.wasm cut short: its worker is ${outcome}`);
  await keepsOnly(page, siteA, 'a new build cut short');
  await visit(page);
  await drills(page, 'a new build cut short, the visit after');
  if (await pageBuild(page) !== buildOf(siteA)) fail('a new build cut short: the visit after is not the old build');
  console.log('a new build with pelko.wasm cut short: not kept; the old build runs and stays whole');

  setFault('');
  await visit(page);
  await drills(page, 'the new build served whole');
  // The browser checks the worker on the visit: the new build is kept once its worker is
  // active.
  const wanted = `pelko-${buildOf(siteB)}`;
  await waitFor(page, 'the new build kept after a visit', async () => {
    const { active, pending } = await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return { active: reg?.active?.state, pending: !!(reg?.installing || reg?.waiting) };
    });
    return active === 'activated' && !pending && (await page.evaluate(() => caches.keys())).includes(wanted);
  });
  await visit(page);
  await drills(page, 'the visit after the new build was kept');
  if (await pageBuild(page) !== buildOf(siteB)) fail('the visit after the new build was kept: still the old build');
  await keepsOnly(page, siteB, 'the new build kept');
  console.log('a new build served whole: kept on the next visit, running on the one after; the old copy dropped');
}

async function waitFor(page, what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000 * Number(process.env.E2E_SLACK ?? 1);
  while (!(await test())) {
    if (Date.now() > end) fail(`${what}: not within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

async function main() {
  publish(siteA);
  setFault('');
  const server = await serve(served, { script: path.join(repo, 'tests/web/fault_server.py'), args: ['--faults', faults] });
  const { page: fresh, close } = await launchEngine(engine);
  try {
    const page = await firstVisitCut(fresh, server.url);
    await returning(page);
    await newBuild(page);
    console.log('The service worker test passed.');
  } finally {
    setFault('');
    await close();
    await server.stop();
    rmSync(tmp, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  process.exit(1);
});
