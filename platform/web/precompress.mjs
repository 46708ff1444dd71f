// node precompress.mjs FILE...: writes FILE.gz and FILE.br beside each file,
// compressed as far as each goes, for a server that sends a precompressed body
// to a browser that takes it. Each is written whole (to NAME.part, then renamed)
// and the same bytes come from the same file: no time or name goes in.
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

for (const file of process.argv.slice(2)) {
  const body = readFileSync(file);
  const packed = {
    '.gz': gzipSync(body, { level: 9 }),
    '.br': brotliCompressSync(body, { params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    } }),
  };
  for (const [suffix, bytes] of Object.entries(packed)) {
    writeFileSync(`${file}${suffix}.part`, bytes);
    renameSync(`${file}${suffix}.part`, `${file}${suffix}`);
  }
}
