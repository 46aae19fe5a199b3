// What the page downloads, as it is and gzip-compressed at the level the server compresses with
// (it compresses all but pictures and sounds, and the page has no picture loose): the files beside the page, which
// it loads at once, and apart from them those in its folders (the read-aloud clips), fetched only
// when a speaker is tapped, and the WAV copies of the sounds (fallback/), which only a browser
// that cannot decode Opus fetches.
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

export function pageSizes(webRoot) {
  let all = 0, packed = 0, onDemand = 0, onDemandPacked = 0, onDemandFiles = 0, fallback = 0, fallbackFiles = 0;
  const lines = [];
  const gz = (bytes) => gzipSync(bytes, {level: 9}).length;
  const entries = readdirSync(webRoot, {withFileTypes: true}).sort((a, b) => a.name.localeCompare(b.name));
  for (const entry of entries) {
    if (entry.isDirectory()) {
      let bytes = 0, z = 0, n = 0;
      const walk = (folder) => {
        for (const e of readdirSync(folder, {withFileTypes: true})) {
          if (e.isDirectory()) {
            walk(join(folder, e.name));
            continue;
          }
          const b = readFileSync(join(folder, e.name));
          bytes += b.length;
          z += /\.(opus|wav)$/.test(e.name) ? b.length : gz(b);
          ++n;
        }
      };
      walk(join(webRoot, entry.name));
      // The sounds as WAV, fetched only by a browser that cannot decode Opus (old Safari).
      if (entry.name === 'fallback') {
        fallback += bytes;
        fallbackFiles += n;
        lines.push(`  ${entry.name}/ (only without Opus): ${n} files, ${bytes} bytes`);
        continue;
      }
      onDemand += bytes;
      onDemandPacked += z;
      onDemandFiles += n;
      lines.push(`  ${entry.name}/ (on demand): ${n} files, ${bytes} bytes, ${z} gzip`);
      continue;
    }
    const bytes = readFileSync(join(webRoot, entry.name));
    const z = gz(bytes);
    all += bytes.length;
    packed += z;
    lines.push(`  ${entry.name}: ${bytes.length} bytes, ${z} gzip`);
  }
  return {all, packed, onDemand, onDemandPacked, onDemandFiles, fallback, fallbackFiles, lines};
}
