// Serves the built page: node web/serve.js DIR [--host HOST] [--port PORT] (0: any free port)
// Only the files of DIR, with the types browsers insist on (application/wasm for the program),
// compressed with gzip when the browser takes it, and revalidated on every visit (the service
// worker keeps the offline copy). 127.0.0.1 by default; --host 0.0.0.0 serves the local network.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

function parseArguments(argv) {
  const options = { root: null, host: '127.0.0.1', port: 8080 };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--host') options.host = argv[++i];
    else if (argv[i] === '--port') options.port = Number(argv[++i]);
    else options.root = argv[i];
  }
  if (!options.root || !Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
    console.error('usage: node web/serve.js DIR [--host HOST] [--port PORT]');
    process.exit(2);
  }
  options.root = path.resolve(options.root);
  return options;
}

const options = parseArguments(process.argv.slice(2));
const gzipped = new Map();  // file -> { mtime, body }

function compressed(file, stat) {
  const kept = gzipped.get(file);
  if (kept && kept.mtime === stat.mtimeMs) return kept.body;
  const body = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  gzipped.set(file, { mtime: stat.mtimeMs, body });
  return body;
}

const server = http.createServer((request, response) => {
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  // Only files inside the page folder, whatever the address says.
  const file = path.join(options.root, path.normalize(name));
  const type = TYPES[path.extname(file)];
  if (!file.startsWith(options.root + path.sep) || !type || (request.method !== 'GET' && request.method !== 'HEAD')) {
    response.writeHead(404).end();
    return;
  }
  fs.stat(file, (error, stat) => {
    if (error || !stat.isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': type,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
      'Vary': 'Accept-Encoding',
    };
    let body;
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = compressed(file, stat);
      headers['Content-Encoding'] = 'gzip';
    } else {
      body = fs.readFileSync(file);
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
});

server.listen(options.port, options.host, () => {
  const address = server.address();
  console.log(`serving ${options.root} at http://${address.address}:${address.port}/`);
});
