#!/usr/bin/env python3
"""A small HTTPS server on 127.0.0.1 for the network tests, standard library only.

Serves the files of --root by path (the query is ignored), logs every request
path to --log, and has paths that behave badly on purpose:
  /redirect/N      N redirects in a row, then "arrived"
  /to-http         a redirect to plain http on the same port
  /big/N           a reply of N bytes
  /drip            a promised 1000-byte reply sent one byte every 0.2 s
  /status/N        an empty reply with status N
With --alias P, a request for the offer list (/offerWallApi.aspx) is handled
as a request for P. Prints "PORT <n>" on stdout once it listens.
"""
import argparse
import http.server
import os
import ssl
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.server.log:
            with open(self.server.log, "a") as f:
                f.write(self.path + "\n")
        path = self.path.split("?", 1)[0]
        if path == "/offerWallApi.aspx" and self.server.alias:
            path = self.server.alias
        parts = path.strip("/").split("/")
        try:
            if parts[0] == "redirect":
                n = int(parts[1])
                if n <= 0:
                    return self.reply(200, b"arrived")
                return self.reply(302, headers=[("Location", "/redirect/%d" % (n - 1))])
            if parts[0] == "to-http":
                port = self.server.server_address[1]
                return self.reply(302, headers=[("Location", "http://127.0.0.1:%d/redirect/0" % port)])
            if parts[0] == "big":
                n = int(parts[1])
                self.send_response(200)
                self.send_header("Content-Length", str(n))
                self.end_headers()
                chunk = b"x" * 65536
                sent = 0
                while sent < n:
                    piece = chunk[: min(len(chunk), n - sent)]
                    self.wfile.write(piece)
                    sent += len(piece)
                return
            if parts[0] == "drip":
                self.send_response(200)
                self.send_header("Content-Length", "1000")
                self.end_headers()
                for _ in range(1000):
                    self.wfile.write(b"<")
                    self.wfile.flush()
                    time.sleep(0.2)
                return
            if parts[0] == "status":
                return self.reply(int(parts[1]))
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            return
        name = os.path.normpath(os.path.join(self.server.root, path.lstrip("/")))
        if not name.startswith(self.server.root + os.sep) or not os.path.isfile(name):
            return self.reply(404)
        with open(name, "rb") as f:
            self.reply(200, f.read())


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # refused handshakes and dropped clients are part of the tests


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--root", required=True)
    p.add_argument("--log", default="")
    p.add_argument("--alias", default="")
    a = p.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.root = os.path.abspath(a.root)
    server.log = a.log
    server.alias = a.alias
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(a.cert, a.key)
    server.socket = ctx.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
