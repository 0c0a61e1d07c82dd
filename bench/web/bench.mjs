// The web build's benchmark (figures, not a test): against the one-label window built the same
// way for the browser (bench/web/CMakeLists.txt), in fresh headless Chromium profiles,
//
//   node bench.mjs PROGRAM_SITE FLOOR_SITE TABLES_JSON [RUNS]
//
// reports the bytes transferred on a first visit (by the page, and by the service worker that
// keeps the files), the time from the page request to the first frame of the main menu (of the
// label for the floor) as it then stays, from the browser's screencast, and in exercise 1 the
// time from Enter going down to the program's first drawing after it (bench/web/frames.js).
// Times are on the page's clock; medians with the lowest and highest of RUNS runs (default 5).
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fail, launch, liveText, press, serve, typeMapped, waitLive } from '../../tests/web/browser.mjs';
import { items, lastSaid, mainMenu, WRONG } from '../../tests/web/program.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const instrument = readFileSync(path.join(here, 'frames.js'), 'utf8');
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The bytes that came over the network for a target (the page or the service worker).
async function countBytes(target, into) {
  const client = await target.createCDPSession();
  await client.send('Network.enable');
  client.on('Network.loadingFinished', (e) => { into.bytes += e.encodedDataLength; });
}

// The frames the browser's compositor made, as its screencast sends them: each a picture that
// differs from the one before, with its time.
async function screencast(page) {
  const client = await page.target().createCDPSession();
  const frames = [];
  client.on('Page.screencastFrame', (f) => {
    frames.push({ t: f.metadata.timestamp * 1000, data: f.data });
    client.send('Page.screencastFrameAck', { sessionId: f.sessionId }).catch(() => {});
  });
  await client.send('Page.startScreencast', { format: 'png' });
  return frames;
}

// Waits until no new frame has come for quiet ms; the time of the first frame that showed
// what then stays.
async function settledFrame(frames, quiet = 1500, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const last = frames[frames.length - 1];
    if (last && Date.now() - last.t >= quiet) {
      return frames.find((f) => f.data === last.data).t;
    }
    if (Date.now() > end) fail('the page did not settle');
    await pause(200);
  }
}

async function visit(site, isProgram) {
  const server = await serve(site);
  const { browser, close } = await launch({ width: 1280, height: 1024 });
  const counted = { page: { bytes: 0 }, worker: { bytes: 0 } };
  browser.on('targetcreated', (t) => {
    if (t.type() === 'service_worker') countBytes(t, counted.worker).catch(() => {});
  });
  try {
    const page = await browser.newPage();
    await countBytes(page.target(), counted.page);
    if (!isProgram) await page.evaluateOnNewDocument(() => { window.pelkoFloor = true; });
    await page.evaluateOnNewDocument(instrument);
    const pictures = await screencast(page);
    await page.goto(server.url, { waitUntil: 'load' });
    if (isProgram) await mainMenu(page);
    const origin = await page.evaluate(() => performance.timeOrigin);
    const firstFrame = (await settledFrame(pictures)) - origin;
    if (isProgram) await pause(1000);  // the service worker's copies
    const firstDrawing = (await frames(page)).draws[0];
    return { page, close, server, firstFrame, firstDrawing, bytes: counted };
  } catch (e) {
    await close();
    await server.stop();
    throw e;
  }
}

async function frames(page) {
  return page.evaluate(() => window.pelkoFrames);
}

// Enter to the program's drawing of the next item, over items of exercise 1.
async function enterTimes(page, tables, count) {
  const before = await liveText(page);
  await press(page, 'Alt+1');
  await waitLive(page, 'exercise 1', (t) => t !== before);
  await press(page, 'Alt+s');
  const times = [];
  let current = null;
  for (let k = 0; k < count; k++) {
    const item = await waitLive(page, 'an item of exercise 1',
      (t) => items(tables.suffix, lastSaid(t), [0]).find((row) => row !== current));
    current = item;
    const [word, answer] = item;
    await press(page, 'Control+a');
    if (answer.startsWith(word)) {
      await typeMapped(page, answer.slice(word.length), tables.keyMap);
    } else {
      await press(page, 'Shift+Tab');
      await press(page, 'Control+a');
      await typeMapped(page, answer, tables.keyMap);
      await press(page, 'Tab');
    }
    await pause(300);
    const said = await liveText(page);
    await press(page, 'Enter');
    await waitLive(page, 'the next item', (t) => t !== said && !t.includes(WRONG));
    await pause(200);
    const record = await frames(page);
    const down = record.enters[record.enters.length - 1];
    const drawn = record.draws.find((t) => t > down);
    if (drawn === undefined) fail('the program drew nothing after Enter');
    times.push(drawn - down);
  }
  return times;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs, unit, digits = 0) => `${median(xs).toFixed(digits)} ${unit} ` +
  `(${Math.min(...xs).toFixed(digits)} to ${Math.max(...xs).toFixed(digits)})`;

async function main() {
  const [program, floor, tablesPath, runsArg] = process.argv.slice(2);
  if (!program || !floor || !tablesPath) {
    console.error('usage: node bench.mjs PROGRAM_SITE FLOOR_SITE TABLES_JSON [RUNS]');
    process.exit(2);
  }
  const tables = JSON.parse(readFileSync(tablesPath, 'utf8'));
  const runs = Number(runsArg ?? 5);
  const results = { program: [], floor: [] };
  let enters = [];
  for (let r = 0; r < runs; r++) {
    for (const [name, site] of [['floor', floor], ['program', program]]) {
      const v = await visit(site, name === 'program');
      try {
        results[name].push(v);
        if (name === 'program' && r === 0) enters = await enterTimes(v.page, tables, 10);
      } finally {
        await v.close();
        await v.server.stop();
      }
    }
  }
  const kib = (b) => `${(b / 1024).toFixed(0)} KiB`;
  for (const name of ['floor', 'program']) {
    const rs = results[name];
    const label = name === 'floor' ? 'one-label window' : 'Pelko!';
    console.log(`${label}: first visit ${kib(rs[0].bytes.page.bytes)} by the page, ` +
      `${kib(rs[0].bytes.worker.bytes)} by the service worker; first frame ` +
      `${spread(rs.map((v) => v.firstFrame), 'ms')}` +
      (name === 'program' ? ' (the main menu, after the splash)' : '') +
      `; first drawing ${spread(rs.map((v) => v.firstDrawing), 'ms')}` +
      (name === 'program' ? ' (the splash)' : ''));
  }
  const ratio = median(results.program.map((v) => v.firstFrame)) /
    median(results.floor.map((v) => v.firstFrame));
  const first = median(results.program.map((v) => v.firstDrawing)) /
    median(results.floor.map((v) => v.firstDrawing));
  console.log(`main menu / one-label window: ${ratio.toFixed(2)}; first drawing: ${first.toFixed(2)}`);
  console.log(`Enter to the program drawing the next item, exercise 1: ${spread(enters, 'ms', 1)} over ` +
    `${enters.length} items`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
