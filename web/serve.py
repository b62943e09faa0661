#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1 with the cross-origin isolation headers its
threads need (SharedArrayBuffer), and prints the address on its first line.

    web/serve.py DIR [PORT]      (PORT 0 or none: a free port)
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
        self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        self.send_header('Cross-Origin-Resource-Policy', 'same-origin')
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def handle(self):
        # A page closed mid-download is not the server's fault.
        try:
            super().handle()
        except (ConnectionResetError, BrokenPipeError):
            pass

    def log_message(self, format, *args):
        if '-q' not in sys.argv:
            super().log_message(format, *args)


def main():
    args = [a for a in sys.argv[1:] if a != '-q']
    if not args:
        sys.exit(__doc__)
    port = int(args[1]) if len(args) > 1 else 0
    handler = functools.partial(Handler, directory=args[0])
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    print('serving http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
