// Median throughput of lightningcss's transform (minify off, error recovery on) over whole
// files, in process, on the bytes bench/compare.sh also gives the import. Prints one
// tab-separated line a file:  file  bytes  MB/s  output_bytes
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';

const require = createRequire(process.env.LIGHTNINGCSS_DIR + '/');
const { transform } = require('lightningcss');

for (const file of process.argv.slice(2)) {
    const code = readFileSync(file);
    const run = () => transform({ filename: file, code, minify: false, errorRecovery: true });
    const start = process.hrtime.bigint();
    const first = run();
    const once = Number(process.hrtime.bigint() - start) / 1e9;
    const runs = Math.min(101, Math.max(3, Math.floor(2 / Math.max(once, 1e-6))));
    const times = [];
    for (let i = 0; i < runs; ++i) {
        const t0 = process.hrtime.bigint();
        const out = run();
        times.push(Number(process.hrtime.bigint() - t0) / 1e9);
        // The output is looked at, so that no run can be skipped.
        if (out.code.length !== first.code.length) {
            throw new Error('output changed between runs');
        }
    }
    times.sort((a, b) => a - b);
    const median = times[Math.floor(times.length / 2)];
    console.log(`${file}\t${code.length}\t${(code.length / 1e6 / median).toFixed(1)}\t${first.code.length}`);
}
