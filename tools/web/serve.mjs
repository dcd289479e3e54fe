// Serves the browser build's site (read only) for a browser on this machine or, with a host
// of 0.0.0.0, for a phone on the same network.
//   node tools/web/serve.mjs SITE_DIR [PORT] [HOST]      PORT 0: any free port
// Also imported by the browser test: serve(dir, port, host) resolves to the server.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.md': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
  '.data': 'application/octet-stream',
};

export function serve(site, port = 0, host = '127.0.0.1') {
  const root = path.resolve(site);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    // Nothing outside the site, whatever the address says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

function lanAddresses() {
  return Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, portText = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error(`serve: no site at ${site} (tools/setup.sh web builds it)`);
    process.exit(1);
  }
  const port = Number(portText);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve: the port must be a number from 0 to 65535 (got '${portText}')`);
    process.exit(2);
  }
  serve(site, port, host).then((server) => {
    const p = server.address().port;
    console.log(`serve: Devour is at http://127.0.0.1:${p}/`);
    if (host === '0.0.0.0') {
      for (const a of lanAddresses()) console.log(`serve: from a phone on the same network: http://${a}:${p}/`);
      console.log('serve: (a phone keeps no offline copy over plain http; only localhost and https may)');
    }
    console.log('serve: Ctrl-C stops it');
  }, (err) => {
    console.error(`serve: cannot listen on ${host}:${port}: ${err.message}`);
    process.exit(1);
  });
}
