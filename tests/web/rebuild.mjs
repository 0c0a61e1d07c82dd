// A rebuild into a folder a server publishes, watched from outside as a returning browser
// would see it:
//
//   node rebuild.mjs SITE_DIR COMMAND [ARGS...]
//
// SITE_DIR is served (scripts/web/serve.py) while COMMAND runs; every file of the site is asked
// for again and again, and each answer must be the file whole, as it was before or as it is
// after: never a missing file, a directory listing or half a site. Exits 1 with the first
// answer that was neither.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { Failure, fail, serve } from './browser.mjs';

const [site, ...command] = process.argv.slice(2);
if (!site || !command.length) {
  console.error('usage: node rebuild.mjs SITE_DIR COMMAND [ARGS...]');
  process.exit(2);
}
// The page is also what the folder itself answers.
const FILES = ['', 'index.html', 'sw.js', 'pelko.js', 'pelko.wasm', 'pelko.svg',
  'manifest.webmanifest', 'LICENCE.txt'];
const snapshot = () => new Map(FILES.map((f) =>
  [f, readFileSync(path.join(site, f || 'index.html'))]));

async function main() {
  const before = snapshot();
  const server = await serve(site);
  // Only the answers that differ from the old files are kept, to be held against the new.
  const others = [];
  let badStatus = null;
  let rounds = 0;
  try {
    const child = spawn(command[0], command.slice(1), { stdio: ['ignore', 'ignore', 'inherit'] });
    let code = null;
    child.once('exit', (c) => { code = c; });
    while (code === null) {
      for (const f of FILES) {
        const response = await fetch(server.url + f, { cache: 'no-store' });
        const body = Buffer.from(await response.arrayBuffer());
        if (response.status !== 200) badStatus ??= [f, response.status];
        else if (!body.equals(before.get(f)) && others.length < 20) others.push([f, body]);
      }
      rounds++;
    }
    if (code !== 0) fail(`${command.join(' ')} ended with status ${code}`);
    const after = snapshot();
    if (badStatus) fail(`during the rebuild ${badStatus[0] || '(the folder)'} was answered with status ${badStatus[1]}`);
    for (const [f, body] of others) {
      if (!body.equals(after.get(f))) {
        fail(`during the rebuild ${f || '(the folder)'} was answered with ${body.length} bytes, ` +
          `neither the old file (${before.get(f).length} bytes) nor the new (${after.get(f).length})`);
      }
    }
    if (rounds < 3) fail(`the rebuild was watched only ${rounds} times`);
    console.log(`a rebuild into the served folder: ${rounds} rounds of ${FILES.length} files, each whole`);
  } finally {
    await server.stop();
  }
}

main().catch((e) => {
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  process.exit(1);
});
