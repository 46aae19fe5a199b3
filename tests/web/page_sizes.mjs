// What the page downloads, as it is and gzip-compressed at the level the server compresses with
// (it compresses all but pictures, and the page has none loose): the files beside the page, which
// it loads at once, and apart from them those in its folders (the read-aloud clips), fetched only
// when a speaker is tapped.
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

export function pageSizes(webRoot) {
  let all = 0, packed = 0, onDemand = 0, onDemandPacked = 0, onDemandFiles = 0;
  const lines = [];
  const gz = (bytes) => gzipSync(bytes, {level: 9}).length;
  const entries = readdirSync(webRoot, {withFileTypes: true}).sort((a, b) => a.name.localeCompare(b.name));
  for (const entry of entries) {
    if (entry.isDirectory()) {
      let bytes = 0, z = 0, n = 0;
      for (const name of readdirSync(join(webRoot, entry.name))) {
        const b = readFileSync(join(webRoot, entry.name, name));
        bytes += b.length;
        z += gz(b);
        ++n;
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
  return {all, packed, onDemand, onDemandPacked, onDemandFiles, lines};
}
