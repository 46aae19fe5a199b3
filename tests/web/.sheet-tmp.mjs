// node sheet.mjs OUT.png SCALE W H X Y fileA fileB ...: each file cropped (X,Y,W,H) scaled, side by side.
import puppeteer from 'puppeteer-core';
import {readFileSync} from 'node:fs';
const [out, scale, w, h, x, y, ...files] = process.argv.slice(2);
const imgs = files.map(f => `<div style="display:inline-block;width:${w*scale}px;height:${h*scale}px;overflow:hidden;margin:2px;background:#808080"><img style="image-rendering:pixelated;transform-origin:0 0;transform:scale(${scale}) translate(${-x}px,${-y}px)" src="data:image/png;base64,${readFileSync(f).toString('base64')}"></div>`).join('');
const b = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox']});
const p = await b.newPage();
await p.setViewport({width: (w*scale+4)*files.length, height: h*scale+4});
await p.setContent(`<body style="margin:0;background:#808080">${imgs}</body>`);
await p.screenshot({path: out});
await b.close();
