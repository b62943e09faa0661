#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1 with the cross-origin isolation headers its
threads need (SharedArrayBuffer), and prints the address on its first line.

    web/serve.py DIR [PORT] [--service URL] [-q]     (PORT 0 or none: a free port)

With --service, the online services' routes (/api/..., /utc/...) are passed on to the
score service at URL, so the page reaches them on its own origin. The service's user name
and password are added here, from QUIZ_SERVICE_USER and QUIZ_SERVICE_PASS: a page cannot
keep a secret from its players, so it never holds them.
"""
import functools
import http.server
import os
import sys
import urllib.error
import urllib.request

SERVICE_ROUTES = ('/api/', '/utc/')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    service = None

    def do_GET(self):
        if not self.pass_on():
            super().do_GET()

    def do_POST(self):
        if not self.pass_on():
            self.send_error(405)

    def pass_on(self):
        """Passes a service route on to the service; False for the page's own files."""
        if not self.service or not self.path.startswith(SERVICE_ROUTES):
            return False
        length = int(self.headers.get('Content-Length') or 0)
        request = urllib.request.Request(self.service + self.path, data=self.rfile.read(length) if length else None,
                                         method=self.command)
        for name in ('Content-Type', 'Accept'):
            if self.headers.get(name):
                request.add_header(name, self.headers[name])
        request.add_header('user', os.environ.get('QUIZ_SERVICE_USER', ''))
        request.add_header('pass', os.environ.get('QUIZ_SERVICE_PASS', ''))
        try:
            with urllib.request.urlopen(request, timeout=10) as reply:
                status, body, kind = reply.status, reply.read(), reply.headers.get('Content-Type')
        except urllib.error.HTTPError as error:
            status, body, kind = error.code, error.read(), error.headers.get('Content-Type')
        except OSError as error:
            self.send_error(502, 'the score service cannot be reached: %s' % error)
            return True
        self.send_response(status)
        if kind:
            self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        return True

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
    if '--service' in args:
        at = args.index('--service')
        if at + 1 >= len(args):
            sys.exit(__doc__)
        Handler.service = args[at + 1].rstrip('/')
        del args[at:at + 2]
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
