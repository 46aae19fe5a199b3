// The built page stays a small download: under 7 MiB as the server sends it (gzip) and under
// 15 MiB in all, the clips fetched on demand counted apart. Reads the built files only.
//
//   node page_size_check.mjs WEB_ROOT
import {pageSizes} from './page_sizes.mjs';

const MiB = 1024 * 1024;
// 7 MiB since the banks grew to 48 questions a level, with three times the pictures.
const limits = {packed: 7 * MiB, all: 15 * MiB};
const [webRoot] = process.argv.slice(2);
if (!webRoot) {
  console.error('usage: node page_size_check.mjs WEB_ROOT');
  process.exit(2);
}
const s = pageSizes(webRoot);
console.log(s.lines.join('\n'));
const fails = [];
if (s.packed >= limits.packed) fails.push(`the page is ${s.packed} bytes gzip, over ${limits.packed}`);
if (s.all >= limits.all) fails.push(`the page is ${s.all} bytes in all, over ${limits.all}`);
// A page without its pieces would pass any size limit.
for (const name of ['bilgiyolu.html', 'bilgiyolu.js', 'bilgiyolu.wasm', 'bilgiyolu.data', 'DejaVuSans.ttf'])
  if (!s.lines.some((l) => l.startsWith(`  ${name}:`))) fails.push(`${name} is missing from ${webRoot}`);
console.log(`page: ${s.all} bytes in all (limit ${limits.all}), ${s.packed} gzip (limit ${limits.packed}); ` +
  `on demand: ${s.onDemandFiles} files, ${s.onDemand} bytes, ${s.onDemandPacked} gzip; ` +
  `only without Opus: ${s.fallbackFiles} files, ${s.fallback} bytes`);
for (const f of fails) console.log(`FAIL ${f}`);
process.exit(fails.length ? 1 : 0);
